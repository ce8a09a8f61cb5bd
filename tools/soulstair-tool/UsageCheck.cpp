/*
 * Checks arguments against the usage text itself, so the help line doubles as the list of accepted
 * options. OptionsOf turns that line into a map, and UsageProblem walks the arguments against it,
 * stopping at the first problem.
 */
#include "UsageCheck.h"

#include <map>
#include <sstream>

namespace {
// The option names of a usage line, each with whether a value follows it.
std::map<std::string, bool> OptionsOf(const std::string& usage) {
    // For `FILE [--check S]` the words are FILE, --check and S, which gives --check mapped to
    // true.
    std::vector<std::string> words;
    std::istringstream in(usage);
    for (std::string w; in >> w;) {
        std::string plain;
        for (const char c : w)
            if (c != '[' && c != ']' && c != '(' && c != ')') plain += c;
        if (!plain.empty() && plain != "|" && plain != "...") words.push_back(plain);
    }
    std::map<std::string, bool> options;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].rfind("--", 0) != 0) continue;
        const bool value = i + 1 < words.size() && words[i + 1].rfind("--", 0) != 0 && words[i + 1] != "|";
        options[words[i]] = options[words[i]] || value;
    }
    return options;
}
} // namespace

std::string UsageProblem(const Command& command, const std::vector<std::string>& args) {
    const std::map<std::string, bool> known = OptionsOf(command.usage);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") break;
        if (a.rfind("--", 0) != 0) continue;
        const auto it = known.find(a);
        if (it == known.end()) return "unknown option " + a;
        if (!it->second) continue;
        // Only a leading double dash counts as an option, so `--skip -1` passes this check.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return a + " needs a value";
        // Steps over the value so it isn't examined as an argument itself.
        ++i;
    }
    return "";
}
