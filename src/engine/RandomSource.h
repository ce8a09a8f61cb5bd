#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// One stream of random numbers: xoshiro256** (fast, small state, good statistical quality) seeded through
// splitmix64 from the system's random device, and a queue of injected values that tests put first.
class RandomSource {
public:
    RandomSource();
    // A float in [0, 1], both ends possible.
    float Value();
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty. An injected
    // value v gives minInclusive + floor(v * (max - min)), clamped.
    int Range(int minInclusive, int maxExclusive);
    void Seed(uint64_t seed);
    uint64_t state[4] = {};
    std::deque<float> injected;

private:
    uint64_t Next();
    bool TakeInjected(float& value);
};

} // namespace engine
