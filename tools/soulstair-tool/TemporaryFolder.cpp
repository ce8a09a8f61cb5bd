/*
 * Creates a uniquely named folder and deletes it with its owner; an empty path means there is
 * none.
 */
#include "TemporaryFolder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <stdlib.h>

TemporaryFolder::TemporaryFolder(bool wanted) {
    if (!wanted) return;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (base / "soulstair-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) _path = name.data();
}

TemporaryFolder::~TemporaryFolder() {
    if (_path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}
