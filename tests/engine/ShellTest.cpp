/*
 * Checks which addresses the shell agrees to open, and that without a backend it opens nothing and
 * a quit request returns normally.
 */
#include "RecordingShell.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

TEST(ShellTest, OpensOnlyWebAddresses) {
    engine::Log::SetQuiet(true);
    // Must exist before the first call, as its list captures what gets through: the three accepted
    // addresses and none of the seven refused.
    RecordingShell shell;
    for (const char* url :
         {"https://example.org/codes", "http://127.0.0.1:47800/store", "HTTPS://EXAMPLE.ORG"})
        EXPECT_TRUE(engine::Shell::OpenURL(url)) << url;
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "http://", "https://a b",
                            "ftp://x", "https://x\n--flag"})
        EXPECT_FALSE(engine::Shell::OpenURL(url)) << url;
    EXPECT_EQ(shell.opened.size(), 3u);
    engine::Log::SetQuiet(false);
}

TEST(ShellTest, WithoutABackendNothingOpensAndNothingQuits) {
    engine::Log::SetQuiet(true);
    EXPECT_FALSE(engine::Shell::OpenURL("https://example.org"));
    engine::Shell::Quit();
    engine::Log::SetQuiet(false);
}
