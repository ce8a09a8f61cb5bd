#pragma once

#include <cstdio>
#include <string>

// Runs soulstair-tool with these arguments and collects its exit status and standard output.
struct ToolRun {
    int status = -1;
    std::string out;
};

inline ToolRun Tool(const std::string& args) {
    const std::string command = std::string(SOULSTAIR_TOOL) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run;
    if (!pipe) return run;
    char buf[256];
    while (fgets(buf, sizeof buf, pipe))
        run.out += buf;
    run.status = pclose(pipe);
    return run;
}
