/*
 * Checks how the game talks to its cloud functions, with a fake transport in place of the network.
 * A call puts its request into transport->sent at once; the test then answers or fails it by its
 * index there, and Frame() delivers the outcome to the callback and to the reminder board. That
 * order matters, as nothing is heard before the frame. Later tests go through the code built on
 * the caller, such as reward codes and the start of a run, and one feeds answer texts straight to
 * the parser.
 */
#include "OnlineFixture.h"
#include "core/PPKey.h"
#include "map/MapManager.h"
#include "engine/Prefs.h"
#include "online/CloudAnswer.h"
#include "online/DailyData.h"
#include "online/RankData.h"
#include "online/RewardCode.h"
#include "online/RewardResult.h"
#include "progression/PlayerDataManager.h"

#include <gtest/gtest.h>

namespace {

using Param = CloudFunctionCaller::Param;

// Records what a callback was given; the call count tells a callback that never ran from one that
// reported failure. The callback holds a pointer to this object, so it must stay in place until
// the last request using it has been answered.
struct Heard {
    int calls = 0;
    bool success = false;
    std::string result;
    CloudFunctionCaller::CloudCallback Callback() {
        return [this](bool ok, const std::string& body) {
            ++calls;
            success = ok;
            result = body;
        };
    }
};

class CloudFunctionCallerTest : public OnlineTest {};

// Bodies are compared as text, so key order and escaping count too: the keys must leave in the
// order they were set, with id before score and heroId after nickname.
TEST_F(CloudFunctionCallerTest, EachFunctionPostsItsBodyByteForByteToTheBaseAddressAndItsName) {
    Param rank = Param::object();
    rank["heroId"] = 2;
    Param score = Param::object();
    score["id"] = "3f1c";
    score["score"] = 12345;
    score["nickname"] = "Ann \"the\" Bold";
    score["heroId"] = 1;
    // Each pair is an id and an amount, so {4, 2} must go out as {"id":4,"amount":2}.
    score["souls"] = CloudFunctionCaller::Souls({{4, 2}, {17, 1}});
    Param code = Param::object();
    code["id"] = "SPRING-500";

    cloud->GetNetTimeAsync({});
    cloud->GetRankList({}, rank);
    cloud->CallFunc("SetScore", nullptr, score);
    cloud->CallFunc("RedeemRewards", nullptr, code);
    // Without a parameter the body is still an empty JSON object, not empty text.
    cloud->CallFunc("CompletionOfCollection", nullptr);
    const struct {
        const char* url;
        const char* body;
    } expected[] = {
        {"http://127.0.0.1:9/GetTime", "{}"},
        {"http://127.0.0.1:9/node-app", R"({"heroId":2})"},
        {"http://127.0.0.1:9/SetScore",
         R"({"id":"3f1c","score":12345,"nickname":"Ann \"the\" Bold","heroId":1,"souls":[{"id":4,"amount":2},{"id":17,"amount":1}]})"},
        {"http://127.0.0.1:9/RedeemRewards", R"({"id":"SPRING-500"})"},
        {"http://127.0.0.1:9/CompletionOfCollection", "{}"},
    };
    // All five requests are outstanding together and no frame has run, so sending waits neither
    // for a frame nor for an earlier answer. The count is asserted because the loop below indexes
    // by it.
    ASSERT_EQ(transport->sent.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const engine::HttpRequest& r = transport->sent[i].request;
        EXPECT_EQ(r.url, expected[i].url);
        EXPECT_EQ(r.body, expected[i].body);
        ASSERT_EQ(r.headers.size(), 1u);
        EXPECT_EQ(r.headers[0].first, "Content-Type");
        EXPECT_EQ(r.headers[0].second, "application/json");
        EXPECT_EQ(r.timeoutSeconds, CloudFunctionCaller::timeoutSeconds);
    }
}

// B is answered before A, so a caller that matched answers to callbacks by sending order would
// wake the wrong one.
TEST_F(CloudFunctionCallerTest, AnswersComeOnALaterFrameInTheOrderTheyArriveEachToItsOwnCallback) {
    Heard first, second;
    cloud->CallFunc("A", first.Callback());
    cloud->CallFunc("B", second.Callback());
    transport->Answer(1, 200, R"({"b":1})");
    EXPECT_EQ(second.calls, 0) << "callbacks run on the main thread during a frame";
    Frame();
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.success);
    EXPECT_EQ(second.result, R"({"b":1})");
    EXPECT_EQ(first.calls, 0);
    // A body that is not JSON still counts as a success and arrives unchanged; reading it is left
    // to whoever asked.
    transport->Answer(0, 200, "plain");
    Frame();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.result, "plain");
    EXPECT_EQ(Reminder(), "");
}

// The reminder depends on the kind of failure: no connection, a server error such as 500, or a
// refusal such as 403. A redirect is not followed but counts as a refusal.
TEST_F(CloudFunctionCallerTest, AFailureShowsTheErrorReminderWithOrWithoutACallback) {
    const struct {
        const char* name;
        std::function<void(FakeTransport&)> fail;
        const char* reminder;
    } cases[] = {
        {"no connection", [](FakeTransport& t) { t.Fail(0, "Could not connect to server"); },
         "No connection to the game's service: the game goes on offline. Connect to send scores and redeem codes."},
        {"error status", [](FakeTransport& t) { t.Answer(0, 500, "{}"); },
         "The game's service is not answering right now. Try again in a few minutes."},
        {"refusal", [](FakeTransport& t) { t.Answer(0, 403, "{}"); },
         "The game's service refused this request. Update the game, or try again later."},
        {"redirect", [](FakeTransport& t) { t.Answer(0, 302, ""); },
         "The game's service refused this request. Update the game, or try again later."},
    };
    for (const auto& c : cases)
        for (const bool withCallback : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withCallback ? " with a callback" : " without"));
            transport->FailAll();
            // The fail functions above use index 0, so the list must be empty before each pass.
            transport->sent.clear();
            ui->remindBoardPool = GameObjPool();
            // A kind of failure already told stays quiet. Each case runs twice, and refusal and
            // redirect share a text, so without this reset the later passes would find no
            // reminder.
            NetworkReminder::Reset();
            Heard heard;
            // Filled beforehand so that the empty result checked below proves the callback was
            // handed an empty body, even where the failed answer carried "{}".
            heard.result = "untouched";
            cloud->CallFunc("SetScore", withCallback ? heard.Callback() : nullptr);
            c.fail(*transport);
            Frame();
            EXPECT_EQ(Reminder(), c.reminder);
            EXPECT_EQ(heard.calls, withCallback ? 1 : 0);
            EXPECT_FALSE(heard.success);
            if (withCallback) {
                EXPECT_EQ(heard.result, "");
            }
        }
}

// https may go to any host, plain http only to the loopback host, judged by the real host: a name
// that merely begins with the loopback address, or has it before an @, is refused. The function
// name is appended directly, so the address must end in a slash; a base ending in /fn would turn
// GetTime into /fnGetTime.
TEST_F(CloudFunctionCallerTest, OnlyHttpsOrThisComputerIsSpokenTo) {
    const struct {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://cloud.example.com/fn/", true},
        {"HTTPS://cloud.example.com:8443/", true},
        {"http://127.0.0.1:47800/", true},
        {"http://127.4.5.6/", true},
        {"http://localhost:80/", true},
        {"http://[::1]:47800/", true},
        {"http://cloud.example.com/", false},
        {"http://192.168.1.5:47800/", false},
        {"http://127.0.0.1.evil.com/", false},
        {"http://127.0.0.1@evil.com/", false},
        {"https://evil.com/?next=", false},
        {"ftp://127.0.0.1/", false},
        {"http://127.0.0.1:port/", false},
        {"127.0.0.1:47800/", false},
        {"https://cloud.example.org", false},
        {"https://cloud.example.org/fn", false},
        {"http://127.0.0.1:47800", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CloudFunctionCaller::SafeFunctionUrl(c.url), c.safe) << c.url;

    // A refused address sends nothing; the caller hears of it on the next frame.
    cloud->SetFunctionUrl("http://cloud.example.com/");
    Heard heard;
    cloud->GetNetTimeAsync(heard.Callback());
    EXPECT_TRUE(transport->sent.empty());
    // Even a refusal decided on the spot is not reported inside the call, so a caller can rely on
    // its callback coming later.
    EXPECT_EQ(heard.calls, 0);
    Frame();
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FALSE(heard.success);
    EXPECT_EQ(Reminder(), NetworkReminder::Text(NetworkReminder::offline));
}

// A run's clock asks with its seed; the day's challenge asks with the player's id and reads as a plain
// record, or as nothing, quietly, when the service could not give one (the window says so).
TEST_F(CloudFunctionCallerTest, TheRunsClockSendsItsSeedAndTheDailyAnswerReadsAsARecordOrNothing) {
    // GetDaily takes the player's id from this key, so it is stored before the first request.
    engine::Prefs::SetString(PPKey::gamerID, "player-1");
    // The seed does not fit in 32 bits, so this also shows that it is sent at full width.
    cloud->GetRunStartTime(1766459000123, {});
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].request.url, "http://127.0.0.1:9/GetTime");
    EXPECT_EQ(transport->sent[0].request.body, R"({"seed":1766459000123})");

    std::vector<std::optional<DailyData>> heard;
    const struct {
        int status;
        const char* body;
        bool read;
    } answers[] = {
        {200, R"({"date":"2027-01-02","seed":8123,"hero":2,"difficulty":1,"attempted":false,"token":"d1.x"})", true},
        {200, R"({"date":"2027-01-02","seed":8123,"hero":2,"difficulty":1,"attempted":true})", true},
        {503, R"({"error":"the daily challenge is not served here"})", false},
        {200, "<html>a proxy's page</html>", false},
    };
    for (const auto& a : answers) {
        cloud->GetDaily([&heard](std::optional<DailyData> day) { heard.push_back(std::move(day)); });
        EXPECT_EQ(transport->sent.back().request.url, "http://127.0.0.1:9/GetDaily");
        EXPECT_EQ(transport->sent.back().request.body, R"({"id":"player-1"})");
        // The clock request stays unanswered at index 0 and the list keeps growing, so the newest
        // request is the last one.
        transport->Answer(transport->sent.size() - 1, a.status, a.body);
        Frame();
        // The row's index plus one is the number of answers so far: after the third row, 2 + 1 =
        // 3. Each request must therefore call back exactly once, also when nothing could be read.
        ASSERT_EQ(heard.size(), static_cast<size_t>(&a - answers + 1));
        EXPECT_EQ(heard.back().has_value(), a.read) << a.body;
    }
    EXPECT_EQ(heard[0]->date, "2027-01-02");
    EXPECT_EQ(heard[0]->seed, 8123);
    EXPECT_EQ(heard[0]->hero, 2);
    EXPECT_EQ(heard[0]->difficulty, 1);
    EXPECT_EQ(heard[0]->token, "d1.x");
    EXPECT_FALSE(heard[0]->attempted);
    EXPECT_TRUE(heard[1]->attempted);
    // The second answer has no token, which reads as empty text and does not spoil the record.
    EXPECT_EQ(heard[1]->token, "");
    EXPECT_EQ(Reminder(), "") << "the daily window says what an unanswered daily means";
}

// The player hears of a failing service once, in the player's words, not once per request: another
// failure of the same kind says nothing until a request has gone through; the raw reason is only logged.
// Opening the leaderboard offline says so each time.
TEST_F(CloudFunctionCallerTest, AFailingServiceIsSaidOnceInThePlayersWords) {
    // Clears away earlier boards, fails one request and returns the reminder it caused; empty text
    // means that the player was told nothing new.
    const auto failOnce = [&](const char* function) {
        ui->remindBoardPool = GameObjPool();
        for (auto* board : engine::Scene::Current().FindObjectsOfType<RemindBoard>())
            board->gameObject->SetActive(false);
        cloud->CallFunc(function, nullptr);
        transport->Fail(transport->sent.size() - 1, "Could not connect to http://127.0.0.1:9/GetTime");
        Frame();
        return Reminder();
    };
    EXPECT_EQ(failOnce("GetTime"), NetworkReminder::Text(NetworkReminder::offline));
    EXPECT_EQ(failOnce("SetScore"), "");
    EXPECT_EQ(failOnce("node-app"), NetworkReminder::Text(NetworkReminder::leaderboardOffline));
    EXPECT_EQ(failOnce("node-app"), NetworkReminder::Text(NetworkReminder::leaderboardOffline));
    // A request that goes through ends the silence, so the next failure of the same kind is told
    // again.
    cloud->CallFunc("GetTime", nullptr);
    transport->Answer(transport->sent.size() - 1, 200, R"({"time":1})");
    Frame();
    EXPECT_EQ(failOnce("GetTime"), NetworkReminder::Text(NetworkReminder::offline));
    EXPECT_EQ(failOnce("GetTime").find("127.0.0.1"), std::string::npos);
}

// A caller added while the setting is in force reports that address; one added after Reset reports
// the shipped default. Reset also keeps the changed setting out of later tests.
TEST_F(CloudFunctionCallerTest, TheBaseAddressIsTheDeploymentSetting) {
    DeploymentSettings::Set("cloudFunctionUrl", "https://deployed.example.org/api/");
    auto* other = parts.game->gameObject->AddComponent<CloudFunctionCaller>();
    EXPECT_EQ(other->FunctionUrl(), "https://deployed.example.org/api/");
    DeploymentSettings::Reset();
    auto* shipped = parts.game->gameObject->AddComponent<CloudFunctionCaller>();
    EXPECT_EQ(shipped->FunctionUrl(), "http://127.0.0.1:47800/");
}

TEST_F(CloudFunctionCallerTest, AnswersAreReadByNameAndBadOnesReadAsZeroOrEmpty) {
    // The list holds four entries, and the bare 7 is dropped, so the entry with the huge score
    // ends up at index 2. Unknown names such as "extra" are ignored, and the order of keys does
    // not matter.
    const auto rank = CloudAnswer::Read<RankData>(
        R"({"extra":1,"data":[{"souls":[{"amount":3,"id":9}],"heroId":"2","nickname":"Mo","score":900,"id":"p1"},)"
        R"(7,{"score":"high","nickname":[5],"heroId":4,"souls":[{"id":"x","amount":1},"bad"]},)"
        R"({"score":3000000000}]})");
    ASSERT_EQ(rank.data.size(), 3u) << "a list entry that is not an object is skipped";
    EXPECT_EQ(rank.data[0].id, "p1");
    EXPECT_EQ(rank.data[0].score, 900);
    EXPECT_EQ(rank.data[0].nickname, "Mo");
    EXPECT_EQ(rank.data[0].heroId, "2");
    ASSERT_EQ(rank.data[0].souls.size(), 1u);
    EXPECT_EQ(rank.data[0].souls[0].id, 9);
    EXPECT_EQ(rank.data[0].souls[0].amount, 3);
    EXPECT_EQ(rank.data[1].score, 0);
    EXPECT_EQ(rank.data[1].nickname, "");
    EXPECT_EQ(rank.data[1].heroId, "4") << "a number where text is expected reads as its digits";
    ASSERT_EQ(rank.data[1].souls.size(), 1u);
    EXPECT_EQ(rank.data[1].souls[0].id, 0);
    EXPECT_EQ(rank.data[1].souls[0].amount, 1);
    // 3000000000 is above 2147483647, the largest 32-bit signed value, and must become 0 rather
    // than wrap to a negative score.
    EXPECT_EQ(rank.data[2].score, 0) << "out of range";

    for (const char* bad : {"", "not json", "[1,2]", "null", R"({"data":5})", R"({"data":{"a":1}})",
                            "{\"data\":[", "\xff\xfe"}) {
        EXPECT_TRUE(CloudAnswer::Read<RankData>(bad).data.empty()) << bad;
        // Code 0 is also what a rejected reward code gets, so an unreadable answer cannot pass for
        // a valid reward.
        EXPECT_EQ(CloudAnswer::Read<RewardResult>(bad).code, 0) << bad;
    }
    const auto reward = CloudAnswer::Read<RewardResult>(R"({"value":500,"code":1})");
    EXPECT_EQ(reward.code, 1);
    EXPECT_EQ(reward.value, 500);
    // The leniency goes one way: a number is accepted as text, but "500" in quotes is not accepted
    // as a number.
    EXPECT_EQ(CloudAnswer::Read<RewardResult>(R"({"code":1.5,"value":"500"})").value, 0);
}

TEST_F(CloudFunctionCallerTest, ARejectedRewardCodeSaysSoAndIsNotCollected) {
    PlayerDataManager::instance()->money(100);
    int done = 0;
    RewardCode::Redeem("WRONG", [&] { ++done; });
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].request.url, "http://127.0.0.1:9/RedeemRewards");
    const engine::json body = engine::json::parse(transport->sent[0].request.body);
    EXPECT_EQ(body["id"], "WRONG");
    EXPECT_EQ(body["playerId"], engine::Prefs::GetString(PPKey::gamerID));
    // 36 characters is the length of a UUID written with its hyphens; the test cannot know the
    // value itself, which is why the body is parsed and not compared as text.
    EXPECT_EQ(body["requestId"].get<std::string>().size(), 36u);
    transport->Answer(0, 200, R"({"code":0,"value":0})");
    Frame();
    // The completion callback runs for a rejected code too, so whatever waits on it is released.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Reminder(), texts->remind[9]);
    EXPECT_EQ(transport->sent.size(), 1u) << "no CompletionOfCollection";
    EXPECT_EQ(PlayerDataManager::instance()->money(), 100);
}

TEST_F(CloudFunctionCallerTest, AValidRewardCodePaysSaysSoAndIsCollectedWithTheSameBody) {
    PlayerDataManager::instance()->money(100);
    int done = 0;
    RewardCode::Redeem("SPRING", [&] { ++done; });
    transport->Answer(0, 200, R"({"code":1,"value":500})");
    Frame();
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(PlayerDataManager::instance()->money(), 600, 1);
    EXPECT_EQ(Reminder(), LanguageManager::FillNumber(texts->remind[20], 500));
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].request.url, "http://127.0.0.1:9/CompletionOfCollection");
    // The same body means the same requestId, which ties the collection to the redemption it
    // completes.
    EXPECT_EQ(transport->sent[1].request.body, transport->sent[0].request.body);

    // A failed redemption: the player is told it is pending, and the wait ends.
    RewardCode::Redeem("SPRING", [&] { ++done; });
    // Indexes 0 and 1 are the first redemption and its collection, so this second redemption is at
    // 2.
    transport->Fail(2, "timed out");
    Frame();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Reminder(), texts->keeping[0]);
    // The balance stays at 100 + 500 = 600: a redemption that failed pays nothing.
    EXPECT_NEAR(PlayerDataManager::instance()->money(), 600, 1);
}

TEST_F(CloudFunctionCallerTest, ANewRunInTheRealGameStoresTheServiceTime) {
    // With the old value gone, the time found at the end can only come from this run's answer.
    engine::Prefs::DeleteKey(PPKey::startTime);
    parts.game->map->StartNewGame(0, Difficulty::Normal);
    ASSERT_FALSE(transport->sent.empty());
    EXPECT_EQ(transport->sent[0].request.url, "http://127.0.0.1:9/GetTime");
    transport->Answer(0, 200, R"({"time":1766577600123})");
    Frame();
    // The time is kept as text with all its digits; it would not fit in a 32-bit integer.
    EXPECT_EQ(engine::Prefs::GetString(PPKey::startTime), "1766577600123");
}

} // namespace
