/*
 * Checks the cloud service from the outside: JSON bodies are posted to a running service over
 * loopback HTTP, and the status, the exact answer text and the stored counts are compared. The
 * shared class wraps the service's functions as helpers, and its tests run once per database kind,
 * each on an empty database. Codes have to be added directly through the store before a test can
 * redeem them. Separate classes set up allowed origins or a log sink before the service starts,
 * since it takes both from its start on. The upgrade tests instead build an older database by
 * hand, open it as a store and call the functions without HTTP.
 */
#include "cloud/CloudFixture.h"
#include "cloud/CloudFunctions.h"
#include "cloud/PostgresConnection.h"
#include "cloud/SqliteConnection.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <vector>

using engine::json;
using testing::HasSubstr;

namespace {

// The database is emptied for each test, so tests may reuse hero ids, player ids and code names
// freely. Within one test they share state: a second use of the same hero id adds to the same
// ranking.
class CloudServiceTest : public CloudServiceFixture {
  protected:
    // Sends no board, as older clients do, so the run lands on the ending board. `souls` is JSON
    // text and has to parse. The ASSERT leaves only this helper, so after a failed upload the test
    // itself still goes on.
    void Upload(const std::string& id, int score, const std::string& nickname, int heroId,
                const std::string& souls = "[]") {
        const json body = {{"id", id},
                           {"score", score},
                           {"nickname", nickname},
                           {"heroId", heroId},
                           {"souls", json::parse(souls)}};
        const Reply reply = Post("SetScore", body.dump());
        ASSERT_EQ(reply.status, 200) << reply.body;
    }
    // A run on the deepest-floor board: the floor it reached and its souls score.
    void UploadDeepest(const std::string& nickname, int heroId, int floor, int score) {
        // The player id is fixed to "p": tests tell these runs apart by nickname, and several runs
        // of one player must all stay on the board.
        const json body = {{"id", "p"},         {"score", score}, {"nickname", nickname}, {"heroId", heroId},
                           {"souls", json::array()}, {"board", "deepest"}, {"floor", floor}};
        const Reply reply = Post("SetScore", body.dump());
        ASSERT_EQ(reply.status, 200) << reply.body;
    }
    // The answer with its keys in the order sent.
    engine::ordered_json Ranking(int heroId, const char* board = nullptr) {
        // The key order is kept because tests compare `dump()` with literal text; plain `json`
        // would sort the keys and hide a changed order.
        json request = {{"heroId", heroId}};
        if (board) request["board"] = board;
        const Reply reply = Post("node-app", request.dump());
        EXPECT_EQ(reply.status, 200) << reply.body;
        // With exceptions off, an unreadable answer becomes a discarded value, so the comparison
        // in the test fails instead of the parser throwing.
        return engine::ordered_json::parse(reply.body, nullptr, false);
    }
    // Keeps the order of the answer, so an ElementsAre on the result checks the ranking order as
    // well as its members.
    std::vector<std::string> Nicknames(int heroId, const char* board = nullptr) {
        const engine::ordered_json ranking = Ranking(heroId, board);
        std::vector<std::string> names;
        for (const auto& e : ranking["data"])
            names.push_back(e["nickname"]);
        return names;
    }
    // Sends neither a request id nor a player id, so each call is a new try that can take another
    // use.
    json Redeem(const std::string& code) {
        const Reply reply = Post("RedeemRewards", json{{"id", code}}.dump());
        EXPECT_EQ(reply.status, 200) << reply.body;
        return json::parse(reply.body, nullptr, false);
    }
    // The money one redemption granted; -1 when it was not answered 200.
    int Granted(const json& body) const {
        // A used-up code is answered 200 with value 0, so -1 keeps a refused or failed request
        // apart from a redemption that granted nothing.
        const Reply reply = Post("RedeemRewards", body.dump());
        return reply.status == 200 ? json::parse(reply.body)["value"].get<int>() : -1;
    }
    // Reads the counts from the store, past HTTP. The name is compared exactly, so callers must
    // give it as stored, in capitals. An unknown name fails the test and yields an empty code
    // rather than stopping.
    cloud::RewardCode Code(const std::string& code) {
        const auto codes = service->store().Codes();
        for (const cloud::RewardCode& c : codes.value())
            if (c.code == code) return c;
        ADD_FAILURE() << "no code " << code;
        return {};
    }
    // Adds through the store itself; `uses` is how many redemptions may succeed before the code
    // answers 0.
    void AddCode(const std::string& code, int value, int uses) {
        std::string error;
        ASSERT_TRUE(service->store().AddCode(code, value, uses, error)) << error;
    }
};

TEST_P(CloudServiceTest, GetTimeAnswersTheClockInMillisecondsSince1970) {
    // The service runs in this process and reads the same clock, so its answer must lie between
    // two readings taken around the request. Equal values are allowed, as all three can fall in
    // one millisecond.
    const int64_t before = cloud::CloudFunctions::SystemTime();
    const Reply reply = Post("GetTime", "{}");
    const int64_t after = cloud::CloudFunctions::SystemTime();
    ASSERT_EQ(reply.status, 200);
    const json answer = json::parse(reply.body);
    ASSERT_TRUE(answer["time"].is_number_integer()) << reply.body;
    EXPECT_GE(answer["time"].get<int64_t>(), before);
    EXPECT_LE(answer["time"].get<int64_t>(), after);
}

TEST_P(CloudServiceTest, RankingIsTheHerosBestScoreFirstTiesByEarlierUpload) {
    // Scores 50, 70, 50 and 90 for hero 1: the two fifties tie, and p1 came before p3, so the
    // order must be p4, p2, p1, p3.
    Upload("p1", 50, "first fifty", 1, R"([{"id":3,"amount":2},{"id":0,"amount":1}])");
    Upload("p2", 70, "seventy", 1);
    Upload("p3", 50, "second fifty", 1);
    // This name must be stored and returned as plain text. Pasted into a statement, its quote
    // would end the string early and the rest would run as SQL.
    Upload("p4", 90, "x'); DROP TABLE scores;--", 1);
    Upload("p5", 1000, "other hero", 2);
    EXPECT_THAT(Nicknames(1),
                testing::ElementsAre("x'); DROP TABLE scores;--", "seventy", "first fifty", "second fifty"));
    // Index 2 is "first fifty", after 90 and 70. It is copied, not bound by reference, because the
    // answer it comes from is gone at the end of the statement.
    const engine::ordered_json third = Ranking(1)["data"][2];
    // Pins the whole row as clients receive it: the key order, the souls in the order uploaded,
    // and the hero id, which is uploaded as a number but returned as a string.
    EXPECT_EQ(
        third.dump(),
        R"({"id":"p1","score":50,"nickname":"first fifty","heroId":"1","souls":[{"id":3,"amount":2},{"id":0,"amount":1}],"verified":false})");
    EXPECT_THAT(Nicknames(2), testing::ElementsAre("other hero"));
    // A hero without runs gets an empty list, not an error.
    EXPECT_EQ(Ranking(7).dump(), R"({"data":[]})");
}

TEST_P(CloudServiceTest, DeepestBoardRanksByFloorThenScoreThenEarlierUploadBesideAnUnchangedEnding) {
    // The ending run has the highest score for hero 1, so it would show up if the two boards were
    // mixed.
    Upload("p", 900, "conqueror", 1);
    UploadDeepest("floor 9, 40", 1, 9, 40);
    // Floor 14 with 10 points must lead floor 9 with 60: the score counts only between runs that
    // reached the same floor.
    UploadDeepest("floor 14, 10", 1, 14, 10);
    UploadDeepest("floor 9, 60", 1, 9, 60);
    UploadDeepest("second floor 9, 60", 1, 9, 60);
    // Floor 30 would head hero 1's list if the board were not split by hero.
    UploadDeepest("other hero", 2, 30, 5);
    EXPECT_THAT(Nicknames(1, "deepest"),
                testing::ElementsAre("floor 14, 10", "floor 9, 60", "second floor 9, 60", "floor 9, 40"));
    // Rows of this board end with the floor; the ending rows checked below have no such key.
    EXPECT_EQ(Ranking(1, "deepest")["data"][0].dump(),
              R"({"id":"p","score":10,"nickname":"floor 14, 10","heroId":"1","souls":[],"verified":false,"floor":14})");
    // The ending board, asked for as older clients do, has only the run that conquered the stair.
    EXPECT_EQ(Ranking(1).dump(), Ranking(1, "ending").dump());
    EXPECT_THAT(Nicknames(1), testing::ElementsAre("conqueror"));
    EXPECT_EQ(Ranking(1)["data"][0].dump(),
              R"({"id":"p","score":900,"nickname":"conqueror","heroId":"1","souls":[],"verified":false})");
    EXPECT_THAT(Nicknames(2, "deepest"), testing::ElementsAre("other hero"));
}

TEST_P(CloudServiceTest, RankingKeepsEveryRunAndListsTheBestHundred) {
    // Scores 0 to 104 from one player id. The best hundred are 104 down to 5, so 0 to 4 drop out;
    // keeping one run per player would leave a single row.
    for (int i = 0; i < 105; ++i)
        Upload("same player", i, "run " + std::to_string(i), 4);
    const engine::ordered_json data = Ranking(4)["data"];
    ASSERT_EQ(data.size(), 100u);
    EXPECT_EQ(data.front()["score"], 104);
    EXPECT_EQ(data.back()["score"], 5);
}

TEST_P(CloudServiceTest, NicknamesAreCountedInCharactersNotBytes) {
    // The character takes three bytes in UTF-8, so 32 of them are 96 bytes. A limit of 32 bytes
    // would already refuse this name.
    std::string thirtyTwo;
    for (int i = 0; i < 32; ++i)
        thirtyTwo += "魂";
    Upload("p", 1, thirtyTwo, 0);
    EXPECT_THAT(Nicknames(0), testing::ElementsAre(thirtyTwo));
    // One character more, 33 in all, is past the limit.
    const json tooLong = {
        {"id", "p"}, {"score", 1}, {"nickname", thirtyTwo + "魂"}, {"heroId", 0}, {"souls", json::array()}};
    EXPECT_EQ(Post("SetScore", tooLong.dump()).status, 400);
}

TEST_P(CloudServiceTest, ACodeIsRedeemedWhileItHasUsesAndEachRedemptionCollectedOnce) {
    AddCode("TWICE", 300, 2);
    EXPECT_EQ(Redeem("TWICE").dump(), R"({"code":1,"value":300})");
    EXPECT_EQ(Redeem("TWICE").dump(), R"({"code":1,"value":300})");
    // Both uses are gone. Running out is an ordinary answer with status 200 and code 0, and an
    // unknown code gets the very same one.
    EXPECT_EQ(Redeem("TWICE").dump(), R"({"code":0,"value":0})");
    EXPECT_EQ(Redeem("NO-SUCH-CODE").dump(), R"({"code":0,"value":0})");
    // The two counts move together: each successful redemption takes one from the uses and adds
    // one to the redeemed.
    EXPECT_EQ(Code("TWICE").usesLeft, 0);
    EXPECT_EQ(Code("TWICE").redeemed, 2);

    // Three completions for two redemptions: the third finds nothing left to mark, yet is still
    // answered 200, so the count below stays at 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Post("CompletionOfCollection", R"({"id":"TWICE"})").status, 200);
    EXPECT_EQ(Post("CompletionOfCollection", R"({"id":"NO-SUCH-CODE"})").status, 200);
    EXPECT_EQ(Code("TWICE").collected, 2);
}

// Each of 64 concurrent completions marks its own redemption: none is lost to another marking the same row.
TEST_P(CloudServiceTest, SixtyFourConcurrentCollectionsMarkSixtyFourRedemptions) {
    // As many uses as completions, so every completion has a redemption of its own to mark.
    AddCode("MANY", 1, 64);
    // Redeemed one after another, so that the race below is among the completions alone.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(Redeem("MANY")["code"], 1);
    const std::vector<int> statuses =
        AllAtOnce(64, [&](int) { return Post("CompletionOfCollection", R"({"id":"MANY"})").status; });
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 64);
    // If two completions picked the same redemption, both would still answer 200 and the count
    // would end below 64. That is why the statuses alone are not enough.
    EXPECT_EQ(Code("MANY").collected, 64);
}

// A ranking already asked for (and kept) lists an upload to its board and hero at once, on both boards.
TEST_P(CloudServiceTest, ARankingAskedForBeforeAnUploadListsItRightAfter) {
    // Asking first matters: it lets the service keep the empty lists, which the uploads below must
    // then replace.
    EXPECT_THAT(Nicknames(3), testing::IsEmpty());
    EXPECT_THAT(Nicknames(3, "deepest"), testing::IsEmpty());
    Upload("p", 10, "ending run", 3);
    EXPECT_THAT(Nicknames(3), testing::ElementsAre("ending run"));
    // The upload went to the ending board, so the deepest board must still be empty.
    EXPECT_THAT(Nicknames(3, "deepest"), testing::IsEmpty());
    UploadDeepest("deep run", 3, 7, 10);
    EXPECT_THAT(Nicknames(3, "deepest"), testing::ElementsAre("deep run"));
    // By now the kept ending list holds a run. The better one must appear above it, not merely be
    // appended.
    Upload("q", 20, "better run", 3);
    EXPECT_THAT(Nicknames(3), testing::ElementsAre("better run", "ending run"));
}

// Codes are matched without regard to case: stored in capitals, redeemed and collected as typed.
TEST_P(CloudServiceTest, ACodeIsTheSameCodeInAnyCase) {
    // Added in mixed case but looked up in capitals: the lookup compares exactly, so finding the
    // code shows how it was stored.
    AddCode("Web-100", 100, 3);
    EXPECT_EQ(Code("WEB-100").usesLeft, 3);
    // Three spellings draw on the same three uses, so the fourth redemption below is refused.
    for (const char* typed : {"web-100", "WEB-100", "wEb-100"})
        EXPECT_EQ(Redeem(typed).dump(), R"({"code":1,"value":100})") << typed;
    EXPECT_EQ(Redeem("web-100").dump(), R"({"code":0,"value":0})");
    EXPECT_EQ(Post("CompletionOfCollection", R"({"id":"web-100"})").status, 200);
    EXPECT_EQ(Code("WEB-100").collected, 1);
    std::string error;
    // Adding a name that exists already fails, although the first time it was written in another
    // case.
    EXPECT_FALSE(service->store().AddCode("WEB-100", 5, 1, error));
}

TEST_P(CloudServiceTest, ACodeIsNeverRedeemedMoreOftenThanItsUsesUnder32ConcurrentTries) {
    // Two codes in one race: one with a single use, where a lone winner is expected, and one with
    // five, where the uses run out midway.
    AddCode("ONCE", 100, 1);
    AddCode("FIVE", 10, 5);
    const std::vector<int> granted = AllAtOnce(32, [&](int) {
        // Each thread has its own client, so the 32 tries do not queue behind one connection.
        httplib::Client client("127.0.0.1", service->port());
        int value = 0;
        for (const char* code : {"ONCE", "FIVE"}) {
            const auto res = client.Post("/RedeemRewards", json{{"id", code}}.dump(), "application/json");
            // A used-up code adds 0, and so does a failed exchange.
            if (res && res->status == 200) value += json::parse(res->body)["value"].get<int>();
        }
        return value;
    });
    // 100 once and 10 five times make 150. One redemption too many raises the sum, and a use taken
    // without its answer arriving lowers it.
    const int total = std::accumulate(granted.begin(), granted.end(), 0);
    EXPECT_EQ(total, 100 + 5 * 10);
    EXPECT_EQ(Code("ONCE").redeemed, 1);
    EXPECT_EQ(Code("FIVE").redeemed, 5);
    EXPECT_EQ(Code("FIVE").usesLeft, 0);
}

// A client that lost an answer asks again with the same request id: it gets the first answer and nothing
// changes a second time; a new id is a new try, and a body without one works as before.
TEST_P(CloudServiceTest, ARepeatedRequestIdGetsTheFirstAnswerAndChangesNothing) {
    AddCode("TWICE", 300, 2);
    // Returns the raw text, so a repeated answer is compared letter for letter with the first.
    const auto redeem = [&](const json& body) {
        const Reply reply = Post("RedeemRewards", body.dump());
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.body;
    };
    const json first = {{"id", "TWICE"}, {"requestId", "r-1"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(redeem(first), R"({"code":1,"value":300})");
    // Three sends with one id took one use: 2 became 1.
    EXPECT_EQ(Code("TWICE").usesLeft, 1);
    // A new id counts as a new try and takes the last use, which the refusal below needs.
    EXPECT_EQ(redeem({{"id", "TWICE"}, {"requestId", "r-2"}}), R"({"code":1,"value":300})");
    // A used-up code's refusal is kept too, and an id is per function.
    const json refused = {{"id", "TWICE"}, {"requestId", "r-3"}};
    EXPECT_EQ(redeem(refused), R"({"code":0,"value":0})");
    EXPECT_EQ(redeem(refused), R"({"code":0,"value":0})");
    // The two redemptions belong to r-1 and r-2; the refused r-3 added none.
    EXPECT_EQ(Code("TWICE").redeemed, 2);
    // A collection sent again marks nothing more.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Post("CompletionOfCollection", R"({"id":"TWICE","requestId":"r-1"})").status, 200);
    // Two redemptions were open and three sends marked one. The id r-1 had already served a
    // redemption and still worked here, because ids are kept apart by function.
    EXPECT_EQ(Code("TWICE").collected, 1);

    // The same id once more for a third function: three sends must leave one row named "n".
    const json upload = {{"id", "p"},       {"score", 7}, {"nickname", "n"}, {"heroId", 4},
                         {"souls", json::array()}, {"requestId", "r-1"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Post("SetScore", upload.dump()).status, 200);
    // Without a request id two equal uploads are two runs, and both are listed.
    Upload("p", 8, "old client", 4);
    Upload("p", 8, "old client", 4);
    EXPECT_THAT(Nicknames(4), testing::ElementsAre("old client", "old client", "n"));

    // A request id that is not a string and an empty player id are refused, not treated as absent.
    for (const char* body : {R"({"id":"TWICE","requestId":5})", R"({"id":"TWICE","playerId":""})"})
        EXPECT_EQ(Post("RedeemRewards", body).status, 400) << body;
}

// Twins of one request sent at the same moment (a retry overtaking its first try) take one use between them.
TEST_P(CloudServiceTest, ConcurrentTwinsOfOneRequestTakeOneUse) {
    // With 64 uses, all 16 twins could be paid separately, so the count of 1 below is due to the
    // shared id and not to the code running out.
    AddCode("MANY", 10, 64);
    const std::vector<int> granted =
        AllAtOnce(16, [&](int) { return Granted({{"id", "MANY"}, {"requestId", "twin"}}); });
    // Every twin hears of the 10, including those that took no use.
    EXPECT_THAT(granted, testing::Each(10));
    EXPECT_EQ(Code("MANY").redeemed, 1);
}

// With its player id a redemption is one per player and code, also when that player's tries race; other
// players and clients without an id are not held to it.
TEST_P(CloudServiceTest, APlayerRedeemsACodeOnce) {
    // Twenty uses are more than the test needs, so a refusal comes from the rule for one player
    // and not from an empty code.
    AddCode("SHARED", 50, 20);
    // No request id is sent, so these are eight separate tries. The sum of 50 means one was paid
    // and seven got 0; an error would count as -1 and show in the sum.
    const std::vector<int> granted =
        AllAtOnce(8, [&](int) { return Granted({{"id", "SHARED"}, {"playerId", "alice"}}); });
    EXPECT_EQ(std::accumulate(granted.begin(), granted.end(), 0), 50);
    // Without a player id the code still pays, though alice has used it.
    EXPECT_EQ(Redeem("SHARED").dump(), R"({"code":1,"value":50})");
    const auto playerTry = [&](const char* player) {
        return Post("RedeemRewards", json{{"id", "SHARED"}, {"playerId", player}}.dump()).body;
    };
    EXPECT_EQ(playerTry("bob"), R"({"code":1,"value":50})");
    EXPECT_EQ(playerTry("bob"), R"({"code":0,"value":0})");
    // A code the player could not get (none left) stays open to them once it is a code with uses.
    EXPECT_EQ(Post("RedeemRewards", json{{"id", "LATER"}, {"playerId", "carol"}}.dump()).body,
              R"({"code":0,"value":0})");
    // The code exists only from here on. Carol's earlier refusal must not count as her one
    // redemption.
    AddCode("LATER", 5, 1);
    EXPECT_EQ(Post("RedeemRewards", json{{"id", "LATER"}, {"playerId", "carol"}}.dump()).body,
              R"({"code":1,"value":5})");
    // One each for alice, the client without an id, and bob.
    EXPECT_EQ(Code("SHARED").redeemed, 3);
}

// Every class of bad input, with the status it gets; none of them may leave a row behind.
TEST_P(CloudServiceTest, BadInputIsRefusedWithItsStatusAndAnErrorText) {
    // The valid fields without braces and without souls, so that a case can append the one part it
    // spoils.
    const std::string good = R"("id":"p","score":5,"nickname":"n","heroId":1)";
    // One more than the 200 souls an upload may hold.
    const std::string souls201 = [] {
        json souls = json::array();
        for (int i = 0; i < 201; ++i)
            souls.push_back({{"id", 1}, {"amount", 1}});
        return souls.dump();
    }();
    // `error` is a part of the expected text, not all of it, so a case names what was refused
    // without fixing the full wording.
    struct Case {
        std::string function, body;
        int status;
        std::string error;
    } cases[] = {
        {"SetScore", "{" + good + R"(,"souls":[],"pad":")" + std::string(129 * 1024, 'x') + "\"}", 413,
         "128 KB"},
        {"Nope", "{}", 404, "no such function"},
        {"node-app/extra", R"({"heroId":1})", 404, "no such function"},
        {"GetTime", "{", 400, "not JSON"},
        {"GetTime", "", 400, "not JSON"},
        {"GetTime", "[]", 400, "JSON object"},
        {"node-app", "{}", 400, "heroId is missing"},
        {"node-app", R"({"heroId":"1"})", 400, "heroId must be a whole number"},
        {"node-app", R"({"heroId":1.5})", 400, "heroId must be a whole number"},
        {"node-app", R"({"heroId":-1})", 400, "heroId must not be negative"},
        {"node-app", R"({"heroId":4294967297})", 400, "heroId is too large"},
        {"SetScore", "{" + good + "}", 400, "souls is missing"},
        {"SetScore", R"({"id":"p","score":-5,"nickname":"n","heroId":1,"souls":[]})", 400,
         "score must not be negative"},
        {"SetScore", R"({"id":"p","score":5,"nickname":"","heroId":1,"souls":[]})", 400,
         "nickname must not be empty"},
        {"SetScore", R"({"id":7,"score":5,"nickname":"n","heroId":1,"souls":[]})", 400,
         "id must be a string"},
        {"SetScore",
         R"({"id":"p","score":5,"nickname":")" + std::string(33, 'a') + R"(","heroId":1,"souls":[]})", 400,
         "longer than 32 characters"},
        {"SetScore", "{" + good + R"(,"souls":)" + souls201 + "}", 400, "more than 200"},
        {"SetScore", "{" + good + R"(,"souls":[{"id":1,"amount":-2}])" + "}", 400,
         "souls[0].amount must not be negative"},
        {"SetScore", "{" + good + R"(,"souls":[{"id":1}])" + "}", 400, "souls[0].amount is missing"},
        {"SetScore", "{" + good + R"(,"souls":[3])" + "}", 400, "souls[0] must be an object"},
        {"SetScore", "{" + good + R"(,"souls":{"id":1,"amount":1}})", 400, "souls must be a list"},
        {"SetScore", "{\"id\":\"\xff\xfe\",\"score\":5}", 400, "not JSON"},
        {"SetScore", "{" + good + R"(,"souls":[],"board":"deepest"})", 400, "floor is missing"},
        {"SetScore", "{" + good + R"(,"souls":[],"board":"deepest","floor":0})", 400, "floor is too small"},
        {"SetScore", "{" + good + R"(,"souls":[],"board":"best","floor":3})", 400,
         "board must be one of ending, deepest"},
        {"node-app", R"({"heroId":1,"board":7})", 400, "board must be one of ending, deepest"},
        {"RedeemRewards", R"({"id":5})", 400, "id must be a string"},
        {"RedeemRewards", R"({"code":"X"})", 400, "id is missing"},
        {"CompletionOfCollection", R"({"id":""})", 400, "id must not be empty"},
        // What a board cannot show, or shows over the next row: NUL, control and direction characters.
        {"SetScore", R"({"id":"p","score":5,"nickname":"a\u0000b","heroId":1,"souls":[]})", 400,
         "nickname must not hold control or direction characters"},
        {"SetScore", R"({"id":"p","score":5,"nickname":"a\u0007b","heroId":1,"souls":[]})", 400,
         "nickname must not hold control or direction characters"},
        {"SetScore", R"({"id":"p","score":5,"nickname":"a\u0085b","heroId":1,"souls":[]})", 400,
         "nickname must not hold control or direction characters"},
        {"SetScore", R"({"id":"p","score":5,"nickname":"evil\u202Eeman","heroId":1,"souls":[]})", 400,
         "nickname must not hold control or direction characters"},
        {"SetScore", R"({"id":"p\u2066","score":5,"nickname":"n","heroId":1,"souls":[]})", 400,
         "id must not hold control or direction characters"},
        {"RedeemRewards", R"({"id":"CODE\u0000"})", 400, "id must not hold control or direction characters"},
        {"CompletionOfCollection", R"({"id":"\u001b[2J"})", 400, "id must not hold control or direction characters"},
    };
    for (const Case& c : cases) {
        // The body is cut to 80 characters because one case is over 128 KB long.
        SCOPED_TRACE(c.function + " " + c.body.substr(0, 80));
        const Reply reply = Post(c.function, c.body);
        EXPECT_EQ(reply.status, c.status);
        const json answer = json::parse(reply.body, nullptr, false);
        // Refusals carry a JSON object with an error string too, so clients can read every answer
        // the same way.
        ASSERT_TRUE(answer.is_object() && answer["error"].is_string()) << reply.body;
        EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr(c.error));
    }
    // Checked after the whole list: the spoiled uploads were for hero 1, whose board would show a
    // row that slipped in.
    EXPECT_EQ(Ranking(1)["data"].size(), 0u);
    EXPECT_TRUE(service->store().Codes().value().empty());
}

TEST_P(CloudServiceTest, ABodyOfExactly128KBIsAccepted) {
    const std::string start = R"({"heroId":1,"pad":")";
    // The two taken off are the closing quote and brace. The start is 19 bytes long, so 131072 -
    // 19 - 2 = 131051 letters fill the body to exactly the limit.
    const std::string body = start + std::string(128 * 1024 - start.size() - 2, 'x') + "\"}";
    ASSERT_EQ(body.size(), 128u * 1024);
    EXPECT_EQ(Post("node-app", body).status, 200);
}

// A body's size counts as it arrives: chunked or compressed bodies are cut off past 128 KB rather than read
// (or unpacked) in full, and a small compressed one is read as usual.
TEST_P(CloudServiceTest, ChunkedAndCompressedBodiesAreHeldToTheSameLimit) {
    // 256 MB offered in pieces: the service stops taking them soon after the first 128 KB.
    const std::string piece(64 * 1024, ' ');
    // Counts what the client managed to hand over, which includes bytes still lying in socket
    // buffers.
    size_t taken = 0;
    httplib::Client chunked("127.0.0.1", service->port());
    const auto res = chunked.Post(
        "/GetTime",
        [&](size_t, httplib::DataSink& sink) {
            // `write` fails once the service has closed the connection, which ends the loop early.
            // Otherwise 4096 pieces of 64 KB would make the full 256 MB.
            for (int i = 0; i < 4096 && sink.write(piece.data(), piece.size()); ++i)
                taken += piece.size();
            sink.done();
            return true;
        },
        "application/json");
    // A loose bound: buffers let the client send more than the service reads, so this tells
    // stopping early from reading it all, not the exact cut.
    EXPECT_LT(taken, 64u * 1024 * 1024);
    // The connection may close while the client is still sending, and then the answer is lost. The
    // status is checked only if one arrived.
    if (res) {
        EXPECT_EQ(res->status, 413);
    }

    httplib::Client compressed("127.0.0.1", service->port());
    compressed.set_compress(true);
    // Spaces after `{}` are still valid JSON, so size is the one reason to refuse it. Eight
    // megabytes of them compress to far less than 128 KB, so the limit has to apply to the
    // unpacked bytes.
    const auto bomb =
        compressed.Post("/GetTime", "{}" + std::string(8 * 1024 * 1024, ' '), "application/json");
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->status, 413);
    const auto small = compressed.Post("/node-app", R"({"heroId":3})", "application/json");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 200);
    EXPECT_EQ(small->body, R"({"data":[]})");

    // A form carries the same field but is not a JSON body, so it is refused with 400.
    httplib::MultipartFormDataItems form = {{"heroId", "3", "", ""}};
    const auto multipart = httplib::Client("127.0.0.1", service->port()).Post("/node-app", form);
    ASSERT_TRUE(multipart);
    EXPECT_EQ(multipart->status, 400);
}

// Runs each test of this class once per store, with the store's name as the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Stores, CloudServiceTest, testing::Values(StoreKind::sqlite, StoreKind::postgres),
                         StoreName);

// A store made before the deepest-floor board: its tables as they were then, holding one conquered run.
class CloudOlderStoreTest : public CloudDatabase {
  protected:
    // `serial` is the type of the self-numbering key, which differs by database: SQLite numbers an
    // INTEGER PRIMARY KEY itself, PostgreSQL needs BIGSERIAL. The table has no board or floor
    // column, and its one row was uploaded at time 5.
    template <class Connection> void MakeOlderStore(const std::string& serial) {
        std::string error;
        auto db = Connection::Open(location, error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(db->Run(("CREATE TABLE scores(seq " + serial + " PRIMARY KEY, player_id TEXT NOT NULL, "
                            "score INTEGER NOT NULL, nickname TEXT NOT NULL, hero_id INTEGER NOT NULL, "
                            "souls TEXT NOT NULL, uploaded_at BIGINT NOT NULL);"
                            "CREATE INDEX scores_by_rank ON scores(hero_id, score DESC, seq);"
                            "INSERT INTO scores(player_id, score, nickname, hero_id, souls, uploaded_at) "
                            "VALUES('p', 777, 'veteran', 3, '[]', 5);")
                                .c_str()))
            << db->Error();
    }
};

TEST_P(CloudOlderStoreTest, KeepsItsEndingRunsAndGainsTheDeepestBoard) {
    if (GetParam() == StoreKind::sqlite)
        MakeOlderStore<cloud::SqliteConnection>("INTEGER");
    else
        MakeOlderStore<cloud::PostgresConnection>("BIGSERIAL");
    std::string error;
    // Must come after the old tables are made, so that opening meets them instead of creating its
    // own.
    auto store = cloud::OpenStore(location, error);
    ASSERT_TRUE(store) << error;
    // A fixed clock of 1000 puts new uploads after the old row's time of 5.
    cloud::CloudFunctions functions(*store, [] { return int64_t{1000}; });
    // The old row names no board and must count as an ending run.
    EXPECT_EQ(functions.Call("node-app", R"({"heroId":3})").body,
              R"({"data":[{"id":"p","score":777,"nickname":"veteran","heroId":"3","souls":[],"verified":false}]})");
    // Before any new upload the deepest board has to be empty: the old run must not appear there
    // without a floor.
    EXPECT_EQ(functions.Call("node-app", R"({"heroId":3,"board":"deepest"})").body, R"({"data":[]})");
    const std::string run =
        R"({"id":"p","score":8,"nickname":"fell","heroId":3,"souls":[],"board":"deepest","floor":6})";
    EXPECT_EQ(functions.Call("SetScore", run).status, 200);
    EXPECT_EQ(functions.Call("node-app", R"({"heroId":3,"board":"deepest"})").body,
              R"({"data":[{"id":"p","score":8,"nickname":"fell","heroId":"3","souls":[],"verified":false,"floor":6}]})");
    EXPECT_EQ(functions.Call("SetScore", R"({"id":"p","score":800,"nickname":"again","heroId":3,"souls":[]})")
                  .status,
              200);
    // 800 ranks above 777, so old and new rows are sorted together in one list.
    const json ending = json::parse(functions.Call("node-app", R"({"heroId":3})").body);
    EXPECT_EQ(ending["data"][0]["nickname"], "again");
    EXPECT_EQ(ending["data"][1]["nickname"], "veteran");
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudOlderStoreTest, testing::Values(StoreKind::sqlite, StoreKind::postgres),
                         StoreName);

// What a browser's request gets back: the status and the CORS headers ("" when absent).
struct CorsReply {
    // Stays -1 when no answer came, which no expected status equals.
    int status = -1;
    std::string allowOrigin, vary, allowMethods, allowHeaders, maxAge;
};

// Acts as a browser page at `origin` would. An empty origin sends no Origin header at all, as
// clients other than browsers do, and the body is not used for OPTIONS.
CorsReply SendFromPage(int port, const std::string& method, const std::string& path,
                       const std::string& origin, const std::string& body = "{}") {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!origin.empty()) headers.emplace("Origin", origin);
    const auto res = method == "OPTIONS" ? client.Options(path, headers)
                                         : client.Post(path, headers, body, "application/json");
    if (!res) return {};
    const auto header = [&](const char* name) {
        // Counted because reading the value alone would hide a repeat, and browsers reject an
        // answer that carries two allowed origins.
        EXPECT_LE(res->get_header_value_count(name), 1u) << name << " sent twice";
        return res->get_header_value(name);
    };
    return {res->status,
            header("Access-Control-Allow-Origin"),
            header("Vary"),
            header("Access-Control-Allow-Methods"),
            header("Access-Control-Allow-Headers"),
            header("Access-Control-Max-Age")};
}

// The service started with two allowed origins, as `--allow-origin` does.
class CloudServiceCorsTest : public CloudServiceFixture {
  protected:
    // The origins are set first because the base SetUp builds and starts the service from
    // `options`.
    void SetUp() override {
        options.allowedOrigins = {"https://play.example.org", "http://localhost:8080"};
        CloudServiceFixture::SetUp();
    }
};

TEST_P(CloudServiceCorsTest, OnlyAnAllowedOriginGetsCorsHeadersOnPreflightsAndAnswers) {
    const std::string play = "https://play.example.org";
    // Over the 128 KB limit, to see that a refusal made because of size still carries the headers.
    const std::string big = R"({"heroId":1,"pad":")" + std::string(130 * 1024, 'x') + "\"}";
    struct Case {
        const char* what;
        std::string method, path, origin, body;
        int status;
        std::string allowOrigin; // "" for no CORS headers at all
    };
    // An origin matches as a whole, scheme and host together: a longer host or http in place of
    // https gets no headers. Such a request is still answered 200, since it is the browser that
    // keeps the answer from the page.
    const Case cases[] = {
        {"allowed origin", "POST", "/GetTime", play, "{}", 200, play},
        {"second allowed origin", "POST", "/GetTime", "http://localhost:8080", "{}", 200,
         "http://localhost:8080"},
        {"other origin", "POST", "/GetTime", "https://evil.example.org", "{}", 200, ""},
        {"allowed origin with a longer host", "POST", "/GetTime", play + ".evil.test", "{}", 200, ""},
        {"allowed origin over http", "POST", "/GetTime", "http://play.example.org", "{}", 200, ""},
        {"the literal null origin", "POST", "/GetTime", "null", "{}", 200, ""},
        {"no origin (not a browser)", "POST", "/GetTime", "", "{}", 200, ""},
        {"an error is readable", "POST", "/node-app", play, R"({"heroId":"x"})", 400, play},
        {"an unknown function is readable", "POST", "/Nothing", play, "{}", 404, play},
        {"a refused large body is readable", "POST", "/node-app", play, big, 413, play},
        {"preflight, allowed origin", "OPTIONS", "/SetScore", play, "", 204, play},
        {"preflight, other origin", "OPTIONS", "/SetScore", "https://evil.example.org", "", 204, ""},
        {"preflight, unknown function", "OPTIONS", "/Nothing", play, "", 404, play},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CorsReply reply = SendFromPage(service->port(), c.method, c.path, c.origin, c.body);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.allowOrigin, c.allowOrigin);
        // The answer differs by origin, so caches must be told not to reuse it for another one.
        EXPECT_EQ(reply.vary, c.allowOrigin.empty() ? "" : "Origin");
        // The three preflight headers belong to a granted preflight. One for an unknown function
        // gets 404 and the allowed origin, so the page can read the error, but none of these.
        const bool preflight = c.method == "OPTIONS" && c.status == 204 && !c.allowOrigin.empty();
        EXPECT_EQ(reply.allowMethods, preflight ? "POST" : "");
        EXPECT_EQ(reply.allowHeaders, preflight ? "Content-Type" : "");
        EXPECT_EQ(reply.maxAge, preflight ? "600" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudServiceCorsTest, testing::Values(StoreKind::sqlite), StoreName);

// Without allowed origins the service answers as it always has: no CORS headers, no preflight.
TEST_P(CloudServiceTest, WithoutAllowedOriginsNoPageOfAnotherOriginIsAnswered) {
    // This class leaves `allowedOrigins` at its default. The request is still carried out; it
    // merely gets no CORS headers.
    const CorsReply post = SendFromPage(service->port(), "POST", "/GetTime", "https://play.example.org");
    EXPECT_EQ(post.status, 200);
    EXPECT_EQ(post.allowOrigin, "");
    EXPECT_EQ(post.vary, "");
    const CorsReply preflight =
        SendFromPage(service->port(), "OPTIONS", "/GetTime", "https://play.example.org");
    // Just not a granted preflight: which other status it gets is left open.
    EXPECT_NE(preflight.status, 204);
    EXPECT_EQ(preflight.allowOrigin, "");
    EXPECT_EQ(preflight.allowMethods, "");
}

// Collects the service's log lines in memory and keeps them off the console while the test runs.
class CloudServiceLogTest : public CloudServiceFixture {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Installed before the service starts, so that no line is missed. It is called from the
        // service's threads, hence the lock.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        });
        CloudServiceFixture::SetUp();
    }
    void TearDown() override {
        // The service stops first: the sink refers to this object, and a request still being
        // logged would otherwise find it removed.
        CloudServiceFixture::TearDown();
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
    }
    // Guards `lines`, which the service's threads fill while the test reads it.
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_P(CloudServiceLogTest, EachRequestLogsOneLineWithItsFunctionStatusAndTimeButNeverItsBody) {
    // The marked words stand in a body, in an unknown path and in a refused value, the three
    // places from which request text could reach the log.
    Post("SetScore", R"({"id":"SECRET-ID","score":1,"nickname":"SECRET-NICK","heroId":0,"souls":[]})");
    Post("SECRET-PATH", "{}");
    Post("node-app", R"({"heroId":"SECRET"})");
    // TearDown stops the service again, so stopping has to bear a second call.
    service->Stop(); // the logger has run for every answer sent
    std::lock_guard lock(mutex);
    // A line is written once its answer is sent, so two answers may log in either order.
    EXPECT_THAT(lines, testing::UnorderedElementsAre(
                           testing::MatchesRegex(R"(cloud [0-9T:.-]+Z SetScore 200 [0-9.]+ ms)"),
                           testing::MatchesRegex(R"(cloud [0-9T:.-]+Z - 404 [0-9.]+ ms)"),
                           testing::MatchesRegex(R"(cloud [0-9T:.-]+Z node-app 400 [0-9.]+ ms)")));
    // The unknown path is logged as "-", so text chosen by the caller does not appear there
    // either.
    for (const std::string& line : lines)
        EXPECT_THAT(line, testing::Not(HasSubstr("SECRET")));
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudServiceLogTest, testing::Values(StoreKind::sqlite), StoreName);

} // namespace

// A store written before request ids existed opens as it is, keeps its codes and runs, and takes ids.
TEST(CloudStoreUpgrade, AStoreFromBeforeRequestIdsKeepsItsRowsAndTakesIds) {
    TempFolder folder;
    const std::string file = folder / "cloud.sqlite";
    sqlite3* db = nullptr;
    // Uses the SQLite API directly, because opening through the store would create the present
    // tables instead of the old ones.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE scores(seq INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, "
                           "score INTEGER NOT NULL, nickname TEXT NOT NULL, hero_id INTEGER NOT NULL, souls TEXT "
                           "NOT NULL, uploaded_at INTEGER NOT NULL);"
                           "CREATE TABLE codes(seq INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL UNIQUE, "
                           "value INTEGER NOT NULL, uses_left INTEGER NOT NULL CHECK(uses_left >= 0), created_at "
                           "INTEGER NOT NULL);"
                           "CREATE TABLE redemptions(seq INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL "
                           "REFERENCES codes(code), redeemed_at INTEGER NOT NULL, collected_at INTEGER);"
                           "INSERT INTO codes(code, value, uses_left, created_at) VALUES('OLD', 70, 2, 0);"
                           "INSERT INTO scores(player_id, score, nickname, hero_id, souls, uploaded_at) "
                           "VALUES('p', 9, 'kept', 1, '[]', 0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the store opens the same file, so the two connections do not overlap.
    sqlite3_close(db);
    std::string error;
    auto store = cloud::OpenStore(file, error);
    ASSERT_TRUE(store) << error;
    cloud::CloudFunctions functions(*store);
    // The old run is listed as an ending run with every field the answer has today.
    EXPECT_EQ(functions.Call("node-app", R"({"heroId":1})").body,
              R"({"data":[{"id":"p","score":9,"nickname":"kept","heroId":"1","souls":[],"verified":false}]})");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(functions.Call("RedeemRewards", R"({"id":"OLD","requestId":"x"})").body, R"({"code":1,"value":70})");
    // Two calls with one request id took a single use, 2 to 1: the upgraded store remembers ids
    // for codes it held before.
    EXPECT_EQ(store->Codes().value().at(0).usesLeft, 1);
}
