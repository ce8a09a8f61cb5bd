/*
 * Checks the process-wide random generator: that a seed or a saved state brings back the same
 * draws, that draws keep to their ranges, and that injected values are handed out before generated
 * ones. The generator is static state shared by the tests, so generated draws are seeded first and
 * the fixture empties the injected queue after each test.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace engine;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::ClearInjected(); }
    static std::vector<float> Draws(uint64_t seed, int n) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < n; ++i) out.push_back(Random::Value());
        return out;
    }
};

TEST_F(RandomTest, ASeedReproducesItsSequence) {
    EXPECT_EQ(Draws(42, 100), Draws(42, 100));
    EXPECT_NE(Draws(42, 100), Draws(43, 100));
    Random::InitState(7);
    const int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

// A saved state set again later gives the very draws the source would have made next; a state the generator
// cannot be in is refused and changes nothing.
TEST_F(RandomTest, ASavedStateContinuesTheSameDraws) {
    Random::InitState(5);
    Random::Value();
    const Random::State saved = Random::GetState();
    const std::vector<float> next = {Random::Value(), Random::Value(), static_cast<float>(Random::Range(0, 1000))};
    Random::InitState(99);
    ASSERT_TRUE(Random::SetState(saved));
    EXPECT_EQ((std::vector<float>{Random::Value(), Random::Value(), static_cast<float>(Random::Range(0, 1000))}), next);
    const Random::State before = Random::GetState();
    EXPECT_FALSE(Random::SetState(Random::State{}));
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(RandomTest, DrawsStayInTheirRangesAndCoverThem) {
    Random::InitState(1);
    std::set<int> seen;
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // The integer range leaves out its upper end, so -3 to 4 has seven possible results, -3 to
        // 3, and all of them must turn up in `seen`. The float range below may return its upper
        // end.
        const int r = Random::Range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
        seen.insert(r);
        const float f = Random::Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
    }
    EXPECT_EQ(seen.size(), 7u);
    // The mean of 20000 even draws strays by about 0.002, so a tolerance of 0.02 fails on a real
    // bias and not on an unlucky seed.
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
    // An empty or reversed integer range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range, 2^32 - 1, does not fit in an int, so a width computed in int would
    // overflow.
    const int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST_F(RandomTest, InjectedValuesComeFirstInOrder) {
    struct Case {
        float injected;
        int min, max, expected;
    };
    // An injected value is scaled over the range and rounded down: 0.25 in [-4, 4) is -4 + 0.25 *
    // 8 = -2. An injected 1.0 would land on the excluded end, so it must give the last value, 9.
    const Case cases[] = {{0.0f, 0, 10, 0}, {0.5f, 0, 10, 5}, {0.999f, 0, 10, 9}, {1.0f, 0, 10, 9},
                          {0.25f, -4, 4, -2}, {0.3f, 3, 4, 3}};
    for (const Case& c : cases) {
        Random::Inject({c.injected});
        EXPECT_EQ(Random::Range(c.min, c.max), c.expected) << c.injected << " in [" << c.min << ", " << c.max << ")";
    }
    Random::Inject({0.25f, 1.0f, 0.5f});
    EXPECT_EQ(Random::InjectedLeft(), 3u);
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(Random::Value(), 1.0f);
    // A float range also takes its value from the queue: 10 + 0.5 * 10 = 15.
    EXPECT_EQ(Random::Range(10.0f, 20.0f), 15.0f);
    EXPECT_EQ(Random::InjectedLeft(), 0u);

    Random::Inject({0.1f, 0.2f});
    Random::ClearInjected();
    Random::InitState(42);
    const float fresh = Random::Value();
    EXPECT_EQ(Draws(42, 1)[0], fresh);
}

} // namespace
