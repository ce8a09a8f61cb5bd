#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

namespace engine {

namespace {
// xoshiro256**: fast, small state, good statistical quality; seeded through splitmix64.
struct Xoshiro {
    uint64_t s[4] = {};

    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void Seed(uint64_t seed) {
        for (auto& word : s) word = SplitMix(seed);
    }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

struct RandomState {
    Xoshiro gen;
    std::deque<float> injected;
    RandomState() {
        std::random_device device;
        const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
        gen.Seed(seed);
    }
};
RandomState& S() {
    static auto* s = new RandomState();  // never destroyed, like every state the scene's components reach
    return *s;
}

// 24 random bits mapped onto [0, 1] with both ends reachable.
float NextValue() {
    constexpr float maxBits = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(S().gen.Next() >> 40) / maxBits;
}

// An unbiased integer in [0, bound) (Lemire's multiply-and-reject).
uint64_t NextBelow(uint64_t bound) {
    const uint64_t threshold = (0 - bound) % bound;
    while (true) {
        const __uint128_t m = static_cast<__uint128_t>(S().gen.Next()) * bound;
        if (static_cast<uint64_t>(m) >= threshold) return static_cast<uint64_t>(m >> 64);
    }
}

bool TakeInjected(float& value) {
    auto& q = S().injected;
    if (q.empty()) return false;
    value = q.front();
    q.pop_front();
    return true;
}
} // namespace

float Random::Value() {
    float v;
    if (TakeInjected(v)) return v;
    return NextValue();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const int64_t span = static_cast<int64_t>(maxExclusive) - minInclusive;
    float v;
    if (TakeInjected(v)) {
        const auto offset = static_cast<int64_t>(std::floor(static_cast<double>(v) * static_cast<double>(span)));
        return static_cast<int>(minInclusive + std::clamp<int64_t>(offset, 0, span - 1));
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextBelow(static_cast<uint64_t>(span))));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float v = Value();
    return minInclusive + (maxInclusive - minInclusive) * v;
}

void Random::InitState(uint64_t seed) { S().gen.Seed(seed); }

Random::State Random::GetState() {
    State out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = S().gen.s[i];
    return out;
}

bool Random::SetState(const State& state) {
    if (state == State{}) return false;
    for (size_t i = 0; i < state.size(); ++i) S().gen.s[i] = state[i];
    return true;
}

void Random::Inject(std::vector<float> values) {
    for (float v : values) S().injected.push_back(v);
}

void Random::ClearInjected() { S().injected.clear(); }

size_t Random::InjectedLeft() { return S().injected.size(); }

} // namespace engine
