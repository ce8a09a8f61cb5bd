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
    // `state` (0 ... modulus - 1) after `steps` steps of x -> (multiplier x + offset) mod modulus.
    static int64_t Jump(int64_t state, int64_t steps, int64_t offset);
    int64_t seed;
};
