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
    for (int64_t seed : {int64_t{0}, int64_t{1}, int64_t{1766459000123}, int64_t{-42}}) {
        SeedRandom drawn(seed, 0);
        for (int i = 0; i < 5; ++i) drawn.Rand();
        SeedRandom skipped(seed, 5);
        EXPECT_EQ(drawn.Rand(), skipped.Rand()) << "seed " << seed;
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
