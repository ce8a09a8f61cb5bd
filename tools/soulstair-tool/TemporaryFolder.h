#pragma once

#include <string>

// A folder of its own under the system's temporary folder, removed with everything in it when this goes.
class TemporaryFolder {
public:
    // Makes one when `wanted`; Made() tells whether that worked.
    explicit TemporaryFolder(bool wanted);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool Made() const { return !_path.empty(); }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};
