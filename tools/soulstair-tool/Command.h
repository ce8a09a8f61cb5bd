#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// One subcommand of soulstair-tool. Each lives in its own file and registers itself:
//   static const CommandRegistration reg{"rand", "--seed S --skip K --count N", "prints ...", RunRand};
struct Command {
    std::string name;
    std::string usage;    // its options, for the help text
    std::string summary;  // one line: what it does
    int (*run)(const std::vector<std::string>& args);
};

std::map<std::string, Command>& Commands();

struct CommandRegistration {
    CommandRegistration(std::string name, std::string usage, std::string summary,
                        int (*run)(const std::vector<std::string>&));
};

// Options of the form "--name value" (or a bare "--flag").
class Options {
public:
    explicit Options(const std::vector<std::string>& args);
    bool Has(const std::string& name) const;
    std::optional<std::string> Get(const std::string& name) const;
    // The option as a whole number; nullopt when missing or not a number.
    std::optional<long long> GetInt(const std::string& name) const;
    const std::vector<std::string>& Errors() const { return _errors; }

private:
    std::map<std::string, std::string> _values;
    std::vector<std::string> _errors;
};
