/*
 * Looks up the first argument in the Commands() table and returns that command's result as the
 * exit code.
 */
#include "Command.h"

#include <cstdio>

namespace {
void PrintHelp() {
    std::puts("soulstair-tool: content and check tools for Soulstair\n\nusage: soulstair-tool <command> [options]\n");
    for (const auto& [name, c] : Commands()) std::printf("  %s %s\n      %s\n", name.c_str(), c.usage.c_str(), c.summary.c_str());
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
        PrintHelp();
        // Requested help exits with 0, a missing command with 2.
        return argc < 2 ? 2 : 0;
    }
    auto it = Commands().find(argv[1]);
    if (it == Commands().end()) {
        std::fprintf(stderr, "soulstair-tool: unknown command '%s'\n\n", argv[1]);
        PrintHelp();
        return 2;
    }
    // For "validate --content x" the command receives only "--content" and "x".
    return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
}
