/*
 * Runs the filter command with words from the command line, from a file and from the shipped list,
 * and compares the masked lines. Refused arguments must give a failing status and an empty
 * standard output.
 */
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(FilterCommandTest, PrintsEachTextFiltered) {
    // The bar separates two words, and the quotes keep the shell from taking it as a pipe. Case
    // and spaces do not hide a word: "a b c" turns into five marks, its spaces included, while
    // dots do.
    const ToolRun run = Tool("filter --words 'abc|x' xAbCx 'a b c' a.b.c");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "*****\n*****\na.b.c\n");
    const ToolRun mask = Tool("filter --words abc --mask '#' zabcz");
    EXPECT_EQ(mask.out, "z###z\n");
}

TEST(FilterCommandTest, UsesTheShippedListOrAFile) {
    const ToolRun shipped = Tool("filter '你是傻逼' 'hello'");
    EXPECT_EQ(shipped.status, 0);
    EXPECT_EQ(shipped.out, "你是**\nhello\n");
    char path[] = "/tmp/soulstair-words-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Taken together "gob" and "lin" cover all six letters of "goblin". The line end must not
    // count as part of "lin", or the last three would stay.
    const std::string words = "gob|lin\n";
    ASSERT_EQ(write(fd, words.data(), words.size()), static_cast<ssize_t>(words.size()));
    close(fd);
    const ToolRun file = Tool(std::string("filter --words-file ") + path + " goblin");
    unlink(path);
    EXPECT_EQ(file.out, "******\n");
}

TEST(FilterCommandTest, RejectsBadArguments) {
    for (const char* args :
         {"filter", "filter --words abc", "filter --mask '' x", "filter --bogus x",
          "filter --words a --words-file /dev/null x", "filter --words-file /no/such/file x"}) {
        const ToolRun run = Tool(args);
        EXPECT_NE(run.status, 0) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}
