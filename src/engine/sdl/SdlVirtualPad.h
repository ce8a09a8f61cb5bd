#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// A game controller made by SDL itself (a virtual joystick with the standard controller layout), driven by
// lines read from a named pipe: "down a", "up a", "axis lefty 32767" (buttons and axes by SDL's controller
// names). It goes through the same controller events as a real pad, so a script can play the real window
// with a controller where the machine has none.
class SdlVirtualPad {
  public:
    ~SdlVirtualPad();
    // Attaches the pad and opens the pipe (without waiting for a writer); false when either fails.
    bool Open(const std::string& fifo);
    void Close();
    // Applies the lines that arrived since the last frame.
    void Poll();
    bool isOpen() const { return _joystick != nullptr; }

  private:
    void Apply(const std::string& line);
    int _device = -1;
    SDL_Joystick* _joystick = nullptr;
    int _fd = -1;
    std::string _pending;
};

} // namespace engine
