#pragma once

namespace engine {

// The sound device. Opening fails soft: without a device the game runs silently.
class SdlAudio {
public:
    // True when the mixer is open; false (logged once) when there is no usable device.
    bool Open();
    void Close();
    bool isOpen() const { return _open; }

private:
    bool _open = false;
};

} // namespace engine
