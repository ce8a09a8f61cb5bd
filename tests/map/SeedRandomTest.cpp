#include "map/SeedRandom.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SeedRandomTest, DrawsFromZero) {
    // States 49297, 165494, 127551: each divided by 233280, rounded to 8 places, then to float.
    SeedRandom r(0, 0);
    EXPECT_EQ(r.Rand(), 0.21132116f);
    EXPECT_EQ(r.Rand(), 0.70942215f);
    EXPECT_EQ(r.Rand(), 0.54677212f);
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
