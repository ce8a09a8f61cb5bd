#include "map/SeedRandom.h"

#include "engine/Mathf.h"

namespace {
constexpr int64_t modulus = 233280;
constexpr int64_t multiplier = 9301;
constexpr int64_t increment = 49297;
}

SeedRandom::SeedRandom(int64_t num, int32_t times) : seed(num) {
    if (times <= 0) return;
    // Skipped draws only advance the state, so they are jumped over instead of stepped through. After one
    // step from any seed the state is below the modulus in size. A non-negative state then follows plain
    // modular arithmetic. A negative one (only from a seed below zero) is stepped until it turns
    // non-negative; one still negative after more steps than there are negative states is on a cycle of
    // states -y with y >= 6, where y follows y -> (a y + modulus - c) mod modulus.
    Step();
    int64_t left = times - 1;
    for (int64_t n = 0; seed < 0 && left > 0 && n <= modulus; ++n, --left) Step();
    if (left == 0) return;
    seed = seed >= 0 ? Jump(seed, left, increment) : -Jump(-seed, left, modulus - increment);
}

int64_t SeedRandom::Jump(int64_t state, int64_t steps, int64_t offset) {
    // x -> a x + offset applied `steps` times, composed by repeated squaring; every value stays below the
    // modulus, so the products fit easily in 64 bits.
    int64_t mul = 1, add = 0;
    int64_t a = multiplier, c = offset;
    for (; steps > 0; steps >>= 1) {
        if (steps & 1) {
            mul = mul * a % modulus;
            add = (add * a + c) % modulus;
        }
        c = (c * a + c) % modulus;
        a = a * a % modulus;
    }
    return (mul * state + add) % modulus;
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
