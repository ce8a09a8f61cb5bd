#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The source of draws that only change what the player sees (a label's jitter, a hit mark's angle). It is
// apart from the platform's Random, so a window and a headless replay make the same rule rolls.
class VisualRandom {
public:
    // A float in [0, 1], both ends possible.
    static float Value();
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Restarts the source from a seed (screenshots draw the same picture every time).
    static void InitState(uint64_t seed);
    // Makes the next draws use these numbers, in order, as Random::Inject does (tests pin a jitter this way).
    static void Inject(std::vector<float> values);
};

} // namespace engine
