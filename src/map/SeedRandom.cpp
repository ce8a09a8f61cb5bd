#include "map/SeedRandom.h"

#include "engine/Mathf.h"

namespace {
constexpr int64_t modulus = 233280;
constexpr int64_t multiplier = 9301;
constexpr int64_t increment = 49297;
}

SeedRandom::SeedRandom(int64_t num, int32_t times) : seed(num) {
    if (times <= 0) return;
    // Skipped draws only advance the state. After one step from any seed the state is below the modulus;
    // a non-negative one then follows plain modular arithmetic, so the remaining steps are jumped at once.
    Step();
    if (seed >= 0)
        Jump(times - 1);
    else
        for (int32_t left = times - 1; left > 0; --left) Step();
}

void SeedRandom::Jump(int64_t steps) {
    // x -> a x + c applied `steps` times, composed by repeated squaring; every value stays below the
    // modulus, so the products fit easily in 64 bits.
    int64_t mul = 1, add = 0;
    int64_t a = multiplier, c = increment;
    for (; steps > 0; steps >>= 1) {
        if (steps & 1) {
            mul = mul * a % modulus;
            add = (add * a + c) % modulus;
        }
        c = (c * a + c) % modulus;
        a = a * a % modulus;
    }
    seed = (mul * seed + add) % modulus;
}

void SeedRandom::Step() {
    // 64-bit signed step; the multiplication wraps instead of overflowing for any seed a tool may pass.
    // The remainder keeps the sign of the dividend, so a non-negative state stays in 0 ... 233279.
    const uint64_t product = static_cast<uint64_t>(seed) * multiplier + increment;
    seed = static_cast<int64_t>(product) % modulus;
}

float SeedRandom::Rand() {
    Step();
    // Rounded to 8 decimal places, ties to even (for every state q * 1e8 gives the same result as the
    // split into whole part and fraction), then to single precision.
    const double q = static_cast<double>(seed) / static_cast<double>(modulus);
    return static_cast<float>(engine::Mathf::RoundToEven(q * 100000000.0) / 100000000.0);
}
