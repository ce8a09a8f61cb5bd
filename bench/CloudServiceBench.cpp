#include "ClosedPort.h"
#include "TempFolder.h"
#include "app/EmbeddedCloud.h"
#include "cloud/CloudService.h"
#include "cloud/HttpServer.h"
#include "cloud/RawClient.h"
#include "cloud/OpenStore.h"
#include "cloud/PostgresCluster.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

// The cloud service over loopback with 32 and 256 clients at once, each on its own kept-alive connection:
// requests per second (items_per_second) and the 99th percentile of the time one request takes (p99_ms), on
// SQLite and on PostgreSQL; the HTTP server alone answering a body as large as a ranking (its ceiling);
// and probes on new connections while 500 slow and 2,000 idle clients hold connections. The request lines
// are formatted as in service but not written out.
namespace {

// A bare HTTP/1.1 client on one kept-alive connection, so that the figures are the service's and not
// spent in a client library: sends a POST, reads the status line, headers and Content-Length body.
class LoopbackClient {
  public:
    explicit LoopbackClient(int port) : _port(port) { Connect(); }
    ~LoopbackClient() {
        if (_fd >= 0) close(_fd);
    }
    // The status of the answer, or -1 when the exchange failed also on a new connection (the service may
    // close a kept-alive one between requests, as any server may).
    int Post(const std::string& function, const std::string& body) {
        const int status = Exchange(function, body);
        if (status > 0) return status;
        Connect();
        return Exchange(function, body);
    }

  private:
    void Connect() {
        if (_fd >= 0) close(_fd);
        _in.clear();
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(_port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int on = 1;
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(_fd);
            _fd = -1;
        }
    }
    int Exchange(const std::string& function, const std::string& body) {
        if (_fd < 0) return -1;
        const std::string request = "POST /" + function +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        if (send(_fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return -1;
        size_t headerEnd;
        while ((headerEnd = _in.find("\r\n\r\n")) == std::string::npos)
            if (!Read()) return -1;
        const size_t length = _in.find("Content-Length: ");
        const size_t bodyBytes =
            length < headerEnd ? std::strtoul(_in.c_str() + length + 16, nullptr, 10) : 0;
        while (_in.size() < headerEnd + 4 + bodyBytes)
            if (!Read()) return -1;
        const int status = std::atoi(_in.c_str() + 9);
        _in.erase(0, headerEnd + 4 + bodyBytes);
        return status;
    }

  private:
    bool Read() {
        char buffer[16384];
        const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        _in.append(buffer, static_cast<size_t>(n));
        return true;
    }
    int _port;
    int _fd = -1;
    std::string _in;
};

constexpr int clients = 32;
constexpr int rankedRuns = 5000; // spread over 5 heroes, so a ranking answer holds 100 entries

struct Bench {
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<cloud::CloudService> service;
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<int> finished{0};
};
Bench g;

std::string ScoreBody(int i) {
    engine::ordered_json body = {{"id", "player-" + std::to_string(i % 977)},
                                 {"score", static_cast<int>((int64_t{i} * 7919) % 100000)},
                                 {"nickname", "Runner " + std::to_string(i % 101)},
                                 {"heroId", i % 5}};
    engine::ordered_json souls = engine::ordered_json::array();
    for (int s = 0; s < 12; ++s)
        souls.push_back({{"id", (i + s) % 30}, {"amount", 1 + s % 3}});
    body["souls"] = souls;
    return engine::Json::Dump(body);
}

void Start(const std::string& location, bool rankingsFilled, cloud::CloudServiceOptions options = {}) {
    engine::Log::SetQuiet(true);
    std::string error;
    auto store = cloud::OpenStore(location, error);
    if (!store) return;
    if (rankingsFilled) {
        cloud::CloudFunctions functions(*store);
        for (int i = 0; i < rankedRuns; ++i)
            functions.Call("SetScore", ScoreBody(i));
    }
    g.service = std::make_unique<cloud::CloudService>(std::move(options));
    if (!g.service->Start(std::move(store), "127.0.0.1", 0, error)) g.service.reset();
    g.latencies.clear();
    g.finished = 0;
}

void StartSqlite(bool filled, cloud::CloudServiceOptions options = {}) {
    g.folder = std::make_unique<TempFolder>();
    Start(*g.folder / "cloud.sqlite", filled, std::move(options));
}

void StartPostgres(bool filled) {
    std::string why;
    PostgresCluster* cluster = PostgresCluster::Shared(why);
    if (!cluster || !cluster->Reset(why)) return;
    Start(cluster->Url(), filled);
}

void SetupSqliteScores(const benchmark::State&) {
    StartSqlite(false);
}
void SetupSqliteRanking(const benchmark::State&) {
    StartSqlite(true);
}
void SetupPostgresScores(const benchmark::State&) {
    StartPostgres(false);
}
void SetupPostgresRanking(const benchmark::State&) {
    StartPostgres(true);
}
void Teardown(const benchmark::State&) {
    g.service.reset();
    g.folder.reset();
    engine::Log::SetQuiet(false);
}

// One client's share: requests one after another on one connection; the last client to finish reports
// the p99 of every request of the run (the others report 0, and counters add up over the clients).
void Serve(benchmark::State& state, const std::string& function, bool scores) {
    if (!g.service) {
        state.SkipWithError("the service did not start (is PostgreSQL installed?)");
        return;
    }
    LoopbackClient client(g.service->port());
    std::vector<double> mine;
    mine.reserve(1 << 16);
    std::mt19937 random(static_cast<unsigned>(state.thread_index()));
    int i = state.thread_index() * 100000;
    int failures = 0;
    for (auto _ : state) {
        const std::string body =
            scores ? ScoreBody(++i) : "{\"heroId\":" + std::to_string(random() % 5) + "}";
        const auto started = std::chrono::steady_clock::now();
        const int status = client.Post(function, body);
        mine.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (status != 200) ++failures;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] = failures;
    double p99 = 0;
    {
        std::lock_guard lock(g.mutex);
        g.latencies.insert(g.latencies.end(), mine.begin(), mine.end());
        if (++g.finished == state.threads()) {
            const size_t at = g.latencies.size() * 99 / 100;
            std::nth_element(g.latencies.begin(), g.latencies.begin() + at, g.latencies.end());
            p99 = g.latencies.empty() ? 0 : g.latencies[at];
            g.latencies.clear();
            g.finished = 0;
        }
    }
    state.counters["p99_ms"] = p99;
}

// The HTTP server by itself: every request answered with a fixed body of a ranking's size (28.7 KB).
struct Ceiling {
    std::unique_ptr<cloud::HttpServer> server;
    std::thread thread;
    int port = 0;
};
Ceiling g_ceiling;

void SetupCeiling(const benchmark::State&) {
    const std::string body(28700, 'x');
    g_ceiling.server = std::make_unique<cloud::HttpServer>(cloud::HttpServerOptions{}, [body](const cloud::HttpRequest&) {
        cloud::HttpAnswer answer;
        answer.body = body;
        return answer;
    });
    std::string error;
    if (!g_ceiling.server->Bind("127.0.0.1", 0, error)) return;
    g_ceiling.port = g_ceiling.server->port();
    g_ceiling.thread = std::thread([] { g_ceiling.server->Run(); });
}

void TeardownCeiling(const benchmark::State&) {
    g_ceiling.server->Stop();
    g_ceiling.thread.join();
    g_ceiling.server.reset();
}

void BM_HttpCeiling(benchmark::State& state) {
    LoopbackClient client(g_ceiling.port);
    int failures = 0;
    for (auto _ : state)
        failures += client.Post("node-app", "{\"heroId\":1}") != 200;
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] = failures;
}

// 500 clients that began a request and never finish it, and 2,000 idle connections
// (spread over four addresses, under the per-address cap), all from addresses other than the probe's.
std::vector<std::unique_ptr<RawClient>> g_hostile;

void SetupProbe(const benchmark::State&) {
    RawClient::RaiseFileLimit();
    // Deadlines long enough that every hostile connection stays open through the run, however loaded
    // the machine.
    cloud::CloudServiceOptions options;
    options.http.idle = options.http.request = std::chrono::seconds(60);
    StartSqlite(true, std::move(options));
    if (!g.service) return;
    for (int i = 0; i < 500; ++i) {
        g_hostile.push_back(std::make_unique<RawClient>(g.service->port(), "127.0.0.2"));
        g_hostile.back()->Send("POST /GetTime HTTP/1.1\r\nHost: x\r\n");
    }
    const char* idle[] = {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"};
    for (int i = 0; i < 2000; ++i)
        g_hostile.push_back(std::make_unique<RawClient>(g.service->port(), idle[i % 4]));
}

void TeardownProbe(const benchmark::State& state) {
    g_hostile.clear();
    Teardown(state);
}

// One GetTime on a new connection per iteration, from 127.0.0.1; p99_ms over the run.
void BM_CloudProbeBesideSlowAndIdleClients(benchmark::State& state) {
    if (!g.service) {
        state.SkipWithError("the service did not start");
        return;
    }
    std::vector<double> times;
    int failures = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        RawClient probe(g.service->port());
        failures += probe.Post("GetTime", "{}", 2000) != 200;
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    const size_t at = times.size() * 99 / 100;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(at), times.end());
    state.counters["p99_ms"] = times.empty() ? 0 : times[at];
    state.counters["failures"] = failures;
    state.counters["open"] = g.service->connections();
}
BENCHMARK(BM_CloudProbeBesideSlowAndIdleClients)
    ->Setup(SetupProbe)
    ->Teardown(TeardownProbe)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMicrosecond);

void BM_CloudSetScore(benchmark::State& state) {
    Serve(state, "SetScore", true);
}
void BM_CloudRanking(benchmark::State& state) {
    Serve(state, "node-app", false);
}

// What the game's main thread spends starting its own service: binding the port and starting the thread
// (the store opens on that thread). Stopping is not timed.
void BM_EmbeddedCloudStart(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    TempFolder data;
    for (auto _ : state) {
        EmbeddedCloud cloud;
        if (!cloud.Start("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", data / "cloud.sqlite")) {
            state.SkipWithError("cannot start");
            break;
        }
        state.PauseTiming();
        cloud.Stop();
        state.ResumeTiming();
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_EmbeddedCloudStart)->Unit(benchmark::kMicrosecond);

// Each workload on each store, with 32 client threads and wall-clock time.
const bool registered = [] {
    const struct {
        const char* name;
        void (*run)(benchmark::State&);
        void (*setup)(const benchmark::State&);
    } all[] = {{"BM_CloudSetScore/SQLite", BM_CloudSetScore, SetupSqliteScores},
               {"BM_CloudRanking/SQLite", BM_CloudRanking, SetupSqliteRanking},
               {"BM_CloudSetScore/PostgreSQL", BM_CloudSetScore, SetupPostgresScores},
               {"BM_CloudRanking/PostgreSQL", BM_CloudRanking, SetupPostgresRanking}};
    for (const auto& b : all) {
        for (const int threads : {clients, 256})
            benchmark::RegisterBenchmark(b.name, b.run)
                ->Setup(b.setup)
                ->Teardown(Teardown)
                ->Threads(threads)
                ->UseRealTime()
                ->MinTime(1.0)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_HttpCeiling/28.7KB", BM_HttpCeiling)
        ->Setup(SetupCeiling)
        ->Teardown(TeardownCeiling)
        ->Threads(clients)
        ->UseRealTime()
        ->MinTime(1.0)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
