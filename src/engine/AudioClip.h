#pragma once

#include <string>

namespace engine {

// A loaded sound, by address. `length` is in seconds when known (0 otherwise); `data` is the sound
// backend's own handle (nullptr when headless).
struct AudioClip {
    std::string address;
    std::string path;  // the file it was read from
    float length = 0;
    void* data = nullptr;
};

} // namespace engine
