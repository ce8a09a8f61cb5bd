/*
 * Finds the data folder and reads files as whole text. DataDir asks its sources afresh on each
 * call, except for the lookup beside the program, whose result is kept; so a change by SetDataDir
 * or in the environment variable shows in the next path built.
 */
#include "core/ContentPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

} // namespace

std::string ContentPath::DataDir() {
    if (!Override().empty()) return Override();
    const char* env = std::getenv("SOULSTAIR_DATA");
    if (env && *env) return env;
    // Installed, the programs live in <prefix>/bin and their data in <prefix>/share/soulstair. The program does not
    // move while it runs: looked up once.
    static const std::string beside = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // For a program at /usr/bin/game this is /usr/share/soulstair. It counts only if it
            // holds a content folder; otherwise, or when the link cannot be read, the folder set
            // at build time is used.
            const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "soulstair";
            if (std::filesystem::is_directory(installed / "content", ec)) return installed.string();
        }
        return std::string(SOULSTAIR_DATA_DIR);
    }();
    return beside;
}

void ContentPath::SetDataDir(const std::string& folder) { Override() = folder; }

std::string ContentPath::Content(const std::string& file) { return DataDir() + "/content/" + file; }

std::string ContentPath::Asset(const std::string& address) { return DataDir() + "/assets/" + address; }

Parsed<std::string> ContentPath::ReadText(const std::string& path) {
    std::error_code ec;
    // Asked first, since on Linux a folder can be opened like a file and fails only at reading.
    if (std::filesystem::is_directory(path, ec))
        return Parsed<std::string>::Fail(path + ": is a folder, where the file should be");
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder and is looked up in the current one.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return Parsed<std::string>::Fail(path + ": cannot be read (the folder " + folder.string() +
                                         " does not exist; SOULSTAIR_DATA names the game's data folder)");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Parsed<std::string>::Fail(path + ": cannot be read (" + std::strerror(errno) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Parsed<std::string>::Fail(path + ": reading failed");
    return Parsed<std::string>{text.str(), ""};
}
