/*
 * Finds the signing secret in the environment or else in a file, which is made first when it does
 * not exist. Whatever the source, the secret must pass the same length test before it is returned.
 * The result of making the file is not looked at, because the read that follows reports what is
 * wrong.
 */
#include "cloud/ServerSecret.h"

#include "cloud/Hmac.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace cloud {

namespace {
// Makes `file` with a fresh secret, readable by its owner only; false when it exists or cannot be made.
bool Make(const std::string& file) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    // O_EXCL lets just one of several starting services create the file and keeps an existing
    // secret from being overwritten; the mode is given at creation, so the file is at no moment
    // open to others.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string secret = Hmac::RandomHex(32) + "\n";
    const bool written = ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file must not stay: the next start would find it and not make a new one.
    if (!written || !synced) ::unlink(file.c_str());
    return written && synced;
}

std::optional<std::string> Read(const std::string& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read the secret file " + file + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    // The mode is taken from the open descriptor, not from the path, so it belongs to the file
    // actually read.
    const bool stated = ::fstat(fd, &info) == 0;
    while (stated && (got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4096)
        text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    if (!stated || got < 0) {
        error = "cannot read the secret file " + file;
        return std::nullopt;
    }
    // One group or other bit is enough to refuse: 0640 leaves 0040 here, 0600 leaves 0.
    if (info.st_mode & (S_IRWXG | S_IRWXO)) {
        error = "the secret file " + file + " may be read by others; make it the owner's alone (chmod 600)";
        return std::nullopt;
    }
    // The newline that Make appends is not part of the secret.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}
} // namespace

std::optional<std::string> ServerSecret::Load(const std::string& file, std::string& error) {
    std::optional<std::string> secret;
    // A variable that is set but empty counts as not set, and the file is used.
    if (const char* set = std::getenv(variable); set && *set) {
        secret = set;
    } else {
        if (!std::filesystem::exists(file)) Make(file); // a service starting beside it may have made it
        secret = Read(file, error);
    }
    if (secret && secret->size() < minCharacters) {
        error = "the server secret is shorter than " + std::to_string(minCharacters) + " characters";
        return std::nullopt;
    }
    return secret;
}

} // namespace cloud
