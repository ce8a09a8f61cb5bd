#include "engine/StickRepeat.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

using engine::StickRepeat;
namespace Key = engine::Key;

// A stick pushed, held and let go, step by step: what it presses when.
TEST(StickRepeatTest, AHeldStickPressesOnceThenRepeatsAfterAPauseAtASteadyPace) {
    StickRepeat stick;
    const struct {
        bool poll;
        float x, y;
        int64_t us;
        int key;
    } steps[] = {
        {false, 0.3f, 0.2f, 0, 0},                 // inside the dead zone
        {false, 0.9f, -0.4f, 1000, Key::PadRight}, // pushed: pressed at once, the larger axis wins
        {false, 0.95f, -0.3f, 2000, 0},            // still right: no new press
        {true, 0, 0, 300000, 0},                   // before the first repeat
        {true, 0, 0, 351000, Key::PadRight},
        {true, 0, 0, 400000, 0},
        {true, 0, 0, 471000, Key::PadRight},      // then every 120 ms
        {false, 0.1f, -0.8f, 480000, Key::PadUp}, // turned up (y is down on a pad)
        {false, 0.1f, 0.1f, 490000, 0},           // let go
        {true, 0, 0, 2000000, 0},
    };
    for (const auto& s : steps) {
        const int key = s.poll ? stick.Poll(s.us) : stick.Move(s.x, s.y, s.us);
        EXPECT_EQ(key, s.key) << s.us;
    }
    EXPECT_EQ(stick.nextUs(), -1);
}
