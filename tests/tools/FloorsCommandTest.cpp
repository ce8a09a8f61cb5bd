/*
 * Runs the floors command on small game data and reads its output as one JSON document per line.
 * The fixture writes the data file and points XDG_DATA_HOME into its temporary folder, and the
 * command inherits that setting. The tests rest on floors being a function of the seed, the level
 * and the count of random draws so far, which is what lets a run be repeated or continued.
 */
#include "ToolRun.h"
#include "core/RecordWriter.h"
#include "map/FloorFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// The small hand-made game data in a temporary folder, which also stands in as the stored-settings home.
class FloorsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("floors-tool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "config.json") << RecordWriter::ToText(floortest::SmallConfig());
        // The old value is copied into a string before setenv, since the pointer from getenv may
        // not outlive a change of the environment.
        const char* old = std::getenv("XDG_DATA_HOME");
        oldHome = old ? old : "";
        // Tells an unset variable from an empty one, as oldHome is "" for both and TearDown must
        // restore each in its own way.
        hadHome = old != nullptr;
        // Only names the folder without making it, so that a test can tell from its existence
        // whether the command wrote there.
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    void TearDown() override {
        if (hadHome)
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(dir);
    }
    ToolRun Floors(const std::string& options) const {
        return Tool("floors --config " + (dir / "config.json").string() + " " + options);
    }
    // Parsing throws on a line that is not JSON, so stray text in the output fails the test.
    static std::vector<nlohmann::json> Lines(const std::string& out) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::filesystem::path dir;
    std::string oldHome;
    bool hadHome = false;
};

} // namespace

TEST_F(FloorsCommandTest, PrintsEachFloorOfTheRunOnItsOwnLine) {
    const ToolRun run = Floors("--seed 1766459000123 --rnd 0 --level 8 --count 3");
    ASSERT_EQ(run.status, 0);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    // The draw count runs on from floor to floor. Starting at 0 also demands that the first floor
    // draws at least once.
    int previousDraws = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& floor = lines[i];
        EXPECT_EQ(floor["level"], 8 + static_cast<int>(i));
        EXPECT_GT(floor["rndTimes"].get<int>(), previousDraws);
        previousDraws = floor["rndTimes"];
        EXPECT_GE(floor["enemies"].size(), 4u);
        bool exit = false;
        // The exit is the building of type 4, and it must stand at the fixed place (16, 6) on each
        // floor.
        for (const auto& b : floor["buildings"]) exit = exit || (b["type"] == 4 && b["x"] == 16 && b["y"] == 6);
        EXPECT_TRUE(exit);
    }
    // Bosses are the records 3, 7, 11, ... of the small game data: only floor 10 (level 9) has one.
    auto bosses = [](const nlohmann::json& floor) {
        int n = 0;
        // Ids 3, 7 and 11 leave 3 when divided by 4, so the comparison adds 1 for a boss and 0 for
        // another enemy.
        for (const auto& e : floor["enemies"]) n += e["id"].get<int>() % 4 == 3;
        return n;
    };
    EXPECT_EQ(bosses(lines[0]), 0);
    EXPECT_EQ(bosses(lines[1]), 1);
    EXPECT_EQ(bosses(lines[2]), 0);
    EXPECT_EQ(run.out, Floors("--seed 1766459000123 --rnd 0 --level 8 --count 3").out) << "same seed, same floors";
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "no stored setting is written";
}

TEST_F(FloorsCommandTest, ARunContinuedFromItsSavedCountPrintsTheSameFloor) {
    const auto run = Lines(Floors("--seed 7 --rnd 0 --level 0 --count 2").out);
    ASSERT_EQ(run.size(), 2u);
    // The count printed with floor 0 is the state in which floor 1 begins. Passing it as --rnd
    // with --level 1 must give the second floor of the unbroken run, down to its own draw count.
    const int atEntrance = run[0]["rndTimes"];
    const auto continued = Lines(Floors("--seed 7 --rnd " + std::to_string(atEntrance) + " --level 1 --count 1").out);
    ASSERT_EQ(continued.size(), 1u);
    EXPECT_EQ(continued[0], run[1]);
}

TEST_F(FloorsCommandTest, RefusesMissingOrBadOptions) {
    // In turn: no count, a seed that is not a number, a negative draw count, and a count of zero
    // floors.
    for (const char* options : {"--seed 1 --rnd 0 --level 0", "--seed x --rnd 0 --level 0 --count 1",
                                "--seed 1 --rnd -1 --level 0 --count 1", "--seed 1 --rnd 0 --level 0 --count 0"}) {
        const ToolRun run = Floors(options);
        EXPECT_NE(run.status, 0) << options;
        EXPECT_TRUE(run.out.empty()) << options;
    }
    EXPECT_NE(Tool("floors --config /nonexistent/gamedata.json --seed 1 --rnd 0 --level 0 --count 1").status, 0);
}
