/*
 * Checks simulated colour blindness by measuring how far apart two colours are before and after
 * it.
 */
#include "engine/ColourVision.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::ColourVision;
using V = ColourVision::Vision;

// The confusions each deficiency is known for, and what none of them changes.
TEST(ColourVisionTest, EachDeficiencyConfusesItsOwnPairsAndKeepsGreys) {
    const Color red{0.86f, 0.2f, 0.2f, 1}, green{0.3f, 0.62f, 0.2f, 1}, blue{0.25f, 0.45f, 0.95f, 1},
        teal{0.2f, 0.62f, 0.6f, 1};
    const struct {
        Color a, b;
        V vision;
        bool closer; // than under normal vision, by half at least
    } cases[] = {
        {red, green, V::protanopia, true},  {red, green, V::deuteranopia, true},
        {red, green, V::tritanopia, false}, {blue, teal, V::tritanopia, true},
        {blue, teal, V::normal, false},
    };
    for (const auto& c : cases) {
        const float normal = ColourVision::Distance(c.a, c.b);
        const float seen = ColourVision::Distance(ColourVision::Simulate(c.a, c.vision),
                                                  ColourVision::Simulate(c.b, c.vision));
        // The flag must match both ways: a pair marked false has to keep at least half its normal
        // distance, so a simulation that dulls everything fails too.
        EXPECT_EQ(seen < normal / 2, c.closer)
            << ColourVision::Name(c.vision) << " " << normal << " " << seen;
    }
    for (V v : {V::protanopia, V::deuteranopia, V::tritanopia})
        for (float g : {0.0f, 0.5f, 1.0f}) {
            const Color grey{g, g, g, 1};
            // Greys may shift slightly through rounding, but by less than 1.5 on a scale where
            // black and white lie about 100 apart, as the last check fixes.
            EXPECT_LT(ColourVision::Distance(ColourVision::Simulate(grey, v), grey), 1.5f)
                << ColourVision::Name(v) << g;
        }
    EXPECT_NEAR(ColourVision::Distance({0, 0, 0, 1}, {1, 1, 1, 1}), 100, 0.5f);
}
