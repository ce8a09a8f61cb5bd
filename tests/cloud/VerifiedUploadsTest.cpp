/*
 * Checks what the cloud functions do with uploaded runs, from the start token to the rankings.
 * Most tests call CloudFunctions directly over a fresh store: GetTime or GetDaily gives a token,
 * SetScore takes the claim with its encoded record, and node-app reads the ranking back. The clock
 * is a number the tests move by hand, and a scripted verifier stands in for the game's replay. A
 * second fixture sends uploads over HTTP to see which address they are counted under. The last
 * tests check the dates and seeds of the daily challenge alone.
 */
#include "cloud/CloudFixture.h"
#include "cloud/CloudFunctions.h"
#include "cloud/ScriptedVerifier.h"
#include "engine/Base64.h"
#include "engine/Json.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using engine::json;

namespace {

// In milliseconds, like the clock `now`.
constexpr int64_t minute = 60000;
// Shared by the rules and by the tests that work out a daily seed themselves; the two must agree
// for the seeds to match.
constexpr const char* secret = "a-test-secret-that-is-long-enough-to-sign";

// The service's functions over a fresh store, with a secret, the scripted rules and a clock moved by hand.
class VerifiedUploadsTest : public CloudDatabase {
  protected:
    void SetUp() override {
        CloudDatabase::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it opens a store that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        store = cloud::OpenStore(location, error);
        ASSERT_TRUE(store) << error;
        Restart();
    }
    // New functions with `rules` changed by `change` (the store stays).
    void Restart(const std::function<void(cloud::CloudRules&)>& change = {}) {
        cloud::CloudRules rules;
        rules.secret = secret;
        rules.verifier = &verifier;
        if (change) change(rules);
        // The old functions go before the new ones are made, so two sets never work on the same
        // store at once. The clock passed below reads `now` at each call, which is why a test can
        // move time simply by changing it.
        functions.reset();
        functions = std::make_unique<cloud::CloudFunctions>(*store, [this] { return now; }, rules);
    }
    // Leaves the HTTP status in `status`, where the next call overwrites it, so a test must look
    // at it first. A body that is not JSON gives a discarded value and does not throw.
    json Call(const std::string& name, const json& body, const std::string& address = "10.0.0.1") {
        const cloud::CloudAnswer answer = functions->Call(name, body.dump(), address);
        status = answer.status;
        return json::parse(answer.body, nullptr, false);
    }
    std::string Token(int64_t seed) { return Call("GetTime", {{"seed", seed}}).value("token", ""); }

    // An honest win of hero 2 on difficulty 1 with two souls, started now.
    static json Record() {
        // The souls are pairs of id and amount, here two of soul 3 and one of soul 0. Because the
        // pairs start with numbers, the JSON library builds arrays from them and not objects.
        return {{"seed", 4242}, {"hero", 2}, {"difficulty", 1}, {"floor", 51},
                {"won", true},  {"souls", {{3, 2}, {0, 1}}},       {"base", 516}};
    }
    // What the game sends for that run: its score with the full time score.
    static json Claim(const json& record) {
        // Turns the record's pairs into the objects an upload carries: {3, 2} becomes id 3 with
        // amount 2. The score is 516 + 300 = 816, which is honest only for a run that ends early
        // enough for the full time score.
        json souls = json::array();
        for (const auto& s : record["souls"])
            souls.push_back({{"id", s[0]}, {"amount", s[1]}});
        return {{"id", "player-1"},    {"score", record["base"].get<int>() + 300},
                {"nickname", "Ash"},   {"heroId", record["hero"]},
                {"souls", souls},      {"run", engine::Base64::Encode(record.dump())}};
    }
    // Uploads `claim` with `token`; whether the service says it is verified (false on an error status).
    bool Upload(json claim, const std::string& token) {
        // `claim` is a copy, so the caller can send the same one again with another token. An
        // empty token leaves the field out altogether.
        if (!token.empty()) claim["token"] = token;
        const json answer = Call("SetScore", claim);
        EXPECT_EQ(status, 200) << answer.dump();
        return status == 200 && answer.value("verified", false);
    }
    json Ranking(const json& request) {
        const json answer = Call("node-app", request);
        EXPECT_EQ(status, 200) << answer.dump();
        return answer;
    }

    ScriptedVerifier verifier;
    std::unique_ptr<cloud::CloudStore> store;
    std::unique_ptr<cloud::CloudFunctions> functions;
    int64_t now = 1'800'000'000'000;
    int status = 0;
};

// Each way an upload can be wrong, beside the honest ones: only the honest are verified.
TEST_P(VerifiedUploadsTest, OnlyARunWhoseReplayGivesWhatWasSentIsVerified) {
    using Edit = std::function<void(json& claim, json& record, std::string& token)>;
    const auto reencode = [](json& claim, const json& record) {
        claim["run"] = engine::Base64::Encode(record.dump());
    };
    // `edit` runs after the claim, the record and the token are made. The claim already holds the
    // encoded record by then, so a change to `record` counts only once `reencode` puts it back
    // into the claim.
    struct Case {
        const char* what;
        Edit edit;
        int64_t minutesLater;
        bool verified;
    } cases[] = {
        {"an honest win", [](json&, json&, std::string&) {}, 20, true},
        {"an honest win uploaded within the grace after its end", [](json& c, json&, std::string&) {
             // The time score loses 5 points for each minute past 45: ending at 50 minutes costs
             // 25 and leaves 791. By the upload time of 55 minutes it would be 766, so the higher
             // claim passes only through the grace. The slow win below loses 5 * 30 at 75 minutes
             // and claims 666.
             c["score"] = 516 + 300 - 5 * 5; // ended 50 minutes in, uploaded 55 minutes in
         }, 55, true},
        {"an honest slow win", [](json& c, json&, std::string&) { c["score"] = 516 + 300 - 5 * 30; }, 75, true},
        {"a slow win claiming the full time score", [](json&, json&, std::string&) {}, 75, false},
        {"the score raised by one", [](json& c, json&, std::string&) { c["score"] = 516 + 301; }, 20, false},
        {"another hero claimed", [](json& c, json&, std::string&) { c["heroId"] = 1; }, 20, false},
        {"a soul added", [](json& c, json&, std::string&) { c["souls"].push_back({{"id", 5}, {"amount", 1}}); },
         20, false},
        {"an edited command (the replay ends elsewhere)",
         [&](json& c, json& r, std::string&) {
             // The record now replays to a loss on floor 37, while the claim still asks for the
             // score of the win.
             r["won"] = false;
             r["floor"] = 37;
             reencode(c, r);
         },
         20, false},
        {"an edited seed", [&](json& c, json& r, std::string&) {
             // The token was issued for seed 4242, so it no longer fits the record.
             r["seed"] = 4243;
             reencode(c, r);
         }, 20, false},
        {"an impossible start the rules refuse", [&](json& c, json& r, std::string&) {
             r = {{"refuse", "hero level 9 is beyond the hero's levels"}};
             reencode(c, r);
         }, 20, false},
        {"a damaged record", [](json& c, json&, std::string&) { c["run"] = engine::Base64::Encode("{\"seed\":"); },
         20, false},
        {"no token", [](json&, json&, std::string& t) { t.clear(); }, 20, false},
        {"an edited token", [](json&, json&, std::string& t) { t[t.size() - 1] = t.back() == 'a' ? 'b' : 'a'; },
         20, false},
        {"a token with its time moved back", [](json&, json&, std::string& t) {
             const size_t at = t.find('.') + 1;
             // Writes '0', or '1' where a '0' already stands, so that the token surely differs
             // from the one issued.
             t[at + 5] = t[at + 5] == '0' ? '1' : '0';
         }, 20, false},
        {"a token of another secret", [](json&, json&, std::string& t) {
             t = cloud::StartTokens("another-secret-also-long-enough-to-sign").Issue(4242, 1'800'000'000'000);
         }, 20, false},
        {"a token for another run", [&](json&, json&, std::string& t) { t = Token(999); }, 20, false},
        {"a token too old", [](json&, json&, std::string&) {}, 24 * 60 + 1, false},
        {"garbage for a token", [](json&, json&, std::string& t) { t = "s1.1.2.3.4"; }, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json record = Record();
        json claim = Claim(record);
        std::string token = Token(4242);
        ASSERT_FALSE(token.empty());
        c.edit(claim, record, token);
        // The clock is never set back between cases. Each case takes its token at the current
        // time, so only its own minutes lie between the start and the upload.
        now += c.minutesLater * minute;
        EXPECT_EQ(Upload(claim, token), c.verified);
    }
    // Every upload is kept and ranked; the verified ones carry their mark.
    const json data = Ranking({{"heroId", 2}})["data"];
    // The three are the honest wins uploaded after 20, 55 and 75 minutes.
    int verified = 0;
    for (const json& e : data)
        verified += e["verified"].get<bool>();
    EXPECT_EQ(verified, 3);
    EXPECT_EQ(Ranking({{"heroId", 1}})["data"].size(), 1u); // the run claimed for another hero
}

TEST_P(VerifiedUploadsTest, ATokenVerifiesOneUploadOnly) {
    const std::string token = Token(4242);
    EXPECT_TRUE(Upload(Claim(Record()), token));
    // The same honest upload again is still accepted and stored, but its token is spent, so it
    // counts as unverified. That is why the ranking below has three rows.
    EXPECT_FALSE(Upload(Claim(Record()), token));
    EXPECT_TRUE(Upload(Claim(Record()), Token(4242)));
    EXPECT_EQ(Ranking({{"heroId", 2}})["data"].size(), 3u);
}

// An upload sent again because its answer was lost gets its first answer, and no second row.
TEST_P(VerifiedUploadsTest, AResentUploadIsAnsweredAsTheFirstTime) {
    json claim = Claim(Record());
    claim["requestId"] = "upload-1";
    const std::string token = Token(4242);
    EXPECT_TRUE(Upload(claim, token));
    // The token was spent by the first upload. Handled as a new one, this upload would come back
    // unverified, so the true answer shows that the first result was returned again.
    EXPECT_TRUE(Upload(claim, token));
    claim["requestId"] = "upload-2";
    claim["score"] = 1;
    EXPECT_FALSE(Upload(claim, Token(4242)));
    // A negative answer is repeated as well, even with a fresh token. Four uploads under two
    // request ids leave two rows.
    EXPECT_FALSE(Upload(claim, Token(4242)));
    EXPECT_EQ(Ranking({{"heroId", 2}})["data"].size(), 2u);
}

TEST_P(VerifiedUploadsTest, OldClientsAndRecordsAreAnsweredAsBefore) {
    json old = Claim(Record());
    old.erase("run");
    EXPECT_FALSE(Upload(old, ""));
    EXPECT_TRUE(Call("GetTime", json::object()).contains("time"));
    // Without a seed there is no run to bind a token to, so the answer has only the time.
    EXPECT_FALSE(Call("GetTime", json::object()).contains("token"));
    json bad = Claim(Record());
    // Text that is not base64 refuses the whole upload. A record that decodes but is broken
    // inside, as in the table of cases above, is kept as unverified with status 200.
    bad["run"] = "not base64!";
    Call("SetScore", bad);
    EXPECT_EQ(status, 400);
    // A seed has to be a number; the same digits in a string are refused.
    Call("GetTime", {{"seed", "12"}});
    EXPECT_EQ(status, 400);
}

TEST_P(VerifiedUploadsTest, RankingsMarkVerifiedRunsAndGiveARowsRecord) {
    json plain = Claim(Record());
    plain.erase("run");
    plain["score"] = 9000; // unverified, above the verified run
    Upload(plain, "");
    ASSERT_TRUE(Upload(Claim(Record()), Token(4242)));
    // Rows count from zero in ranking order: row 0 is the unverified 9000 and row 1 the verified
    // 816, whose record comes back exactly as it was sent.
    const json all = Ranking({{"heroId", 2}, {"row", 1}});
    ASSERT_EQ(all["data"].size(), 2u);
    EXPECT_FALSE(all["data"][0]["verified"].get<bool>());
    EXPECT_TRUE(all["data"][1]["verified"].get<bool>());
    EXPECT_EQ(engine::Base64::Decode(all["run"].get<std::string>()).value(), Record().dump());
    EXPECT_EQ(Ranking({{"heroId", 2}, {"row", 0}})["run"], "");  // an unverified run carries none
    EXPECT_EQ(Ranking({{"heroId", 2}, {"row", 7}})["run"], "");  // no such row
    EXPECT_FALSE(Ranking({{"heroId", 2}}).contains("run"));

    // The store keeps both runs; the rule only changes what the ranking shows. Rows are counted
    // after the filter, so row 0 is now the verified run.
    Restart([](cloud::CloudRules& rules) { rules.verifiedOnly = true; });
    const json verifiedOnly = Ranking({{"heroId", 2}, {"row", 0}});
    ASSERT_EQ(verifiedOnly["data"].size(), 1u);
    EXPECT_EQ(verifiedOnly["data"][0]["score"], 816);
    EXPECT_EQ(engine::Base64::Decode(verifiedOnly["run"].get<std::string>()).value(), Record().dump());
}

TEST_P(VerifiedUploadsTest, AnAddressPastItsUploadsAMinuteIsAnswered429) {
    Restart([](cloud::CloudRules& rules) { rules.uploadsPerMinute = 2; });
    json plain = Claim(Record());
    plain.erase("run");
    now = 100 * minute; // the start of a minute
    // The clock stands still, so the three uploads share one minute and the third exceeds the
    // limit of two.
    for (const int expected : {200, 200, 429}) {
        const json answer = Call("SetScore", plain, "10.0.0.1");
        EXPECT_EQ(status, expected) << answer.dump();
    }
    EXPECT_THAT(Call("SetScore", plain, "10.0.0.1").value("error", ""), testing::HasSubstr("too many uploads"));
    Call("SetScore", plain, "10.0.0.2");
    EXPECT_EQ(status, 200); // another address has its own share
    Call("node-app", {{"heroId", 2}}, "10.0.0.1");
    EXPECT_EQ(status, 200); // rankings are not uploads
    now += minute;
    Call("SetScore", plain, "10.0.0.1");
    EXPECT_EQ(status, 200);
    // Two uploads from the first minute, one from the other address and one from the next minute.
    // The two refused ones left no row.
    EXPECT_EQ(Ranking({{"heroId", 2}})["data"].size(), 4u);
}

TEST_P(VerifiedUploadsTest, AFullReplayQueueIsAnswered503AndTheRunNotKept) {
    // One replay running and one waiting are all this service takes, so a third upload at the same
    // time must be turned away.
    Restart([](cloud::CloudRules& rules) {
        rules.verify.replayThreads = 1;
        rules.verify.replayQueue = 1;
    });
    json held = Record();
    // Makes the scripted verifier stop inside this replay until Release, which keeps the only
    // thread busy for as long as the test needs.
    held["hold"] = true;
    int first = 0;
    std::thread running([&] { first = functions->Call("SetScore", [&] {
                                            json c = Claim(held);
                                            // Token writes the fixture's `status`. That does not
                                            // clash with the main thread, which waits until this
                                            // upload's replay is held, and by then the token has
                                            // long been fetched.
                                            c["token"] = Token(4242);
                                            return c.dump();
                                        }(), "a").status; });
    ASSERT_TRUE(verifier.WaitUntilHeld());
    // The one replay thread is busy: of two more uploads one waits its turn, the other is refused.
    std::vector<std::string> bodies;
    // The bodies are made here and not in the threads below, because Token goes through Call and
    // writes the shared `status`. The threads use functions->Call directly for the same reason.
    for (int i = 0; i < 2; ++i) {
        json c = Claim(Record());
        c["token"] = Token(4242);
        bodies.push_back(c.dump());
    }
    // Zero means that no answer has come yet. The values are atomic because the loop below reads
    // them while the uploads are still running.
    std::atomic<int> statuses[2] = {0, 0};
    std::vector<std::thread> more;
    for (int i = 0; i < 2; ++i)
        more.emplace_back([&, i] { statuses[i] = functions->Call("SetScore", bodies[i], "b").status; });
    // The refused one returns at once, while the replay still holds; then the rest go through.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (statuses[0] != 503 && statuses[1] != 503 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // Must be read before Release: after it, a late 503 could no longer prove that the refusal
    // came without waiting for the replay.
    const bool refusedWhileHeld = statuses[0] == 503 || statuses[1] == 503;
    verifier.Release();
    running.join();
    for (std::thread& t : more)
        t.join();
    EXPECT_TRUE(refusedWhileHeld);
    EXPECT_EQ(first, 200);
    // Which of the two gets the waiting place depends on the scheduler, so either order is
    // accepted.
    EXPECT_THAT((std::vector<int>{statuses[0], statuses[1]}), testing::UnorderedElementsAre(200, 503));
    // The held run and the one that waited; the refused run is not in the ranking.
    EXPECT_EQ(Ranking({{"heroId", 2}})["data"].size(), 2u);
}

TEST_P(VerifiedUploadsTest, TheDailyChallengeIsOneRunADayForEveryoneWithOneTryEach) {
    const json day = Call("GetDaily", {{"id", "player-1"}});
    ASSERT_EQ(status, 200) << day.dump();
    EXPECT_EQ(day["date"], cloud::DailyChallenge::DateOf(now));
    EXPECT_FALSE(day["attempted"].get<bool>());
    // The seed can be worked out again from the secret and the date alone, so the players of one
    // day get the same run without it being stored.
    EXPECT_EQ(day["seed"], cloud::DailyChallenge(secret, 4, 3).Of(day["date"]).seed);
    EXPECT_THAT(day["hero"].get<int>(), testing::AllOf(testing::Ge(0), testing::Lt(4)));
    EXPECT_THAT(day["difficulty"].get<int>(), testing::AllOf(testing::Ge(0), testing::Lt(3)));
    // Asking for the daily run already uses up the try, even if nothing is uploaded. The second
    // answer still describes the run but gives no token to start it with.
    const json again = Call("GetDaily", {{"id", "player-1"}});
    EXPECT_TRUE(again["attempted"].get<bool>());
    EXPECT_FALSE(again.contains("token"));
    EXPECT_EQ(again["seed"], day["seed"]);
    const json other = Call("GetDaily", {{"id", "player-2"}});
    EXPECT_FALSE(other["attempted"].get<bool>());
    EXPECT_EQ(other["seed"], day["seed"]);
    // Tomorrow is another run, and another try.
    now += 24 * 60 * minute;
    const json tomorrow = Call("GetDaily", {{"id", "player-1"}});
    EXPECT_FALSE(tomorrow["attempted"].get<bool>());
    EXPECT_NE(tomorrow["seed"], day["seed"]);
    EXPECT_EQ(tomorrow["date"], cloud::DailyChallenge::DateOf(now));
    Call("GetDaily", json::object());
    EXPECT_EQ(status, 400);
    // Without the rules to verify its runs a service serves no daily challenge.
    Restart([](cloud::CloudRules& rules) { rules.verifier = nullptr; });
    Call("GetDaily", {{"id", "player-9"}});
    EXPECT_EQ(status, 503);
}

TEST_P(VerifiedUploadsTest, TheDailyBoardRanksTheDaysVerifiedRunsByFloorThenScore) {
    const json day = Call("GetDaily", {{"id", "player-1"}});
    const auto dailyRun = [&](int floor, int base) {
        return json{{"seed", day["seed"]}, {"hero", day["hero"]}, {"difficulty", day["difficulty"]},
                    {"floor", floor},      {"won", false},        {"souls", json::array()},
                    {"base", base}};
    };
    const auto upload = [&](const json& record, const std::string& token, const std::string& date) {
        json claim = Claim(record);
        // These runs are lost, so they claim the base alone, without the 300 points that Claim
        // adds.
        claim["score"] = record["base"];
        claim["board"] = "daily";
        claim["date"] = date;
        claim["floor"] = record["floor"];
        return Upload(claim, token);
    };
    const std::string date = day["date"];
    EXPECT_TRUE(upload(dailyRun(12, 40), day["token"], date));
    EXPECT_TRUE(upload(dailyRun(20, 10), Call("GetDaily", {{"id", "player-2"}})["token"], date));
    EXPECT_TRUE(upload(dailyRun(12, 90), Call("GetDaily", {{"id", "player-3"}})["token"], date));
    // Not the day's run: another seed (a GetTime token), another hero, or claimed for another day; nor the
    // day's run started without a try of its own (a GetTime token for the day's seed).
    json otherSeed = dailyRun(30, 5);
    otherSeed["seed"] = 7;
    EXPECT_FALSE(upload(otherSeed, Token(7), date));
    EXPECT_FALSE(upload(dailyRun(30, 5), Token(day["seed"]), date));
    json otherHero = dailyRun(30, 5);
    // The remainder keeps the hero within 0 to 3 and always different from the day's hero: 3
    // becomes 0.
    otherHero["hero"] = (day["hero"].get<int>() + 1) % 4;
    EXPECT_FALSE(upload(otherHero, Call("GetDaily", {{"id", "player-4"}})["token"], date));
    EXPECT_FALSE(upload(dailyRun(30, 5), Call("GetDaily", {{"id", "player-5"}})["token"], "2020-01-01"));
    json plain = Claim(dailyRun(40, 5));
    plain.erase("run");
    plain["board"] = "daily";
    plain["date"] = date;
    plain["floor"] = 40;
    // Floor 40 would lead the board, but there is no record to replay. The upload is accepted and
    // must not show up in the ranking below.
    EXPECT_FALSE(Upload(plain, ""));

    const json board = Ranking({{"board", "daily"}, {"date", date}, {"row", 0}});
    std::vector<std::pair<int, int>> ranked;
    for (const json& e : board["data"]) {
        ranked.emplace_back(e["floor"].get<int>(), e["score"].get<int>());
        EXPECT_TRUE(e["verified"].get<bool>());
    }
    // Floor 20 leads with only 10 points, and the two runs on floor 12 are ordered by score, 90
    // before 40.
    EXPECT_THAT(ranked, testing::ElementsAre(std::pair{20, 10}, std::pair{12, 90}, std::pair{12, 40}));
    EXPECT_EQ(engine::Base64::Decode(board["run"].get<std::string>()).value(), dailyRun(20, 10).dump());
    EXPECT_TRUE(Ranking({{"board", "daily"}, {"date", "2020-01-01"}})["data"].empty());
    // The date has the right form, but February has no 30th day. A daily ranking without a date is
    // refused below as well.
    Call("node-app", {{"board", "daily"}, {"date", "2027-02-30"}});
    EXPECT_EQ(status, 400);
    Call("node-app", {{"board", "daily"}});
    EXPECT_EQ(status, 400);
}

// What no upload or try can need again is forgotten: tokens used before the oldest still valid, and the
// tries of earlier days.
TEST_P(VerifiedUploadsTest, ClaimsTooOldToMatterAreForgotten) {
    // The arguments are the token, the time of its use and the oldest time still valid. True means
    // newly claimed and false means used before.
    EXPECT_EQ(store->ClaimToken("old", 1000, 0), std::optional<bool>(true));
    EXPECT_EQ(store->ClaimToken("kept", 3000, 0), std::optional<bool>(true));
    // Moves the oldest valid time to 2000, which drops "old", used at 1000, and keeps "kept", used
    // at 3000. The real service can forget this way because a token that old is refused for its
    // age.
    EXPECT_EQ(store->ClaimToken("new", 5000, 2000), std::optional<bool>(true));
    EXPECT_EQ(store->ClaimToken("old", 6000, 2000), std::optional<bool>(true)) << "forgotten";
    EXPECT_EQ(store->ClaimToken("kept", 6000, 2000), std::optional<bool>(false));
    EXPECT_EQ(store->ClaimDailyAttempt("2027-01-01", "p"), std::optional<bool>(true));
    EXPECT_EQ(store->ClaimDailyAttempt("2027-01-02", "q"), std::optional<bool>(true));
    // A try belongs to a day and a player together, so "p" has a new one on the second day
    // although the first was used.
    EXPECT_EQ(store->ClaimDailyAttempt("2027-01-02", "p"), std::optional<bool>(true));
    EXPECT_EQ(store->ClaimDailyAttempt("2027-01-02", "q"), std::optional<bool>(false));
    // The claims for January 2 removed those of January 1, so this old day looks unused again.
    EXPECT_EQ(store->ClaimDailyAttempt("2027-01-01", "p"), std::optional<bool>(true)) << "forgotten";
}

// Runs each of these tests once per kind of store, so both must give the same answers.
INSTANTIATE_TEST_SUITE_P(Stores, VerifiedUploadsTest, testing::Values(StoreKind::sqlite, StoreKind::postgres),
                         StoreName);

// Behind a local proxy uploads are counted by the address the proxy adds; otherwise by the connection's.
class UploadAddressTest : public CloudServiceFixture {
  protected:
    // The options must be set before the base SetUp, which starts the service with them.
    void Start(bool behindProxy) {
        options.rules.uploadsPerMinute = 1;
        options.behindProxy = behindProxy;
        CloudServiceFixture::SetUp();
    }
    // Empty on purpose: the test framework calls it before each test, when the options are not
    // chosen yet. Start does the work instead.
    void SetUp() override {}
    // How many of three uploads were refused for their address, each sent with `forwarded(i)`. Three uploads
    // at one a minute span at most two minutes: at least one is refused when they count as one address.
    int Refused(const std::function<std::string(int)>& forwarded) const {
        int refused = 0;
        for (int i = 0; i < 3; ++i) {
            // A new client for each upload gives each its own connection, and all of them come
            // from 127.0.0.1.
            httplib::Client client("127.0.0.1", service->port());
            const httplib::Headers headers = {{"X-Forwarded-For", forwarded(i)}};
            const auto res = client.Post("/SetScore", headers,
                                         R"({"id":"p","score":1,"nickname":"n","heroId":1,"souls":[]})",
                                         "application/json");
            // Adds one for a 429 and nothing for other answers or a failed connection.
            refused += res && res->status == 429;
        }
        return refused;
    }
    static std::string Clients(int i) { return "203.0.113." + std::to_string(i + 1); }
    // What a client wrote before the proxy's own address.
    static std::string MadeUp(int i) { return "10.9.9." + std::to_string(i) + ", 198.51.100.7"; }
};

TEST_P(UploadAddressTest, BehindAProxyItsClientsAreCountedApart) {
    Start(true);
    EXPECT_EQ(Refused(Clients), 0);
    // The first address changes with each upload, but the last one, which the proxy adds, stays
    // 198.51.100.7. Counting by the first would let a client escape the limit by inventing
    // addresses.
    EXPECT_GE(Refused(MadeUp), 1);
}

TEST_P(UploadAddressTest, WithoutAProxyTheHeaderIsNotBelieved) {
    Start(false);
    // The header names three clients, but without a proxy the connection's address counts, and it
    // is the same for all three.
    EXPECT_GE(Refused(Clients), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, UploadAddressTest, testing::Values(StoreKind::sqlite), StoreName);

TEST(DailyChallenge, DatesAreUtcCalendarDays) {
    EXPECT_EQ(cloud::DailyChallenge::DateOf(0), "1970-01-01");
    // One millisecond before midnight is still the 28th. The next day is the 29th because 2000,
    // divisible by 400, is a leap year.
    EXPECT_EQ(cloud::DailyChallenge::DateOf(951782400000 - 1), "2000-02-28"); // 23:59:59.999 UTC
    EXPECT_EQ(cloud::DailyChallenge::DateOf(951782400000), "2000-02-29");
    for (const char* good : {"2027-01-02", "2024-02-29", "1999-12-31"})
        EXPECT_TRUE(cloud::DailyChallenge::IsDate(good)) << good;
    // In turn: a month of one digit, February 29 in a common year, month 13, day 0, slashes, ten
    // characters without dashes, and nothing at all.
    for (const char* bad : {"2027-1-02", "2023-02-29", "2027-13-01", "2027-01-00", "2027/01/02", "20270102xx", ""})
        EXPECT_FALSE(cloud::DailyChallenge::IsDate(bad)) << bad;
}

TEST(DailyChallenge, TheSameDayAndSecretGiveTheSameRunAnotherSecretAnother) {
    const cloud::DailyChallenge a(secret, 4, 3), b(secret, 4, 3), c("another-secret-also-long-enough-to-sign", 4, 3);
    EXPECT_EQ(a.Of("2027-01-02").seed, b.Of("2027-01-02").seed);
    // The seed depends on the secret, so knowing the date is not enough to work out a coming day's
    // run.
    EXPECT_NE(a.Of("2027-01-02").seed, c.Of("2027-01-02").seed);
    EXPECT_GT(a.Of("2027-01-02").seed, 0);
    // JSON readers that hold numbers as doubles are exact up to 2^53, so a seed below 2^40 reaches
    // the game unchanged.
    EXPECT_LT(a.Of("2027-01-02").seed, int64_t{1} << 40); // exact in a JSON number
}

} // namespace
