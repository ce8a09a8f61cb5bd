#include "Autoplayer.h"
#include "TempFolder.h"
#include "cloud/CloudFunctions.h"
#include "cloud/OpenStore.h"
#include "cloud/ScriptedVerifier.h"
#include "cloud/WorkerRunVerifier.h"
#include "engine/Base64.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "replay/RunRecord.h"
#include "verify/GameRunVerifier.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Verified uploads per second on one core: the replay by the game's rules alone (items_per_second: runs
// replayed a second) of the records of `autoplay --runs 200` as scripts/replay-check makes them (hero 0,
// difficulty 1, level 0, the novice, seeds 1 to 200) and of 200 mixed bot runs (every hero and difficulty,
// both bot policies); whole SetScore calls with a record and a fresh start token over an SQLite store, with
// the game's replay ("verified" of "uploads"; once over every record: 200 of 200 when all are) and with a
// replay that costs nothing (what the service spends around a replay: the token, the JSON, the store).
// Through the service's replay worker processes, the 200 autoplay records uploaded at once by clients on
// twice as many threads as there are workers, with 1 and with 4 workers: uploads a second, and per worker;
// with 4 replay threads in the service's own process, as it replayed before; and around a free replay on 4
// threads (the service's own ceiling).
namespace {

constexpr int64_t secondsFrom1970 = 1'800'000'000;

// `count` bot runs spread over the heroes and difficulties, recorded as the game records them.
std::vector<std::string> BotRecords(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        Autoplayer bot(i % 4, static_cast<Difficulty>(i % 3), i % 5, "",
                       i % 2 ? Policy::careful : Policy::novice);
        const RunReport report = bot.Play(1000 + i);
        if (!report.record.empty()) out.push_back(report.record);
    }
    return out;
}

const std::vector<std::string>& BotRecords() {
    static const std::vector<std::string> records = BotRecords(200);
    return records;
}

// The records `autoplay --runs 200 --hero 0 --difficulty 1 --seed 1 --record DIR` writes.
const std::vector<std::string>& AutoplayRecords() {
    static const std::vector<std::string> records = [] {
        std::vector<std::string> out;
        Autoplayer bot(0, Difficulty::Hard, 0, "", Policy::novice);
        for (int64_t seed = 1; seed <= 200; ++seed)
            if (RunReport report = bot.Play(seed); !report.record.empty())
                out.push_back(std::move(report.record));
        return out;
    }();
    return records;
}

void ReplayEach(benchmark::State& state, const std::vector<std::string>& records) {
    engine::Log::SetQuiet(true);
    if (records.empty()) {
        state.SkipWithError("the bot's runs are not recorded");
        return;
    }
    GameRunVerifier verifier;
    size_t i = 0, failed = 0;
    for (auto _ : state) {
        const cloud::ReplayedRun run = verifier.Replay(records[i++ % records.size()], {});
        failed += !run.ok;
        benchmark::DoNotOptimize(run.floor);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = static_cast<double>(failed);
}

void BM_ReplayAutoplayRecord(benchmark::State& state) {
    ReplayEach(state, AutoplayRecords());
}
BENCHMARK(BM_ReplayAutoplayRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayBotRecord(benchmark::State& state) {
    ReplayEach(state, BotRecords());
}
BENCHMARK(BM_ReplayBotRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// A SetScore body claiming what a record's replay gives, and the seed its start token is for.
struct Claim {
    engine::json body;
    std::string seed;
};

// The claims of `records` that `verifier`'s rules replay.
std::vector<Claim> Claims(cloud::RunVerifier& verifier, const std::vector<std::string>& records) {
    std::vector<Claim> claims;
    for (const std::string& record : records) {
        const cloud::ReplayedRun run = verifier.Replay(record, {});
        if (!run.ok) continue;
        engine::json souls = engine::json::array();
        for (const auto& [id, amount] : run.souls)
            souls.push_back({{"id", id}, {"amount", amount}});
        engine::json claim = {{"id", "bench"},      {"score", run.scoreAfter(0)},
                              {"nickname", "bot"},  {"heroId", run.heroId},
                              {"souls", souls},     {"board", "deepest"},
                              {"floor", run.floor}, {"run", engine::Base64::Encode(record)}};
        claims.push_back({std::move(claim), std::to_string(run.seed)});
    }
    return claims;
}

// The service's functions over a fresh SQLite store, its clock standing still, replaying with `verifier` on
// `threads` replay threads.
struct BenchService {
    explicit BenchService(cloud::RunVerifier& verifier, int threads = 1, int queue = 64) {
        std::string error;
        store = cloud::OpenStore(folder / "cloud.sqlite", error);
        cloud::CloudRules rules;
        rules.secret = "a-bench-secret-that-is-long-enough-to-sign";
        rules.verifier = &verifier;
        rules.verify.replayThreads = threads;
        rules.verify.replayQueue = queue;
        functions = std::make_unique<cloud::CloudFunctions>(
            *store, [] { return secondsFrom1970 * 1000; }, rules);
    }
    // The claim's body with a fresh start token for its run.
    std::string Signed(const Claim& claim) {
        engine::json body = claim.body;
        body["token"] =
            engine::json::parse(functions->Call("GetTime", "{\"seed\":" + claim.seed + "}").body)["token"];
        return body.dump();
    }
    // Whether the upload of `body` is verified.
    bool Verified(const std::string& body) {
        return functions->Call("SetScore", body, "10.0.0.1").body.find("\"verified\":true") !=
               std::string::npos;
    }

    TempFolder folder;
    std::unique_ptr<cloud::CloudStore> store;
    std::unique_ptr<cloud::CloudFunctions> functions;
};

// Uploads of `records` in turn (`once`: each once, in one iteration), each claiming what its replay gives.
void Uploads(benchmark::State& state, cloud::RunVerifier& verifier, const std::vector<std::string>& records,
             bool once = false) {
    engine::Log::SetQuiet(true);
    const std::vector<Claim> claims = Claims(verifier, records);
    if (claims.empty()) {
        state.SkipWithError("no record replays");
        return;
    }
    BenchService service(verifier);
    size_t i = 0, verified = 0;
    for (auto _ : state)
        for (size_t n = once ? records.size() : 1; n > 0; --n)
            verified += service.Verified(service.Signed(claims[i++ % claims.size()]));
    state.SetItemsProcessed(static_cast<int64_t>(i));
    state.counters["uploads"] = static_cast<double>(i);
    state.counters["verified"] = static_cast<double>(verified);
}

void BM_VerifiedUploadOfBotRecords(benchmark::State& state) {
    GameRunVerifier verifier;
    Uploads(state, verifier, BotRecords());
}
BENCHMARK(BM_VerifiedUploadOfBotRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each of the 200 bot records uploaded once: how many of them the service verifies.
void BM_VerifiedUploadOfEveryBotRecord(benchmark::State& state) {
    GameRunVerifier verifier;
    Uploads(state, verifier, BotRecords(), true);
}
BENCHMARK(BM_VerifiedUploadOfEveryBotRecord)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VerifiedUploadAroundAFreeReplay(benchmark::State& state) {
    ScriptedVerifier verifier;
    const std::vector<std::string> records = {
        R"({"seed":4242,"hero":2,"difficulty":1,"floor":37,"won":false,"souls":[[3,2],[0,1]],"base":40})"};
    Uploads(state, verifier, records);
}
BENCHMARK(BM_VerifiedUploadAroundAFreeReplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

// `claims` uploaded all at once through `threads` replay threads, by clients on twice as many threads; a
// fresh start token each (taken outside the timing).
void UploadsAtOnce(benchmark::State& state, cloud::RunVerifier& verifier, const std::vector<Claim>& claims,
                   int threads) {
    BenchService service(verifier, threads, static_cast<int>(claims.size()));
    int64_t uploads = 0, verified = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> bodies;
        for (const Claim& claim : claims)
            bodies.push_back(service.Signed(claim));
        state.ResumeTiming();
        std::atomic<size_t> next{0};
        std::atomic<int64_t> yes{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < 2 * threads; ++c)
            clients.emplace_back([&] {
                for (size_t k; (k = next++) < bodies.size();)
                    yes += service.Verified(bodies[k]);
            });
        for (std::thread& t : clients)
            t.join();
        uploads += static_cast<int64_t>(bodies.size());
        verified += yes;
    }
    state.SetItemsProcessed(uploads);
    state.counters["verified"] = static_cast<double>(verified);
    state.counters["uploads"] = static_cast<double>(uploads);
    state.counters["perThread"] =
        benchmark::Counter(static_cast<double>(uploads) / threads, benchmark::Counter::kIsRate);
}

// The autoplay records uploaded at once through `state.range(0)` replay threads, each with its worker
// process (soulstair-cloud's own). With `state.range(1)` 0 the threads replay in the service's process
// instead, which plays one replay at a time (what the service did before it had workers).
void BM_VerifiedUploadsThroughWorkers(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const int workers = static_cast<int>(state.range(0));
    GameRunVerifier rules;
    const std::vector<std::string>& records = AutoplayRecords();
    const std::vector<Claim> claims = Claims(rules, records);
    if (claims.size() != records.size() || records.empty()) {
        state.SkipWithError("not every autoplay record replays");
        return;
    }
    cloud::ReplayWorkerOptions options;
    options.command = {SOULSTAIR_CLOUD, "--replay-worker"};
    cloud::WorkerRunVerifier processes(workers, options, rules);
    UploadsAtOnce(state, state.range(1) ? static_cast<cloud::RunVerifier&>(processes) : rules, claims,
                  workers);
}
BENCHMARK(BM_VerifiedUploadsThroughWorkers)
    ->Args({1, 1})
    ->Args({4, 1})
    ->Args({4, 0})
    ->ArgNames({"workers", "inWorkers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 200 uploads at once around a replay that costs nothing, on 4 replay threads: the ceiling of what the
// service does beside the replays (the tokens, the JSON, the store's durable writes).
void BM_VerifiedUploadsAtOnceAroundAFreeReplay(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ScriptedVerifier verifier;
    const std::vector<std::string> records(
        200,
        R"({"seed":4242,"hero":2,"difficulty":1,"floor":37,"won":false,"souls":[[3,2],[0,1]],"base":40})");
    UploadsAtOnce(state, verifier, Claims(verifier, records), 4);
}
BENCHMARK(BM_VerifiedUploadsAtOnceAroundAFreeReplay)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
