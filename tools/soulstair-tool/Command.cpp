/*
 * Collects the tool's subcommands in one table, filled by registration objects as they are
 * constructed, and sorts a command's arguments into named values and error texts. The parser only
 * records errors; each command must look at them itself.
 */
#include "Command.h"

#include <charconv>

std::map<std::string, Command>& Commands() {
    // Built on first use, so registrations in other files can run in any order during start-up.
    static std::map<std::string, Command> commands;
    return commands;
}

CommandRegistration::CommandRegistration(std::string name, std::string usage, std::string summary,
                                         int (*run)(const std::vector<std::string>&)) {
    Commands()[name] = Command{name, std::move(usage), std::move(summary), run};
}

Options::Options(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            _errors.push_back("unexpected argument '" + a + "'");
            continue;
        }
        // "--seed --skip 3" leaves seed empty and sets skip to 3, while "--seed -5" takes -5 as
        // the value.
        const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
        _values[a.substr(2)] = hasValue ? args[++i] : "";
    }
}

bool Options::Has(const std::string& name) const { return _values.count(name) != 0; }

std::optional<std::string> Options::Get(const std::string& name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::optional<long long> Options::GetInt(const std::string& name) const {
    auto v = Get(name);
    if (!v || v->empty()) return std::nullopt;
    long long out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be used up, so "12x" gives nullopt, not 12.
    if (ec != std::errc() || p != v->data() + v->size()) return std::nullopt;
    return out;
}
