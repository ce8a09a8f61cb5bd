#pragma once

#include <cstdint>

namespace engine {

// A thumb stick as arrow keys: pushed past the dead zone it presses the direction it points to (the larger
// axis wins), and held there it presses it again, first after a pause and then at a steady pace, as a held
// key repeats. Axes are -1..1, x to the right, y down (as controllers report them).
class StickRepeat {
  public:
    // The stick moved; returns the key to press now, or 0.
    int Move(float x, float y, int64_t nowUs);
    // Time passed; returns the key to press again now, or 0.
    int Poll(int64_t nowUs);
    // When the next repeat is due, or -1 while the stick rests.
    int64_t nextUs() const { return _key ? _nextUs : -1; }

    static constexpr float deadZone = 0.5f;
    static constexpr int64_t firstRepeatUs = 350000, repeatUs = 120000;

  private:
    int _key = 0;
    int64_t _nextUs = 0;
};

} // namespace engine
