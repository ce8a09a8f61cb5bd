/*
 * Checks the numbers printed by the rand command, first against fixed text and then against
 * SeedRandom itself. Bad options must fail without printing a number.
 */
#include "ToolRun.h"
#include "map/SeedRandom.h"

#include <gtest/gtest.h>

#include <string>

TEST(RandCommandTest, PrintsTheGeneratorsNumbers) {
    const ToolRun run = Tool("rand --seed 0 --count 3");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0.21132116\n0.7094222\n0.5467721\n");
}

TEST(RandCommandTest, SkipContinuesTheSequence) {
    const ToolRun run = Tool("rand --seed 1766459000123 --skip 100000 --count 4");
    EXPECT_EQ(run.status, 0);
    // The second argument starts the generator 100000 draws in, matching --skip, so both sides go
    // on from the same point.
    SeedRandom check(1766459000123, 100000);
    size_t start = 0;
    // Every printed line reads back to exactly the drawn float.
    for (int i = 0; i < 4; ++i) {
        const size_t end = run.out.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        // Exact equality is meant here: a line printed with too few digits would read back as a
        // neighbouring float.
        EXPECT_EQ(std::stof(run.out.substr(start, end - start)), check.Rand());
        start = end + 1;
    }
    // After four lines start must be at the very end, so a fifth line or trailing text fails.
    EXPECT_EQ(start, run.out.size());
}

TEST(RandCommandTest, RejectsBadOptions) {
    // The large skip does not fit in 32 bits, and it must be refused rather than cut down to
    // another number.
    for (const char* args : {"rand", "rand --seed x", "rand --seed 1 --skip -1", "rand --seed 1 --count -2",
                             "rand --seed 1 --skip 99999999999", "rand --seed 1 stray"}) {
        const ToolRun run = Tool(args);
        EXPECT_NE(run.status, 0) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}
