#include "TempFolder.h"
#include "ToolRun.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "progression/PlayerData.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <regex>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".json"))
        .string();
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The summary of an autoplay run with those options (runs, hero, difficulty, seed and more).
nlohmann::json Summary(const std::string& options) {
    const std::string file = TempFile("autoplay_summary");
    const ToolRun run = Tool("autoplay " + options + " --json " + file);
    nlohmann::json summary = ReadJson(file);
    std::filesystem::remove(file);
    EXPECT_EQ(run.status, 0) << options << "\n" << run.out;
    EXPECT_FALSE(summary.is_discarded()) << options;
    return summary;
}

} // namespace

// Whole runs on every difficulty, with either policy, end in a death or a win, never in a crash or a stuck
// turn, and a seed plays the same runs again (the speed line aside).
TEST(AutoplayCommandTest, RunsEndCleanlyAndReplayBySeed) {
    for (const std::string policy : {"novice", "careful"})
    for (int difficulty = 0; difficulty <= 2; ++difficulty) {
        SCOPED_TRACE(policy + " " + std::to_string(difficulty));
        const std::string first = TempFile("autoplay_a"), second = TempFile("autoplay_b");
        const std::string args = "autoplay --runs 3 --hero 0 --difficulty " + std::to_string(difficulty) +
                                 " --seed 11 --policy " + policy;
        ASSERT_EQ(Tool(args + " --json " + first).status, 0);
        ASSERT_EQ(Tool(args + " --json " + second).status, 0);
        nlohmann::json a = ReadJson(first), b = ReadJson(second);
        std::filesystem::remove(first);
        std::filesystem::remove(second);
        ASSERT_FALSE(a.is_discarded());
        EXPECT_EQ(a["runs"], 3);
        EXPECT_TRUE(a["problems"].empty()) << a["problems"].dump();
        int reached = 0;
        for (const auto& [floor, n] : a["floorReached"].items())
            reached += n.get<int>();
        EXPECT_EQ(reached, 3);
        EXPECT_GT(a["meanRoundsPerFloor"].get<double>(), 0);
        a.erase("runsPerSecond");
        b.erase("runsPerSecond");
        EXPECT_EQ(a, b);
    }
}

// Runs left and continued from the stored turn every few commands, through a real settings store, end exactly
// as the runs played straight through; only the count of resumes tells them apart. Seeds 190 and 183 are long
// runs (to floors 22 and 17) that close the windows of the stores on floors 4 and 9 before the hero moves on
// and clear floor after floor: the move marks offered after that are the settled floor's in both ways of
// playing.
TEST(AutoplayCommandTest, RunsContinuedFromTheStoredTurnEndAsRunsPlayedThrough) {
    for (const char* args : {"--runs 3 --hero 1 --difficulty 1 --seed 21 --interrupt-every 3",
                             "--runs 1 --hero 0 --difficulty 0 --seed 190 --interrupt-every 7",
                             "--runs 1 --hero 0 --difficulty 0 --seed 183 --interrupt-every 7"}) {
        const std::string interrupted = args;
        nlohmann::json straight = Summary(interrupted.substr(0, interrupted.find(" --interrupt")));
        nlohmann::json resumed = Summary(interrupted);
        EXPECT_EQ(straight["resumes"], 0) << args;
        EXPECT_GT(resumed["resumes"].get<int>(), 20) << args;
        for (nlohmann::json* s : {&straight, &resumed}) {
            s->erase("runsPerSecond");
            s->erase("resumes");
        }
        EXPECT_EQ(straight, resumed) << args;
    }
}

// Floors of the shipped content where what the bot wanted stood walled in by stones (a chest on floor 2, an
// enemy on floor 4, a fountain of life on floor 3): the way there goes through a stone, which the bot breaks.
TEST(AutoplayCommandTest, BuildingsAndEnemiesBehindStonesAreReached) {
    for (const char* seed : {"1000", "1054", "1181"}) {
        const std::string file = TempFile("autoplay_walled");
        const ToolRun run =
            Tool(std::string("autoplay --runs 1 --hero 0 --difficulty 0 --seed ") + seed + " --json " + file);
        const nlohmann::json summary = ReadJson(file);
        std::filesystem::remove(file);
        EXPECT_EQ(run.status, 0) << seed << "\n" << run.out;
        ASSERT_FALSE(summary.is_discarded()) << seed;
        EXPECT_TRUE(summary["problems"].empty()) << seed << " " << summary["problems"].dump();
    }
}

// The caster and the summoner use their commands through the board's buttons; the runs still end cleanly
// and replay by seed.
TEST(AutoplayCommandTest, CasterCastsAndSummonerSummons) {
    const nlohmann::json caster = Summary("--runs 3 --hero 2 --difficulty 1 --seed 5");
    EXPECT_GT(caster["spells"].get<int>(), 0);
    EXPECT_TRUE(caster["problems"].empty()) << caster["problems"].dump();
    const nlohmann::json summoner = Summary("--runs 3 --hero 3 --difficulty 0 --seed 5");
    EXPECT_GT(summoner["summonings"].get<int>(), 0);
    EXPECT_TRUE(summoner["problems"].empty()) << summoner["problems"].dump();
    nlohmann::json again = Summary("--runs 3 --hero 3 --difficulty 0 --seed 5");
    nlohmann::json first = summoner;
    first.erase("runsPerSecond");
    again.erase("runsPerSecond");
    EXPECT_EQ(first, again);
}

// --level plays the hero at that level: the same seeds go farther with a level-4 hero than a new one.
TEST(AutoplayCommandTest, LevelIsApplied) {
    const nlohmann::json fresh = Summary("--runs 5 --hero 0 --difficulty 1 --seed 1");
    const nlohmann::json levelled = Summary("--runs 5 --hero 0 --difficulty 1 --seed 1 --level 4");
    EXPECT_EQ(fresh["level"], 0);
    EXPECT_EQ(levelled["level"], 4);
    int freshFloors = 0, levelledFloors = 0;
    for (const auto& [floor, n] : fresh["floorReached"].items())
        freshFloors += std::stoi(floor) * n.get<int>();
    for (const auto& [floor, n] : levelled["floorReached"].items())
        levelledFloors += std::stoi(floor) * n.get<int>();
    EXPECT_GT(levelledFloors, freshFloors);
}

// --store keeps the bot's settings in that folder: the player's document and the fast mode are there after
// the runs, and a folder that cannot be made is refused before anything is played.
TEST(AutoplayCommandTest, StoreKeepsSettingsInTheFolder) {
    TempFolder dir;
    const ToolRun run = Tool("autoplay --runs 2 --hero 0 --difficulty 0 --seed 3 --store " + dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    EXPECT_EQ(engine::Prefs::GetInt(PPKey::fastMode), 1);
    EXPECT_FALSE(engine::Prefs::GetString(PPKey::playerData).empty());
    engine::Prefs::Close();

    const std::string file = dir.Write("plain-file", "x");
    const ToolRun refused = Tool("autoplay --runs 1 --hero 0 --difficulty 0 --seed 3 --store " + file + "/sub");
    EXPECT_EQ(refused.status >> 8, 2);
    EXPECT_EQ(refused.out, "");
}

// A career plays its runs on one player's progress: the same seed gives the same career, the money of each
// run is spent through the hero menu, and no finished run is left stored to be continued.
TEST(AutoplayCommandTest, ACareerSpendsBetweenRunsAndReplaysBySeed) {
    TempFolder dir;
    const ToolRun first = Tool("autoplay --career 7 --seed 5 --store " + dir.path());
    const ToolRun again = Tool("autoplay --career 7 --seed 5");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out.find("run   7: hero 0"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("(level 1 Warden"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("level 4 after run:"), std::string::npos);
    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::mapData));
    EXPECT_TRUE(std::regex_search(engine::Prefs::GetString(PPKey::playerData), std::regex("\"level\":[1-4]")));
    engine::Prefs::Close();
    EXPECT_EQ(Tool("autoplay --career 0").status >> 8, 2);
}

// A hand-edited player document the game would set aside is set aside by a career too, before any choice
// is made from it (a level near the int32 limit overflowed the bot's choice of hero).
TEST(AutoplayCommandTest, ACareerSetsAsideAHandEditedPlayerTheGameWouldRefuse) {
    TempFolder dir;
    ASSERT_TRUE(engine::Prefs::Open(dir.path()));
    PlayerData player;
    player.money = 0.5f;
    player.heroDatas.emplace_back(2);
    for (HeroData& hero : player.heroDatas)
        hero.level = 2147483647;
    engine::Prefs::SetString(PPKey::playerData, RecordWriter::ToText(player));
    engine::Prefs::Close();
    const ToolRun run = Tool("autoplay --career 1 --seed 5 --store " + dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("run   1: hero 0 level 0 "), std::string::npos) << run.out;
}

TEST(AutoplayCommandTest, RejectsBadOptions) {
    for (const char* args : {"autoplay", "autoplay --runs 0 --hero 0 --difficulty 0 --seed 1",
                             "autoplay --runs 2 --hero 0 --difficulty 3 --seed 1",
                             "autoplay --runs 2 --hero 0 --difficulty 0 --seed 1 --level 5",
                             "autoplay --runs 2 --hero 0 --difficulty 0 --seed 1 --level x",
                             "autoplay --runs 2 --hero x --difficulty 0 --seed 1",
                             "autoplay --runs 2 --hero 0 --difficulty 0 --seed 1 --policy bold",
                             "autoplay --career 2 --policy bold"}) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status >> 8, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}
