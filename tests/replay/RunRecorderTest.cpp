/*
 * Checks how much of a stored record a recorder takes over when a run goes on. StoreRecordedRun
 * leaves a record in the in-memory Prefs; a second recorder then gets the run through Continue and
 * either cuts the old commands at the point of return and adds a resume token, starts empty for a
 * new run, or does not record.
 */
#include "engine/Prefs.h"
#include "map/MapData.h"
#include "replay/RunRecorder.h"

#include <gtest/gtest.h>

namespace {

using C = RecordedCommand;

// A stored record of a run of seed 9: two commands on the first floor, three on the second.
MapData StoreRecordedRun() {
    engine::Prefs::UseMemory();
    MapData run(1, Difficulty::Normal);
    run.seed = 9;
    RunRecorder recorder;
    recorder.Begin(run);
    recorder.Add(C::Tap(2, 2));
    recorder.Add(C::Of(C::Kind::rest));
    // Two commands precede this, so a return to the second floor's entrance keeps just those two.
    recorder.EnterFloor(1);
    recorder.Add(C::Of(C::Kind::spell));
    recorder.Add(C::Tap(4, 4));
    recorder.Add(C::Answer(C::Window::chest, C::Action::determine, 5));
    recorder.Store();
    return run;
}

TEST(RunRecorderTest, AContinuedRunKeepsTheCommandsOfWhatItContinuesAndNotesTheContinue) {
    const struct {
        const char* what;
        int level;
        // Commands already given at the saved turn; without a value the run returns to its floor's
        // entrance. So 3 keeps t2,2, r and s and adds R0, while 6 exceeds the five stored and
        // leaves the run unrecorded, as -1 does.
        std::optional<int64_t> snapshotCommands;
        std::vector<std::string> tokens;  // empty: the run is not recorded
    } cases[] = {
        {"at the last turn", 1, 5, {"t2,2", "r", "s", "t4,4", "wcd5", "R0"}},
        {"at an earlier turn", 1, 3, {"t2,2", "r", "s", "R0"}},
        {"at the second floor's entrance", 1, std::nullopt, {"t2,2", "r", "R1"}},
        {"at the first floor's entrance", 0, std::nullopt, {"R1"}},
        {"at a turn the record never reached", 1, 6, {}},
        {"at a turn from before records", 1, -1, {}},
        {"at a floor the record never entered", 3, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapData run = StoreRecordedRun();
        run.level = c.level;
        // Draws already made keep the first-floor case from counting as a new run, which would
        // begin with no commands instead of R1.
        run.rndTimes = 40;
        RunRecorder continued;
        continued.Continue(run, c.snapshotCommands);
        ASSERT_EQ(continued.Recording(), !c.tokens.empty());
        std::vector<std::string> tokens;
        for (const RecordedCommand& command : continued.Record().commands) tokens.push_back(command.Token());
        if (continued.Recording()) EXPECT_EQ(tokens, c.tokens);
    }
}

TEST(RunRecorderTest, AnotherRunsRecordIsNotContinuedButAFreshRunBeginsItsOwn) {
    MapData other = StoreRecordedRun();
    other.seed = 10;
    other.level = 2;
    RunRecorder continued;
    continued.Continue(other, std::nullopt);
    EXPECT_FALSE(continued.Recording());
    // The bot starts a run as a stored first floor that has drawn nothing: that is a new run.
    MapData fresh(2, Difficulty::Hard);
    fresh.seed = 10;
    continued.Continue(fresh, std::nullopt);
    ASSERT_TRUE(continued.Recording());
    EXPECT_EQ(continued.Record().seed, 10);
    EXPECT_EQ(continued.Record().platformSeed, RunRecord::PlatformSeedOf(10));
    EXPECT_TRUE(continued.Record().commands.empty());
    RunRecorder::Delete();
    EXPECT_FALSE(engine::Prefs::HasKey("runRecord"));
}

} // namespace
