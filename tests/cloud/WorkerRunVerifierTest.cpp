#include "cloud/WorkerRunVerifier.h"
#include "cloud/ReplayOutcome.h"
#include "cloud/ReplayWorker.h"
#include "cloud/ScriptedVerifier.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

using engine::json;

namespace {

// A clock the test moves by hand; it counts how often the worker's watch has read it.
struct HandClock {
    std::atomic<int64_t> now{1'000'000};
    std::atomic<int> reads{0};
};

cloud::ReplayWorkerOptions ScriptedWorker(HandClock& clock) {
    return {.command = {SCRIPTED_REPLAY_WORKER},
            .clock =
                [&clock] {
                    ++clock.reads;
                    return clock.now.load();
                },
            .pollMs = 5};
}

// The worker's process id, as the scripted worker tells it.
std::string WorkerPid(cloud::ReplayWorker& worker) {
    return worker.Replay(R"({"pid":true})", {}).error;
}

const json honestWin = {{"seed", 4242}, {"hero", 2},   {"difficulty", 1},
                        {"floor", 51},  {"won", true}, {"souls", {{3, 2}, {0, 1}}},
                        {"base", 516}};

TEST(WorkerRunVerifierTest, WorkersSideBySideAnswerAsTheRulesDoOneAtATime) {
    const std::vector<std::string> records = {
        honestWin.dump(),
        R"({"seed":-7,"hero":0,"difficulty":2,"floor":13,"won":false,"souls":[[1,4]],"base":90})",
        R"({"seed":9,"hero":3,"difficulty":0,"floor":1,"won":false,"souls":[],"base":0})",
        R"({"refuse":"an impossible start"})",
        "not a record at all",
        std::string("\0\xff\xfe binary", 10),
    };
    ScriptedVerifier rules;
    HandClock clock;
    cloud::WorkerRunVerifier workers(3, ScriptedWorker(clock), rules);
    // Every record four times over, from six threads at once.
    std::atomic<size_t> next{0};
    std::vector<std::string> found(records.size() * 4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < found.size();)
                found[i] = ReplayOutcome(workers.Replay(records[i % records.size()], {}));
        });
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], ReplayOutcome(rules.Replay(records[i % records.size()], {})))
            << records[i % records.size()];
    EXPECT_EQ(workers.Heroes(), rules.Heroes());
    EXPECT_EQ(workers.Difficulties(), rules.Difficulties());
}

// A worker that crashes, hangs past the time limit or answers nonsense costs that replay (refused) and that
// worker: the next replay has a fresh one, and verifies as before.
TEST(WorkerRunVerifierTest, AWorkerThatFailsARecordIsRefusedAndReplaced) {
    const struct {
        const char* record;
        const char* refusal;
        bool hangs;
    } cases[] = {
        {R"({"crash":true})", "during the replay", false},
        {R"({"hang":true})", "longer than its time limit", true},
        {R"({"garble":true})", "what is no answer", false},
    };
    ScriptedVerifier rules;
    HandClock clock;
    cloud::ReplayWorker worker(ScriptedWorker(clock));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string before = WorkerPid(worker);
        ASSERT_FALSE(before.empty());
        clock.reads = 0;
        auto replay =
            std::async(std::launch::async, [&] { return worker.Replay(c.record, {.maxSeconds = 60}); });
        // For the worker that never answers the clock passes the limit and its grace, once the replay waits
        // for the answer against it.
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (c.hangs && clock.reads < 2 && std::chrono::steady_clock::now() < bound)
            std::this_thread::yield();
        if (c.hangs) clock.now += 62'001;
        ASSERT_EQ(replay.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        const cloud::ReplayedRun refused = replay.get();
        EXPECT_FALSE(refused.ok);
        EXPECT_THAT(refused.error, testing::HasSubstr(c.refusal));
        EXPECT_EQ(worker.Pid(), 0);
        const std::string after = WorkerPid(worker);
        EXPECT_FALSE(after.empty());
        EXPECT_NE(after, before);
        EXPECT_EQ(ReplayOutcome(worker.Replay(honestWin.dump(), {})),
                  ReplayOutcome(rules.Replay(honestWin.dump(), {})));
    }
}

// A worker killed from outside while it waits for a record costs no upload: the next record goes to a fresh
// one.
TEST(WorkerRunVerifierTest, AWorkerKilledWhileWaitingIsReplacedBeforeTheNextRecord) {
    ScriptedVerifier rules;
    HandClock clock;
    cloud::ReplayWorker worker(ScriptedWorker(clock));
    const std::string before = WorkerPid(worker);
    const pid_t pid = worker.Pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0); // dead, not yet reaped
    EXPECT_EQ(ReplayOutcome(worker.Replay(honestWin.dump(), {})),
              ReplayOutcome(rules.Replay(honestWin.dump(), {})));
    EXPECT_NE(WorkerPid(worker), before);
}

TEST(WorkerRunVerifierTest, AWorkerThatCannotStartRefusesTheRunWithTheReason) {
    cloud::ReplayWorkerOptions options;
    options.command = {"/nonexistent/replay-worker"};
    cloud::ReplayWorker worker(options);
    const cloud::ReplayedRun run = worker.Replay(honestWin.dump(), {});
    EXPECT_FALSE(run.ok);
    EXPECT_THAT(run.error, testing::HasSubstr("could not be started"));
}

} // namespace
