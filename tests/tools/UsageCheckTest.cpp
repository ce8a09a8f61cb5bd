/*
 * Runs the built tool through the shell with rows of arguments and checks the exit status and the
 * captured text: one table of command lines that must be refused, one list that must succeed.
 */
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

// Every command refuses an option it does not know, or one without its value, with its usage line and
// exit status 2, before doing anything.
TEST(UsageCheckTest, UnknownOptionsAndMissingValuesAreRefusedWithTheUsageLine) {
    const struct {
        const char* args;
        const char* command;
        // A piece of the expected message, matched anywhere in the output, so the words around it
        // may change freely.
        const char* problem;
    } cases[] = {
        {"autoplay --runs 1 --hero 0 --difficulty 0 --seed 1 --bogus 3", "autoplay", "unknown option --bogus"},
        {"autoplay --runs 1 --hero 0 --difficulty 0 --seed", "autoplay", "--seed needs a value"},
        {"autoplay --career --seed 1", "autoplay", "--career needs a value"},
        {"rand --seed 1 --skp 2", "rand", "unknown option --skp"},
        {"rand --seed 1 --count", "rand", "--count needs a value"},
        {"floors --config x --seed 1 --rnd 0 --level 0 --count 1 --all", "floors", "unknown option --all"},
        {"affix --id --value 2", "affix", "--id needs a value"},
        {"validate --strict", "validate", "unknown option --strict"},
        {"validate --content", "validate", "--content needs a value"},
        {"filter --mask", "filter", "--mask needs a value"},
        {"filter --wrds a hello", "filter", "unknown option --wrds"},
        {"contact-sheet out.png --colums 4", "contact-sheet", "unknown option --colums"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Standard error is folded into standard output, so a message is found whichever stream it
        // was written to.
        const ToolRun run = RunCommand(std::string(SOULSTAIR_TOOL) + " " + c.args + " 2>&1");
        // The status is a raw wait status: its exit code means something only after a normal exit,
        // not after a signal.
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 2);
        EXPECT_NE(run.out.find(c.problem), std::string::npos) << run.out;
        // The space after the command name keeps a longer name with the same beginning from
        // matching.
        EXPECT_NE(run.out.find(std::string("usage: soulstair-tool ") + c.command + " "), std::string::npos)
            << run.out;
    }
}

// What the usage lines allow still runs: flags without values, values that look like words.
TEST(UsageCheckTest, OptionsTheUsageLineNamesStillRun) {
    // The quotes stop the shell from expanding the star into file names.
    for (const char* args : {"rand --seed 5 --count 2", "filter --mask '*' -- --hello", "validate"}) {
        SCOPED_TRACE(args);
        const ToolRun run = RunCommand(std::string(SOULSTAIR_TOOL) + " " + args + " 2>&1");
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.out;
    }
}
