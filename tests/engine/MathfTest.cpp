/*
 * Checks rounding from double to int32, including values that do not fit, and rounding of halves
 * to the even neighbour.
 */
#include "engine/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using engine::Mathf;

TEST(MathfTest, CeilAndFloorRoundTowardTheirSideAndOverflowToTheMostNegative) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        double x;
        int32_t ceil, floor;
    };
    // The rounded result decides what fits, not the input: 2147483647.5 rounds up to 2147483648,
    // one too many, and gives kMin, while its floor still fits. NaN and both infinities give kMin
    // as well.
    const Case cases[] = {
        {-1.5, -1, -2},
        {1.5, 2, 1},
        {0.2, 1, 0},
        {-3, -3, -3},
        {0, 0, 0},
        {-0.0001, 0, -1},
        {2147483647.0, 2147483647, 2147483647},
        {2147483647.5, kMin, 2147483647},
        {1e12, kMin, kMin},
        {-1e12, kMin, kMin},
        {INFINITY, kMin, kMin},
        {-INFINITY, kMin, kMin},
        {NAN, kMin, kMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::CeilToInt(c.x), c.ceil) << c.x;
        EXPECT_EQ(Mathf::FloorToInt(c.x), c.floor) << c.x;
    }
}

TEST(MathfTest, RoundToEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double x, r;
    };
    // Only exact halves go to the even side. -0.0 and 0.0 compare equal, so the sign of zero is
    // not checked.
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},      {-2.5, -2},         {-0.5, -0.0},
                          {12.5, 12}, {37.5, 38}, {12.4999, 12}, {-10.0000001, -10}, {150, 150}};
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::RoundToEven(c.x), c.r) << c.x;
}
