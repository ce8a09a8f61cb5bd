#include "map/SeedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

TEST(SeedRandomTest, DrawsFromZero) {
    // States 49297, 165494, 127551: each divided by 233280, rounded to 8 places, then to float.
    SeedRandom r(0, 0);
    EXPECT_EQ(r.Rand(), 0.21132116f);
    EXPECT_EQ(r.Rand(), 0.70942215f);
    EXPECT_EQ(r.Rand(), 0.54677212f);
}

namespace {
// The generator's rounding written out step by step: whole part and fraction, an exact half to the even
// neighbour (mirrored below zero), otherwise the nearer whole number, then eight places and single precision.
float RoundedDraw(int64_t state) {
    const double t = static_cast<double>(state) / 233280.0 * 100000000.0;
    const double w = std::trunc(t);
    const double f = t - w;
    const bool even = std::fmod(w, 2.0) == 0;
    double r;
    if (f == 0.5) r = even ? w : w + 1;
    else if (f == -0.5) r = even ? w : w - 1;
    else r = t >= 0 ? std::floor(t + 0.5) : std::ceil(t - 0.5);
    return static_cast<float>(r / 100000000.0);
}
} // namespace

TEST(SeedRandomTest, EveryStateIsRoundedAsWrittenOut) {
    // One step from seeds 0 ... 233279 reaches every non-negative state (9301 shares no factor with 233280);
    // seeds just below zero reach negative states.
    for (int64_t seed = -233279; seed < 233280; ++seed) {
        SeedRandom r(seed, 0);
        const int64_t state = (seed * 9301 + 49297) % 233280;
        ASSERT_EQ(r.Rand(), RoundedDraw(state)) << "seed " << seed << " state " << state;
    }
}

TEST(SeedRandomTest, SkippingEqualsDrawing) {
    // Skips below, at and beyond one full period of 233280, from non-negative, huge and negative seeds.
    // -5 turns non-negative at once; -42 and -1000000 stay negative for good, -233280 reaches 0.
    const int64_t seeds[] = {0, 1, 1766459000123, INT64_MAX, -5, -42, -1000000, -233280, INT64_MIN};
    const int32_t skips[] = {1, 5, 233279, 233280, 233281, 500003};
    for (int64_t seed : seeds) {
        SeedRandom drawn(seed, 0);
        int32_t drawnSoFar = 0;
        for (int32_t skip : skips) {
            for (; drawnSoFar < skip; ++drawnSoFar) drawn.Rand();
            SeedRandom skipped(seed, skip);
            SeedRandom copy = drawn;
            ASSERT_EQ(copy.Rand(), skipped.Rand()) << "seed " << seed << " skip " << skip;
            ASSERT_EQ(copy.Rand(), skipped.Rand()) << "seed " << seed << " skip " << skip;
        }
    }
    SeedRandom negativeSkip(7, -3), zeroSkip(7, 0);
    EXPECT_EQ(negativeSkip.Rand(), zeroSkip.Rand());
}

TEST(SeedRandomTest, StaysBelowOneAndRepeatsWithinThePeriod) {
    SeedRandom r(1766459000123, 0);
    std::vector<float> first;
    for (int i = 0; i < 233280; ++i) {
        const float v = r.Rand();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 0.99999571f);
        if (i < 10) first.push_back(v);
    }
    for (float v : first) EXPECT_EQ(r.Rand(), v);
}

TEST(SeedRandomTest, LargeSeedsWrapInsteadOfOverflowing) {
    // The step wraps in 64 bits; a negative state gives a negative number, never a crash.
    SeedRandom r(INT64_MAX, 0);
    const float v = r.Rand();
    EXPECT_GT(v, -1.0f);
    EXPECT_LT(v, 1.0f);
}
