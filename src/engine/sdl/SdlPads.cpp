/*
 * Turns SDL controller events into key presses on Input. HandleEvent opens and closes controllers
 * as they come and go, maps buttons straight to keys, and feeds the left stick through _stick,
 * which decides when a direction counts as a press. Between events the owner calls Poll to send
 * due repeats, and RepeatDueInUs tells it how long it may sleep. All controllers share one stick
 * position.
 */
#include "engine/sdl/SdlPads.h"

#include "engine/Input.h"
#include "engine/Log.h"

#include <string>

namespace engine {

namespace {
// Zero stands for no key, so results of KeyOf and of the stick can be passed in unchecked.
void Press(int key) {
    if (key) Input::KeyDown(key);
}
} // namespace

SdlPads::~SdlPads() {
    Close();
}

bool SdlPads::Open() {
    // SDL counts subsystem starts; returning early keeps one start matched by the one quit in
    // Close.
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("no game controllers: ") + SDL_GetError());
        return false;
    }
    _open = true;
    // Controllers already plugged in arrive as added events too.
    SDL_GameControllerEventState(SDL_ENABLE);
    return true;
}

void SdlPads::Close() {
    // Controllers are closed while their subsystem is still running.
    for (auto& [id, pad] : _pads)
        SDL_GameControllerClose(pad);
    _pads.clear();
    if (_open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _open = false;
    Input::SetPadCount(0);
}

int64_t SdlPads::NowUs() {
    return static_cast<int64_t>(SDL_GetPerformanceCounter() * 1000000 / SDL_GetPerformanceFrequency());
}

int SdlPads::KeyOf(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::PadY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::PadRight;
    default:
        return 0;
    }
}

void SdlPads::Add(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // The device index serves only for opening. The instance id stays with the controller while it
    // is connected and is what its removal event carries, so it is the map's key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (_pads.count(id)) {
        SDL_GameControllerClose(pad); // opened twice: SDL counts references
        return;
    }
    _pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("game controller: ") + (name ? name : "unnamed"));
    Input::SetPadCount(count());
}

void SdlPads::Remove(SDL_JoystickID id) {
    const auto it = _pads.find(id);
    if (it == _pads.end()) return;
    SDL_GameControllerClose(it->second);
    _pads.erase(it);
    // The last position reported by the removed controller must not linger as a held stick.
    _x = _y = 0;
    _stick.Move(0, 0, NowUs());
    Input::SetPadCount(count());
}

bool SdlPads::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    // SDL puts a device index in `which` for an added controller, but an instance id for a removed
    // one.
    case SDL_CONTROLLERDEVICEADDED:
        Add(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Remove(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        Press(KeyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
        return true;
    case SDL_CONTROLLERBUTTONUP:
        if (const int key = KeyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button))) Input::KeyUp(key);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        // 16384 becomes about 0.5; the lowest value, -32768, lands a hair below -1. Each event
        // carries one axis, so the other is remembered from its own last event and both go to the
        // stick together.
        const float v = static_cast<float>(e.caxis.value) / 32767.0f;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            _x = v;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            _y = v;
        else
            return true;
        Press(_stick.Move(_x, _y, NowUs()));
        return true;
    }
    default:
        return false;
    }
}

void SdlPads::Poll() {
    if (_stick.nextUs() >= 0) Press(_stick.Poll(NowUs()));
}

int64_t SdlPads::RepeatDueInUs() const {
    const int64_t next = _stick.nextUs();
    if (next < 0) return -1;
    const int64_t now = NowUs();
    // A repeat already overdue gives 0, so the loop does not sleep: due at 5000 and now 3800 gives
    // 1200, now 6000 gives 0.
    return next > now ? next - now : 0;
}

} // namespace engine
