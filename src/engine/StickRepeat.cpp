/*
 * Remembers the last direction pressed, so a new one presses at once, while an unchanged one waits
 * for the due time.
 */
#include "engine/StickRepeat.h"

#include "engine/Input.h"

#include <cmath>

namespace engine {

namespace {
int Direction(float x, float y) {
    if (std::abs(x) < StickRepeat::deadZone && std::abs(y) < StickRepeat::deadZone) return 0;
    if (std::abs(x) >= std::abs(y)) return x < 0 ? Key::PadLeft : Key::PadRight;
    return y < 0 ? Key::PadUp : Key::PadDown;
}
} // namespace

int StickRepeat::Move(float x, float y, int64_t nowUs) {
    const int key = Direction(x, y);
    if (key == _key) return Poll(nowUs);
    _key = key;
    _nextUs = nowUs + firstRepeatUs;
    return key;
}

int StickRepeat::Poll(int64_t nowUs) {
    if (!_key || nowUs < _nextUs) return 0;
    // Counted from now, so a late call presses once instead of catching up on missed repeats.
    _nextUs = nowUs + repeatUs;
    return _key;
}

} // namespace engine
