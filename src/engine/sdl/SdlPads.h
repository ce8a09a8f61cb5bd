#pragma once

#include "engine/StickRepeat.h"

#include <SDL.h>

#include <map>

namespace engine {

// The game controllers, through SDL's controller layout (its mapping database, or SDL_GAMECONTROLLERCONFIG):
// buttons and the d-pad become the pad's keys, the left stick the pad's arrows with repeat. Controllers
// plugged in before or while the game runs are opened as they come and closed as they go.
class SdlPads {
  public:
    ~SdlPads();
    // Starts SDL's controller system; false (and no pads) where it cannot start.
    bool Open();
    void Close();
    // Controller events; false for any other event.
    bool HandleEvent(const SDL_Event& e);
    // The held stick's repeats that are due.
    void Poll();
    // Microseconds until the held stick repeats (-1: none due), for the loop's sleep.
    int64_t RepeatDueInUs() const;
    int count() const { return static_cast<int>(_pads.size()); }

    // The pad key of a controller button, or 0.
    static int KeyOf(SDL_GameControllerButton button);

  private:
    static int64_t NowUs();
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id);
    bool _open = false;
    std::map<SDL_JoystickID, SDL_GameController*> _pads;
    StickRepeat _stick;
    float _x = 0, _y = 0;
};

} // namespace engine
