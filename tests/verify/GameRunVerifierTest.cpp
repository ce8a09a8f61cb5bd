#include "verify/GameRunVerifier.h"
#include "TempFolder.h"
#include "cloud/CloudFixture.h"
#include "cloud/CloudFunctions.h"
#include "cloud/OpenStore.h"
#include "cloud/ReplayOutcome.h"
#include "cloud/ServiceProcess.h"
#include "cloud/WorkerRunVerifier.h"
#include "engine/Base64.h"
#include "engine/Json.h"
#include "replay/Replayer.h"
#include "replay/RunRecord.h"
#include "tools/ToolRun.h"

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

using engine::json;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A bot run as soulstair-tool recorded it, with the score the bot's own run ended with.
struct BotRun {
    std::string record;
    int score = 0;
};

// Runs of the bot on each hero and difficulty, recorded once for the whole suite.
const std::vector<BotRun>& BotRuns() {
    static const std::vector<BotRun> runs = [] {
        std::vector<BotRun> out;
        const TempFolder dir;
        for (int hero = 0; hero < 4; ++hero) {
            const std::string folder = dir / ("hero" + std::to_string(hero));
            const std::string options = " --hero " + std::to_string(hero) + " --difficulty " +
                                        std::to_string(hero % 3) + " --level " + std::to_string(hero) +
                                        " --policy careful --seed " + std::to_string(50 + hero);
            if (Tool("autoplay --runs 2" + options + " --record " + folder + " --json " + folder + ".json")
                    .status != 0)
                continue;
            const json summary = json::parse(ReadFile(folder + ".json"), nullptr, false);
            for (int i = 0; i < 2 && summary.contains("scores"); ++i)
                out.push_back({ReadFile(folder + "/" + std::to_string(i + 1) + ".run"),
                               summary["scores"][i].get<int>()});
        }
        return out;
    }();
    return runs;
}

// The service with the game's rules over a fresh store; its clock moved by hand.
class GameRunVerifierTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        store = cloud::OpenStore(folder / "cloud.sqlite", error);
        ASSERT_TRUE(store) << error;
        cloud::CloudRules rules;
        rules.secret = "a-test-secret-that-is-long-enough-to-sign";
        rules.verifier = &verifier;
        functions = std::make_unique<cloud::CloudFunctions>(
            *store, [this] { return now; }, rules);
    }
    std::string Token(int64_t seed) {
        return json::parse(functions->Call("GetTime", json{{"seed", seed}}.dump()).body).value("token", "");
    }
    // What the game sends at the run's end: its score, hero, souls and floor, its record and start token.
    static json Claim(const BotRun& run) {
        std::string error;
        const std::optional<RunRecord> record = ReadRunRecord(run.record, &error);
        EXPECT_TRUE(record) << error;
        const ReplayResult end = ReplayRun(*record, {});
        EXPECT_TRUE(end.ok) << end.error;
        json souls = json::array();
        for (const SoulData& s : end.souls)
            souls.push_back({{"id", s.id}, {"amount", s.amount}});
        json claim = {{"id", "bot"},       {"score", run.score},
                      {"nickname", "bot"}, {"heroId", end.heroId},
                      {"souls", souls},    {"run", engine::Base64::Encode(run.record)}};
        if (!end.won) {
            claim["board"] = "deepest";
            claim["floor"] = end.floor;
        }
        return claim;
    }
    // Uploads `claim` a minute after a start token for `seed`: whether the service verified it.
    bool Upload(json claim, int64_t seed) {
        claim["token"] = Token(seed);
        now += 60000;
        const cloud::CloudAnswer answer = functions->Call("SetScore", claim.dump(), "10.0.0.1");
        EXPECT_EQ(answer.status, 200) << answer.body;
        return json::parse(answer.body, nullptr, false).value("verified", false);
    }
    static RunRecord Record(const BotRun& run) { return ReadRunRecord(run.record, nullptr).value(); }

    TempFolder folder;
    GameRunVerifier verifier;
    std::unique_ptr<cloud::CloudStore> store;
    std::unique_ptr<cloud::CloudFunctions> functions;
    int64_t now = 1'800'000'000'000;
};

TEST_F(GameRunVerifierTest, EveryHonestBotRunIsVerified) {
    ASSERT_EQ(BotRuns().size(), 8u);
    for (const BotRun& run : BotRuns()) {
        SCOPED_TRACE(run.record.substr(0, 80));
        EXPECT_TRUE(Upload(Claim(run), Record(run).seed));
    }
}

// Each kind of forgery, on an honest run: none is verified.
TEST_F(GameRunVerifierTest, NoForgedRunIsVerified) {
    ASSERT_FALSE(BotRuns().empty());
    const BotRun& honest = BotRuns().front();
    using Forge = std::function<void(RunRecord & record, json & claim)>;
    const struct {
        const char* what;
        Forge forge;
    } cases[] = {
        {"the score raised by one", [](RunRecord&, json& c) { c["score"] = c["score"].get<int>() + 1; }},
        {"a soul added",
         [](RunRecord&, json& c) {
             c["souls"].push_back({{"id", 0}, {"amount", 1}});
         }},
        {"an edited command (the first left out)",
         [](RunRecord& r, json&) { r.commands.erase(r.commands.begin()); }},
        {"an edited seed",
         [](RunRecord& r, json&) {
             r.seed += 1;
             r.platformSeed = RunRecord::PlatformSeedOf(r.seed);
         }},
        {"hero level 9", [](RunRecord& r, json&) { r.heroLevel = 9; }},
        {"a book the shop never sells",
         [](RunRecord& r, json&) {
             r.studied = true;
             r.book.id = 0;
             r.book.level = 1;
             r.book.extraAffix = {0, 1000};
             r.book.currCondition = {{0, 4}};
         }},
        {"another game version", [](RunRecord& r, json&) { r.gameVersion = "0.0.1"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecord record = Record(honest);
        json claim = Claim(honest);
        c.forge(record, claim);
        // The forger writes the record again as the game would (the checksum is no secret), and asks for a
        // token for the record's own seed.
        claim["run"] = engine::Base64::Encode(WriteRunRecord(record));
        EXPECT_FALSE(Upload(claim, record.seed));
    }
    EXPECT_TRUE(Upload(Claim(honest), Record(honest).seed)) << "the honest run still is";
}

// The service's replay workers (soulstair-cloud's own worker processes, three side by side) answer every
// bot record, and records refused for what they are, as the rules in this process do one at a time; uploads
// from several clients at once through a service that replays on three threads are all verified.
TEST_F(GameRunVerifierTest, TheServicesWorkerProcessesReplayAsItsOwnRulesDo) {
    ASSERT_EQ(BotRuns().size(), 8u);
    std::vector<std::string> records;
    for (const BotRun& run : BotRuns())
        records.push_back(run.record);
    RunRecord tooHigh = Record(BotRuns().front());
    tooHigh.heroLevel = 9;
    records.push_back(WriteRunRecord(tooHigh));
    records.push_back(BotRuns().back().record.substr(0, 100));
    cloud::ReplayWorkerOptions options;
    options.command = {SOULSTAIR_CLOUD, "--replay-worker"};
    cloud::WorkerRunVerifier workers(3, options, verifier);
    std::vector<std::string> found(records.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < records.size();)
                found[i] = ReplayOutcome(workers.Replay(records[i], {}));
        });
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(found[i], ReplayOutcome(verifier.Replay(records[i], {}))) << "record " << i;

    cloud::CloudRules rules;
    rules.secret = "a-test-secret-that-is-long-enough-to-sign";
    rules.verifier = &workers;
    rules.verify.replayThreads = 3;
    functions = std::make_unique<cloud::CloudFunctions>(
        *store, [this] { return now; }, rules);
    std::vector<json> claims;
    for (const BotRun& run : BotRuns()) {
        claims.push_back(Claim(run));
        claims.back()["token"] = Token(Record(run).seed);
    }
    now += 60000;
    const std::vector<int> verified = AllAtOnce(static_cast<int>(claims.size()), [&](int i) {
        const cloud::CloudAnswer answer =
            functions->Call("SetScore", claims[static_cast<size_t>(i)].dump(), "10.0.0.1");
        return answer.status == 200 && json::parse(answer.body, nullptr, false).value("verified", false) ? 1
                                                                                                         : 0;
    });
    EXPECT_THAT(verified, testing::Each(1));
}

// soulstair-cloud serve as deployed replays in the worker processes it starts: the bot's honest runs
// uploaded over HTTP with their start tokens are verified, and the service stops cleanly with its workers.
TEST_F(GameRunVerifierTest, AServiceProcessVerifiesRunsInItsWorkers) {
    ASSERT_EQ(BotRuns().size(), 8u);
    ServiceProcess service(folder / "served.sqlite", {"--replay-threads", "2"});
    ASSERT_GT(service.port(), 0);
    httplib::Client client("127.0.0.1", service.port());
    for (const BotRun& run : BotRuns()) {
        const auto time =
            client.Post("/GetTime", json{{"seed", Record(run).seed}}.dump(), "application/json");
        ASSERT_TRUE(time && time->status == 200);
        json claim = Claim(run);
        claim["token"] = json::parse(time->body)["token"];
        const auto sent = client.Post("/SetScore", claim.dump(), "application/json");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->body, R"({"verified":true})");
    }
    EXPECT_EQ(service.StopWithin(30000), 0);
}

} // namespace
