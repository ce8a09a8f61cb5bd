/*
 * Checks which log lines reach the sink and which reach stderr, by installing a lambda that copies
 * lines into a local vector. The sink, quiet flag and threshold are static state shared by the
 * whole process, so a test that changes one puts it back before it ends.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

TEST(LogTest, WarnOnceLogsTheFirstTimeForEachKey) {
    std::vector<std::pair<Log::Level, std::string>> lines;
    Log::SetQuiet(true);
    Log::SetSink([&](Log::Level level, const std::string& line) { lines.emplace_back(level, line); });
    // A key already used elsewhere in the process would make the first WarnOnce return false.
    Log::ResetOnce();
    EXPECT_TRUE(Log::WarnOnce("a", "first a"));
    EXPECT_FALSE(Log::WarnOnce("a", "second a"));
    EXPECT_TRUE(Log::WarnOnce("b", "first b"));
    Log::Error("bad");
    Log::ResetOnce();
    EXPECT_TRUE(Log::WarnOnce("a", "a again"));
    // The lambda refers to the local vector, so it must be detached before that vector goes out of
    // scope.
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    const std::vector<std::pair<Log::Level, std::string>> expected = {{Log::Level::Warn, "first a"},
                                                                      {Log::Level::Warn, "first b"},
                                                                      {Log::Level::Error, "bad"},
                                                                      {Log::Level::Warn, "a again"}};
    EXPECT_EQ(lines, expected);
}

} // namespace

// Below the threshold a line stays off stderr but still reaches the sink; at and above it, both.
TEST(LogTest, TheThresholdKeepsLesserLinesOffStderrOnly) {
    std::vector<std::string> sunk;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& m) { sunk.push_back(m); });
    engine::Log::SetThreshold(engine::Log::Level::Warn);
    testing::internal::CaptureStderr();
    engine::Log::Info("music: one");
    // Warn equals the threshold, which is the "at" case.
    engine::Log::Warn("low on room");
    const std::string written = testing::internal::GetCapturedStderr();
    engine::Log::SetThreshold(engine::Log::Level::Info);
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(written, "[warn] low on room\n");
    EXPECT_EQ(sunk, (std::vector<std::string>{"music: one", "low on room"}));
}
