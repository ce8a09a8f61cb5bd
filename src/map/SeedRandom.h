#pragma once

#include <cstdint>

// The run's own generator: a linear congruential generator whose state is saved with the run as a seed and
// a draw count, so a continued run draws the same numbers again. Only MapManager::GetRandomRes calls Rand().
class SeedRandom {
public:
    // Starts from `num` and discards the first `times` draws.
    SeedRandom(int64_t num, int32_t times);
    // The next number in [0, 1), rounded to 8 decimal places and returned in single precision.
    float Rand();

private:
    void Step();
    // The state after `steps` more steps from a non-negative state.
    void Jump(int64_t steps);
    int64_t seed;
};
