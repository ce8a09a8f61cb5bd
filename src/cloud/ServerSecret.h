#pragma once

#include <optional>
#include <string>

namespace cloud {

// The service's signing secret. It is never logged and never sent: it comes from the environment
// (SOULSTAIR_CLOUD_SECRET, at least 32 characters) or from a file of the owner's alone (mode 0600), which
// is made with a fresh random secret when missing. Every service process of one deployment must share it.
class ServerSecret {
  public:
    static constexpr const char* variable = "SOULSTAIR_CLOUD_SECRET";
    static constexpr size_t minCharacters = 32;

    // The secret from the environment when set, else from `file`; nothing with `error` set when it is
    // too short or the file cannot be made or read, or others may read it.
    static std::optional<std::string> Load(const std::string& file, std::string& error);
};

} // namespace cloud
