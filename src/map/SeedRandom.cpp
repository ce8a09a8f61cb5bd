#include "map/SeedRandom.h"

#include "engine/Mathf.h"

SeedRandom::SeedRandom(int64_t num, int32_t times) : seed(num) {
    for (int32_t i = 0; i < times; ++i) Rand();
}

float SeedRandom::Rand() {
    // 64-bit signed step; the multiplication wraps instead of overflowing for any seed a tool may pass.
    // The remainder keeps the sign of the dividend, so a non-negative state stays in 0 ... 233279.
    const uint64_t product = static_cast<uint64_t>(seed) * 9301u + 49297u;
    seed = static_cast<int64_t>(product) % 233280;
    // Rounded to 8 decimal places, ties to even (for every state q * 1e8 gives the same result as the
    // split into whole part and fraction), then to single precision.
    const double q = static_cast<double>(seed) / 233280.0;
    return static_cast<float>(engine::Mathf::RoundToEven(q * 100000000.0) / 100000000.0);
}
