/*
 * Turns text lines from a named pipe into the state of a virtual joystick. Open needs SDL's
 * joystick system running; Poll then drains the pipe, cuts the bytes into lines and passes each to
 * Apply.
 */
#include "engine/sdl/SdlVirtualPad.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

namespace engine {

SdlVirtualPad::~SdlVirtualPad() {
    Close();
}

bool SdlVirtualPad::Open(const std::string& fifo) {
    // SDL's joystick system (started by the controller system) owns the virtual pad.
    _device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    if (_device >= 0) _joystick = SDL_JoystickOpen(_device);
    // Also catches a failed attach, which leaves the joystick null.
    if (!_joystick) {
        Log::Error(std::string("cannot make the virtual controller: ") + SDL_GetError());
        Close();
        return false;
    }
    _fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (_fd < 0) {
        Log::Error("cannot read the virtual controller's pipe " + fifo);
        Close();
        return false;
    }
    return true;
}

// Each handle is reset once released, so this can run twice or after a half-finished Open. The
// joystick is closed before its device is detached.
void SdlVirtualPad::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    if (_joystick) SDL_JoystickClose(_joystick);
    _joystick = nullptr;
    if (_device >= 0) SDL_JoystickDetachVirtual(_device);
    _device = -1;
}

void SdlVirtualPad::Poll() {
    if (_fd < 0) return;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(_fd, buffer, sizeof buffer);
        // Zero means no writer, negative that nothing is waiting; the pipe stays open for later
        // writers.
        if (n <= 0) break;
        _pending.append(buffer, static_cast<size_t>(n));
    }
    // An unfinished line waits for its rest: "down a\nup" applies "down a" and keeps "up".
    for (size_t end; (end = _pending.find('\n')) != std::string::npos;) {
        Apply(_pending.substr(0, end));
        _pending.erase(0, end + 1);
    }
}

void SdlVirtualPad::Apply(const std::string& line) {
    std::istringstream in(line);
    std::string verb, name;
    in >> verb >> name;
    if (verb == "axis") {
        int value = 0;
        in >> value;
        // Controller axis numbers serve directly as joystick axis indices, because Open attached
        // the pad with that layout; buttons work likewise.
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis != SDL_CONTROLLER_AXIS_INVALID)
            SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(value));
        return;
    }
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || (verb != "down" && verb != "up")) {
        Log::Warn("the virtual controller does not know: " + line);
        return;
    }
    SDL_JoystickSetVirtualButton(_joystick, button, verb == "down" ? 1 : 0);
}

} // namespace engine
