/*
 * Checks the distance between two map positions and which fields count when they are compared.
 */
#include "map/MapPos.h"

#include <gtest/gtest.h>

#include <climits>

TEST(MapPosTest, DistanceIsManhattan) {
    struct Case {
        MapPos a, b;
        int32_t distance;
    };
    const Case cases[] = {
        {{3, 4}, {3, 4}, 0},
        {{1, 1}, {4, 5}, 7},
        {{4, 5}, {1, 1}, 7},
        {{0, 7}, {17, 0}, 24},
    };
    for (const Case& c : cases) EXPECT_EQ(MapPos::CalDistance(c.a, c.b), c.distance);
    // The distance here would be 2147483648, one more than int32_t can hold, so it wraps and the
    // result is negative.
    EXPECT_EQ(MapPos::CalDistance({INT_MIN, 0}, {0, 0}), INT_MIN) << "wraps to 32 bits without overflow";
}

TEST(MapPosTest, EqualsIgnoresSearchFields) {
    MapPos a(2, 3);
    MapPos b(2, 3);
    b.fgValue = 9;
    b.source = std::make_shared<MapPos>(1, 3);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(b.Equals(a));
    EXPECT_FALSE(a.Equals(MapPos(3, 2)));
    EXPECT_EQ(MapPos(5, 6).fgValue, 0);
    EXPECT_EQ(MapPos(5, 6).source, nullptr);
}
