#include "core/ContentPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    return SOULSTAIR_DATA_DIR;
}

void ContentPath::SetDataDir(const std::string& folder) { Override() = folder; }

std::string ContentPath::Content(const std::string& file) { return DataDir() + "/content/" + file; }

std::string ContentPath::Asset(const std::string& address) { return DataDir() + "/assets/" + address; }

Parsed<std::string> ContentPath::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Parsed<std::string>::Fail(path + ": cannot be read (" + std::strerror(errno) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Parsed<std::string>::Fail(path + ": reading failed");
    return Parsed<std::string>{text.str(), ""};
}
