#include "cloud/ReplayWire.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An answer the service takes, to be spoiled one field at a time.
const std::string goodAnswer =
    R"({"ok":true,"error":"","seed":-5,"hero":2,"difficulty":1,"floor":51,"won":true,"souls":[[3,2],[0,1]],)"
    R"("scores":[[0,900],[46,895],[105,600]]})";

TEST(ReplayWireTest, TheServiceTakesOnlyAnswersOfTheRightShape) {
    const cloud::VerifyLimits limits{.scoreMinutes = 1440};
    const std::optional<cloud::ReplayedRun> good = cloud::ReplayWire::ReadAnswer(goodAnswer, limits);
    ASSERT_TRUE(good && good->ok);
    EXPECT_EQ(good->scoreAfter(0), 900);
    EXPECT_EQ(good->scoreAfter(45), 900);
    EXPECT_EQ(good->scoreAfter(46), 895);
    EXPECT_EQ(good->scoreAfter(100000), 600);
    EXPECT_TRUE(cloud::ReplayWire::ReadAnswer(R"({"ok":false,"error":"the record is damaged"})", limits));
    const struct {
        const char* what;
        std::string answer;
    } cases[] = {
        {"not JSON", "{\"ok\":true,"},
        {"not an object", "[true]"},
        {"ok not a flag", R"({"ok":1,"error":""})"},
        {"no error", R"({"ok":false})"},
        {"an error past its length", R"({"ok":false,"error":")" + std::string(3000, 'x') + "\"}"},
        {"no seed",
         R"({"ok":true,"error":"","hero":2,"difficulty":1,"floor":5,"won":false,"souls":[],"scores":[[0,1]]})"},
        {"a hero below 0",
         R"({"ok":true,"error":"","seed":1,"hero":-1,"difficulty":1,"floor":5,"won":false,"souls":[],"scores":[[0,1]]})"},
        {"a floor past 32 bits",
         R"({"ok":true,"error":"","seed":1,"hero":1,"difficulty":1,"floor":4294967296,"won":false,"souls":[],"scores":[[0,1]]})"},
        {"a soul not a pair",
         R"({"ok":true,"error":"","seed":1,"hero":1,"difficulty":1,"floor":5,"won":false,"souls":[[1]],"scores":[[0,1]]})"},
        {"a soul's amount not whole",
         R"({"ok":true,"error":"","seed":1,"hero":1,"difficulty":1,"floor":5,"won":false,"souls":[[1,2.5]],"scores":[[0,1]]})"},
        {"no scores",
         R"({"ok":true,"error":"","seed":1,"hero":1,"difficulty":1,"floor":5,"won":false,"souls":[],"scores":[]})"},
        {"scores not from minute 0",
         R"({"ok":true,"error":"","seed":1,"hero":1,"difficulty":1,"floor":5,"won":false,"souls":[],"scores":[[1,5]]})"},
        {"minutes going back",
         R"({"ok":true,"error":"","seed":1,"hero":1,"difficulty":1,"floor":5,"won":false,"souls":[],"scores":[[0,5],[9,4],[9,3]]})"},
        {"a minute past the limits",
         R"({"ok":true,"error":"","seed":1,"hero":1,"difficulty":1,"floor":5,"won":false,"souls":[],"scores":[[0,5],[1441,4]]})"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(cloud::ReplayWire::ReadAnswer(c.answer, limits)) << c.what;
}

TEST(ReplayWireTest, TheWorkerTakesOnlyRequestsOfTheRightShape) {
    const std::string record("\0run\xff", 5);
    const std::optional<cloud::ReplayRequest> request = cloud::ReplayWire::ReadRequest(
        cloud::ReplayWire::Request(record, {.maxCommands = 7, .maxSeconds = 1.5}));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->record, record);
    EXPECT_EQ(request->limits.maxCommands, 7);
    EXPECT_EQ(request->limits.maxSeconds, 1.5);
    EXPECT_EQ(request->limits.scoreMinutes, 24 * 60);
    for (const char* bad : {
             R"({"maxCommands":7,"maxMilliseconds":1500,"scoreMinutes":10,"record":"not base64!"})",
             R"({"maxCommands":-7,"maxMilliseconds":1500,"scoreMinutes":10,"record":""})",
             R"({"maxCommands":7,"maxMilliseconds":1500,"scoreMinutes":10})",
             R"({"maxCommands":7,"maxMilliseconds":"1500","scoreMinutes":10,"record":""})",
             R"({"maxCommands":7,"maxMilliseconds":1500,"scoreMinutes":99999999999,"record":""})",
             "7",
         })
        EXPECT_FALSE(cloud::ReplayWire::ReadRequest(bad)) << bad;
}

} // namespace
