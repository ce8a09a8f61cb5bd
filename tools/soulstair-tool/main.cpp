/*
 * Finds the subcommand named by the first argument, checks the remaining arguments against its
 * usage line and runs it. The command's return value becomes the exit code.
 */
#include "Command.h"
#include "UsageCheck.h"

#include <cstdio>

namespace {
void PrintHelp() {
    std::puts("soulstair-tool: content and check tools for Soulstair\n\nusage: soulstair-tool <command> [options]\n");
    for (const auto& [name, c] : Commands()) std::printf("  %s %s\n      %s\n", name.c_str(), c.usage.c_str(), c.summary.c_str());
}
} // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when present. Asking for help exits with
    // 0, giving no command with 2.
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
        PrintHelp();
        return argc < 2 ? 2 : 0;
    }
    auto it = Commands().find(argv[1]);
    if (it == Commands().end()) {
        std::fprintf(stderr, "soulstair-tool: unknown command '%s'\n\n", argv[1]);
        PrintHelp();
        return 2;
    }
    // Leaves out the program and command names, so a command's args[0] is the word after its name.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (const std::string problem = UsageProblem(it->second, args); !problem.empty()) {
        std::fprintf(stderr, "soulstair-tool %s: %s\nusage: soulstair-tool %s %s\n", argv[1], problem.c_str(), argv[1],
                     it->second.usage.c_str());
        return 2;
    }
    return it->second.run(args);
}
