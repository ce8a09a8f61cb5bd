/*
 * Passes each call to one process-wide RandomSource, built on first use and therefore randomly
 * seeded until InitState or SetState is called. The saved state is the generator's four words
 * alone; injected values still queued are not part of it.
 */
#include "engine/Random.h"

#include "engine/RandomSource.h"

namespace engine {

namespace {
RandomSource& S() {
    static auto* s = new RandomSource();  // never destroyed, like every state the scene's components reach
    return *s;
}
} // namespace

float Random::Value() { return S().Value(); }

int Random::Range(int minInclusive, int maxExclusive) { return S().Range(minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) {
    // Draws through Value(), so an injected value is consumed here too: with 0.5 queued, Range(2,
    // 4) gives 3.
    const float v = Value();
    return minInclusive + (maxInclusive - minInclusive) * v;
}

void Random::InitState(uint64_t seed) { S().Seed(seed); }

Random::State Random::GetState() {
    State out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = S().state[i];
    return out;
}

bool Random::SetState(const State& state) {
    // A refused state leaves the generator as it was.
    if (state == State{}) return false;
    for (size_t i = 0; i < state.size(); ++i) S().state[i] = state[i];
    return true;
}

void Random::Inject(std::vector<float> values) {
    for (float v : values) S().injected.push_back(v);
}

void Random::ClearInjected() { S().injected.clear(); }

size_t Random::InjectedLeft() { return S().injected.size(); }

} // namespace engine
