#pragma once

#include <cstdio>
#include <string>

// What a command run from a test did.
struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs a shell command and collects its exit status (as pclose gives it) and standard output.
inline ToolRun RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run;
    if (!pipe) return run;
    char buf[256];
    while (fgets(buf, sizeof buf, pipe))
        run.out += buf;
    run.status = pclose(pipe);
    return run;
}

inline ToolRun Tool(const std::string& args) {
    return RunCommand(std::string(SOULSTAIR_TOOL) + " " + args + " 2>/dev/null");
}
