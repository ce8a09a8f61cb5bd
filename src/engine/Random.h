#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The platform's unseeded random source of the rules' rolls (combat, casino, exchange, books); what only
// shows (a label's jitter) draws from VisualRandom.
// Seedable, so tests, the bot and replays are reproducible. Never the run's seeded generator.
class Random {
public:
    // A float in [0, 1], both ends possible.
    static float Value();
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Restarts the source from a seed.
    static void InitState(uint64_t seed);
    // The generator's whole state: saved with a turn and set again, the source goes on with the very draws
    // it would have made. An all-zero state is not one the generator can be in; SetState refuses it.
    using State = std::array<uint64_t, 4>;
    static State GetState();
    static bool SetState(const State& state);
    // Makes the next calls to Value() return these numbers, in order (tests pin rolls this way);
    // Range(int) uses an injected value v as minInclusive + floor(v * (max - min)), clamped.
    static void Inject(std::vector<float> values);
    // Forgets injected values not yet used.
    static void ClearInjected();
    static size_t InjectedLeft();
};

} // namespace engine
