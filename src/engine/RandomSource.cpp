/*
 * Produces floats and bounded integers from one 256-bit generator state, which Seed fills and Next
 * advances. Value and Range look in the injected queue first, and a draw served from it leaves the
 * generator state untouched. Seeding does not empty that queue.
 */
#include "engine/RandomSource.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

RandomSource::RandomSource() {
    std::random_device device;
    Seed((static_cast<uint64_t>(device()) << 32) ^ device());
}

void RandomSource::Seed(uint64_t seed) {
    // SplitMix advances its argument, so each word of the state gets a different value from the
    // one seed.
    for (auto& word : state) word = SplitMix(seed);
}

uint64_t RandomSource::Next() {
    uint64_t* s = state;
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

bool RandomSource::TakeInjected(float& value) {
    if (injected.empty()) return false;
    value = injected.front();
    injected.pop_front();
    return true;
}

float RandomSource::Value() {
    float v;
    if (TakeInjected(v)) return v;
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    constexpr float maxBits = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(Next() >> 40) / maxBits;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the distance between two ints can exceed an int.
    const int64_t span = static_cast<int64_t>(maxExclusive) - minInclusive;
    float v;
    if (TakeInjected(v)) {
        const auto offset = static_cast<int64_t>(std::floor(static_cast<double>(v) * static_cast<double>(span)));
        // The clamp matters at the ends: for Range(0, 6), an injected 1.0 gives offset 6, which
        // becomes 5.
        return static_cast<int>(minInclusive + std::clamp<int64_t>(offset, 0, span - 1));
    }
    // An unbiased integer in [0, span) (Lemire's multiply-and-reject).
    const auto bound = static_cast<uint64_t>(span);
    // This is 2^64 mod bound. For bound 6 it is 4, so low halves 0 to 3 are redrawn and each
    // result keeps equally many draws.
    const uint64_t threshold = (0 - bound) % bound;
    while (true) {
        const __uint128_t m = static_cast<__uint128_t>(Next()) * bound;
        if (static_cast<uint64_t>(m) >= threshold) return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 64));
    }
}

} // namespace engine
