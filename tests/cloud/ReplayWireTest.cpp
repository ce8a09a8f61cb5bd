#include "cloud/ReplayWire.h"

#include "engine/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    for (const std::string& bad :
         std::vector<std::string>{"{\"ok\":true,", "[true]", R"({"ok":1,"error":""})", R"({"ok":false})",
                                  R"({"ok":false,"error":")" + std::string(3000, 'x') + "\"}"})
        EXPECT_FALSE(cloud::ReplayWire::ReadAnswer(bad, limits)) << bad;
    // The good answer with one field changed (null: left out).
    using engine::json;
    const struct {
        const char* key;
        json value;
    } spoilt[] = {
        {"seed", nullptr},
        {"hero", -1},
        {"floor", 4294967296LL},
        {"won", "yes"},
        {"souls", json::parse("[[1]]")},
        {"souls", json::parse("[[1,2.5]]")},
        {"scores", json::array()},
        {"scores", json::parse("[[1,5]]")},
        {"scores", json::parse("[[0,5],[9,4],[9,3]]")},
        {"scores", json::parse("[[0,5],[1441,4]]")},
    };
    for (const auto& c : spoilt) {
        json answer = json::parse(goodAnswer);
        if (c.value.is_null())
            answer.erase(c.key);
        else
            answer[c.key] = c.value;
        EXPECT_FALSE(cloud::ReplayWire::ReadAnswer(answer.dump(), limits)) << answer.dump();
    }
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
