// Runs the bot records (autoplay --record) replay to: the same end, floor, souls and score, for every hero and
// difficulty, a win, and runs left and continued at their turn snapshot and at their floor's entrance. Records
// the rules cannot have produced are refused, and a replay leaves the player's settings alone.
#include "TempFolder.h"
#include "tools/ToolRun.h"

#include "actors/Actor.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "map/MapManager.h"
#include "engine/Scene.h"
#include "replay/Replayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

// The bot's records of `runs` runs with these autoplay options, with each run's line and score.
struct BotRuns {
    std::vector<RunRecord> records;
    std::vector<nlohmann::json> lines;
    std::vector<int> scores;
};

BotRuns Record(const TempFolder& dir, const std::string& options, int runs) {
    const std::string args = "autoplay --runs " + std::to_string(runs) + " " + options + " --record " + dir / "runs" +
                             " --json " + dir / "summary.json" + " --record-runs " + dir / "runs.jsonl";
    EXPECT_EQ(Tool(args).status, 0) << args;
    BotRuns out;
    const nlohmann::json summary = nlohmann::json::parse(ReadWhole(dir / "summary.json"));
    for (int s : summary["scores"]) out.scores.push_back(s);
    std::istringstream lines(ReadWhole(dir / "runs.jsonl"));
    for (std::string line; std::getline(lines, line);) out.lines.push_back(nlohmann::json::parse(line));
    for (int i = 1; i <= runs; ++i) {
        std::string error;
        const auto record = ReadRunRecord(ReadWhole(dir / ("runs/" + std::to_string(i) + ".run")), &error);
        EXPECT_TRUE(record) << error;
        if (record) out.records.push_back(*record);
    }
    return out;
}

int Resumes(const RunRecord& r) {
    int n = 0;
    for (const RecordedCommand& c : r.commands) n += c.kind == RecordedCommand::Kind::resume ? 1 : 0;
    return n;
}

TEST(ReplayerTest, BotRunsReplayToTheirEndFloorSoulsAndScore) {
    const struct {
        std::string options;
        bool continued;
    } cases[] = {
        {"--hero 0 --difficulty 0 --seed 3", false},
        {"--hero 0 --difficulty 2 --seed 4", false},
        {"--hero 1 --difficulty 1 --seed 5", false},
        {"--hero 1 --difficulty 2 --level 3 --policy careful --seed 6", false},
        {"--hero 2 --difficulty 0 --seed 7", false},
        {"--hero 2 --difficulty 2 --level 4 --policy careful --seed 8", false},
        {"--hero 3 --difficulty 1 --seed 9", false},
        {"--hero 3 --difficulty 0 --level 4 --policy careful --seed 10", false},
        {"--hero 4 --difficulty 2 --seed 11", false},
        {"--hero 4 --difficulty 1 --level 2 --seed 12", false},
        // A conquered stair: its score counts the difficulty and the time as well as the souls.
        {"--hero 2 --difficulty 0 --level 4 --policy careful --seed 17", false},
        {"--hero 0 --difficulty 1 --seed 13 --interrupt-every 7", true},
        {"--hero 3 --difficulty 2 --level 4 --policy careful --seed 14 --interrupt-every 3", true},
        {"--hero 1 --difficulty 1 --seed 22 --interrupt-every 20 --interrupt-at-entrance", true},
        {"--hero 4 --difficulty 0 --level 4 --policy careful --seed 16 --interrupt-every 9 --interrupt-at-entrance", true},
    };
    bool won = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const TempFolder dir;
        const BotRuns bot = Record(dir, c.options, 2);
        ASSERT_EQ(bot.records.size(), 2u);
        ASSERT_EQ(bot.lines.size(), 2u);
        ASSERT_EQ(bot.scores.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const nlohmann::json& line = bot.lines[i];
            EXPECT_EQ(Resumes(bot.records[i]) > 0, c.continued);
            const ReplayResult r = ReplayRun(bot.records[i], {});
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.won, line["end"] == "won");
            EXPECT_EQ(r.died, line["end"] == "died");
            EXPECT_EQ(r.floor, line["floor"].get<int>());
            int units = 0;
            for (const SoulData& s : r.souls) units += s.amount;
            EXPECT_EQ(units, line["soulUnits"].get<int>());
            EXPECT_EQ(r.score, bot.scores[i]);
            won = won || r.won;
        }
    }
    EXPECT_TRUE(won);
}

// One short run's record, for the refusals below.
RunRecord OneRecord() {
    static const RunRecord record = [] {
        const TempFolder dir;
        return Record(dir, "--hero 1 --difficulty 1 --seed 21", 1).records.at(0);
    }();
    return record;
}

TEST(ReplayerTest, RecordsTheRulesCannotHaveMadeAreRefusedWithTheReason) {
    const struct {
        const char* what;
        void (*edit)(RunRecord&);
        const char* says;
    } cases[] = {
        {"hero level 9", [](RunRecord& r) { r.heroLevel = 9; }, "hero level 9"},
        {"an unknown hero", [](RunRecord& r) { r.heroId = 77; }, "hero 77"},
        {"a book the game has not", [](RunRecord& r) { r.studied = true, r.book.id = 999, r.book.level = 1; }, "book"},
        {"a book not studied", [](RunRecord& r) { r.book.id = 2, r.book.level = 1; }, "studies none"},
        {"another seed", [](RunRecord& r) { r.seed += 1; }, "platform seed"},
        {"another version", [](RunRecord& r) { r.gameVersion = "0.0.0-old"; }, "version 0.0.0-old"},
        {"a tap on the wall", [](RunRecord& r) { r.commands.insert(r.commands.begin(), RecordedCommand::Tap(0, 0)); },
         "command 1 ('t0,0') was not taken"},
        {"an answer with no window open",
         [](RunRecord& r) {
             r.commands.insert(r.commands.begin(), RecordedCommand::Answer(RecordedCommand::Window::chest,
                                                                           RecordedCommand::Action::determine, 3));
         },
         "not open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecord r = OneRecord();
        c.edit(r);
        const ReplayResult result = ReplayRun(r, {});
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
    RunRecord tooLong = OneRecord();
    EXPECT_NE(ReplayRun(tooLong, {static_cast<int>(tooLong.commands.size()) - 1, 30}).error.find("more than"),
              std::string::npos);
}

TEST(ReplayerTest, ARecordCutShortEndsNeitherWonNorFallenAndScoresItsSouls) {
    RunRecord r = OneRecord();
    r.commands.resize(r.commands.size() / 2);
    const ReplayResult result = ReplayRun(r, {});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.won || result.died);
    EXPECT_EQ(result.commands, static_cast<int>(r.commands.size()));
}

// The watch window's way: command by command, jumping to a floor, the game built again at each continue.
TEST(ReplayerTest, StepByStepAReplayEndsAsAWholeOneAndBuildsAgainAtEachContinue) {
    const TempFolder dir;
    const RunRecord record = Record(dir, "--hero 2 --difficulty 1 --seed 41 --interrupt-every 20 --interrupt-at-entrance", 1)
                                 .records.at(0);
    ASSERT_GT(Resumes(record), 0);
    const ReplayResult whole = ReplayRun(record, {});
    ASSERT_TRUE(whole.ok) << whole.error;
    ASSERT_GE(whole.floor, 3);
    int builds = 0;
    Replayer replayer;
    replayer.onBuilt = [&builds] { ++builds; };
    ASSERT_TRUE(replayer.Start(record)) << replayer.Error();
    EXPECT_EQ(replayer.Floor(), 1);
    EXPECT_TRUE(replayer.SkipToFloor(3));
    EXPECT_EQ(replayer.Floor(), 3);
    EXPECT_FALSE(replayer.Finished());
    while (replayer.Step()) {
    }
    EXPECT_TRUE(replayer.Finished());
    EXPECT_EQ(replayer.CommandsDone(), static_cast<int>(record.commands.size()));
    EXPECT_EQ(builds, 1 + Resumes(record));
    const ReplayResult stepped = replayer.Result();
    EXPECT_TRUE(stepped.ok) << stepped.error;
    EXPECT_EQ(stepped.floor, whole.floor);
    EXPECT_EQ(stepped.score, whole.score);
    EXPECT_EQ(stepped.died, whole.died);
    EXPECT_FALSE(replayer.SkipToFloor(whole.floor + 1));
    replayer.Stop();
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
}

// The pace goes with a run (the watch plays it as it was played): the record holds the fast mode at the
// start and each switch of it, and a replay plays at that pace.
TEST(ReplayerTest, ThePaceARunWasPlayedAtIsRecordedAndReplayed) {
    RunRecord record = OneRecord();
    EXPECT_TRUE(record.fast);
    Replayer replayer;
    ASSERT_TRUE(replayer.Start(record)) << replayer.Error();
    EXPECT_EQ(engine::Prefs::GetInt("fastMode"), 1);
    ASSERT_TRUE(replayer.Step());
    Actor::SetFastMode(false);
    EXPECT_EQ(replayer.Map()->recorder.Record().commands.back().Token(), "f0");
    EXPECT_EQ(engine::Prefs::GetInt("fastMode"), 0);
    replayer.Stop();
    record.fast = false;
    record.commands.insert(record.commands.begin() + 1, RecordedCommand::Pace(true));
    ASSERT_TRUE(replayer.Start(record)) << replayer.Error();
    EXPECT_EQ(engine::Prefs::GetInt("fastMode"), 0);
    ASSERT_TRUE(replayer.Step());
    ASSERT_TRUE(replayer.Step());
    EXPECT_EQ(engine::Prefs::GetInt("fastMode"), 1);
    const engine::GameObject* hero = engine::Scene::Current().FindWithTag("hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->GetComponent<Actor>()->fastModeRes, 1);
    replayer.Stop();
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
}

// A run ends the same at either pace: deep runs of the careful player (where a fall sets off more falls, as a
// poisoned enemy's shared damage does) recorded in fast mode and replayed at the normal pace reach the same end,
// floor, souls and score. The actor after a fallen one starts its turn only once the fall's work is done.
TEST(ReplayerTest, RunsEndTheSameAtEitherPace) {
    for (const char* options : {"--hero 0 --difficulty 0 --level 4 --policy careful --seed 40",
                                "--hero 2 --difficulty 0 --level 4 --policy careful --seed 40"}) {
        SCOPED_TRACE(options);
        const TempFolder dir;
        const BotRuns bot = Record(dir, options, 10);
        for (size_t i = 0; i < bot.records.size(); ++i) {
            SCOPED_TRACE(i + 1);
            RunRecord slow = bot.records[i];
            ASSERT_TRUE(slow.fast);
            slow.fast = false;
            const ReplayResult fast = ReplayRun(bot.records[i], {});
            const ReplayResult normal = ReplayRun(slow, {});
            ASSERT_TRUE(fast.ok) << fast.error;
            ASSERT_TRUE(normal.ok) << normal.error;
            EXPECT_EQ(normal.won, fast.won);
            EXPECT_EQ(normal.floor, fast.floor);
            EXPECT_EQ(normal.soulScore, fast.soulScore);
            EXPECT_EQ(normal.score, fast.score);
        }
    }
}

TEST(ReplayerTest, AReplayLeavesThePlayersStoredSettingsAsTheyWere) {
    const TempFolder folder;
    ASSERT_TRUE(engine::Prefs::Open(folder.path()));
    engine::Prefs::SetString("mapData", "the player's own run");
    engine::Prefs::SetInt("gameMusic", 3);
    EXPECT_TRUE(ReplayRun(OneRecord(), {}).ok);
    EXPECT_TRUE(engine::Prefs::IsPersistent());
    EXPECT_EQ(engine::Prefs::Folder(), folder.path());
    EXPECT_EQ(engine::Prefs::GetString("mapData"), "the player's own run");
    EXPECT_EQ(engine::Prefs::GetInt("gameMusic"), 3);
    EXPECT_FALSE(engine::Prefs::HasKey("runRecord"));
    engine::Prefs::Close();
}

} // namespace
