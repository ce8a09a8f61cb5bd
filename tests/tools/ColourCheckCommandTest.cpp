#include "ToolRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace {

// The shipped markings: every pair a player must tell apart is listed with its nearest distance, friend and
// foe among them, and none is too close (a pair close in colour differs by shape).
TEST(ColourCheckCommandTest, ListsEveryPairAndFindsNoneTooClose) {
    const ToolRun run = Tool("colour-check");
    EXPECT_EQ(run.status, 0) << run.out;
    for (const char* group : {"friend and foe:", "cell highlights:", "hit point bar:", "status counters:"})
        EXPECT_NE(("\n" + run.out).find(std::string("\n") + group), std::string::npos) << group;
    EXPECT_NE(run.out.find("friend (hero, summons) ~ foe (enemies): nearest"), std::string::npos);
    int listed = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) listed += line.rfind("  ", 0) == 0 && line.find(" ~ ") != std::string::npos;
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(run.out, summary, std::regex(R"((\d+) pairs under 4 visions: (\d+) closer than ΔE 20, 0 of them too close)")));
    EXPECT_EQ(std::stoi(summary[1]), listed);
    EXPECT_GT(std::stoi(summary[1]), 100);
    EXPECT_EQ(run.out.find("TOO CLOSE"), std::string::npos);
}

// A stricter distance counts more pairs as close in colour; all of them still differ by shape.
TEST(ColourCheckCommandTest, AStricterDistanceStillLeavesEveryClosePairToldApartByShape) {
    const ToolRun run = Tool("colour-check --distance 90");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("friend (hero, summons) ~ foe (enemies): nearest"), std::string::npos);
    EXPECT_NE(run.out.find("close in colour, told apart by shape: smooth ring / spiked ring"), std::string::npos);
}

} // namespace
