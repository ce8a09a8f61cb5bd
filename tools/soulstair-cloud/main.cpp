// soulstair-cloud: the game's cloud service and its code book.
#include "cloud/CloudService.h"
#include "cloud/OpenStore.h"
#include "cloud/ReplayWorkerLoop.h"
#include "cloud/ServerSecret.h"
#include "cloud/WorkerRunVerifier.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "verify/GameRunVerifier.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
// The argument a replay worker is started with: the service's own program, reading its requests on
// descriptor 3 (not for people: see ReplayWorkerLoop).
constexpr const char* replayWorkerArgument = "--replay-worker";

// One replay thread and worker process per core, four at most.
std::string DefaultReplayThreads() {
    // hardware_concurrency may answer 0 when the count is unknown; the clamp then gives 1, and 16
    // cores give 4.
    return std::to_string(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// The command line as Parse found it. Numbers stay text here and are checked with Whole by the
// command that uses them, so a bad number is reported there with its own message.
struct Args {
    std::vector<std::string> words; // what is not an option
    std::string listen = "127.0.0.1:47800";
    std::string db;
    std::string uses = "1";
    std::vector<std::string> origins; // --allow-origin, in the order given
    std::string web;                  // --web: the browser build's folder
    std::string secretFile;           // --secret-file (default: cloud.secret beside the default database)
    std::string uploadsPerMinute = "0";
    std::string replayThreads = DefaultReplayThreads();
    std::string replayQueue = "64";
    std::string tokenHours = "24";
    bool verifiedOnly = false;
    bool behindProxy = false; // --behind-proxy: count uploads by X-Forwarded-For from a local proxy
    // False once an argument starting with "--" is unknown or lacks its value; main then prints
    // the usage.
    bool ok = true;
};

// Sorts the arguments into options and plain words, which may be mixed in any order. A repeated
// option keeps its last value, except --allow-origin, which collects them all. Parsing stops at
// the first bad option.
Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc && a.ok; ++i) {
        const std::string arg = argv[i];
        // An option left without a value as the last argument matches none of the value branches
        // and falls through to the "--" test, which clears ok. A value is taken as it stands, even
        // when it begins with "--".
        const bool hasValue = i + 1 < argc;
        if (arg == "--listen" && hasValue)
            a.listen = argv[++i];
        else if (arg == "--db" && hasValue)
            a.db = argv[++i];
        else if (arg == "--uses" && hasValue)
            a.uses = argv[++i];
        else if (arg == "--allow-origin" && hasValue)
            a.origins.push_back(argv[++i]);
        else if (arg == "--web" && hasValue)
            a.web = argv[++i];
        else if (arg == "--secret-file" && hasValue)
            a.secretFile = argv[++i];
        else if (arg == "--uploads-per-minute" && hasValue)
            a.uploadsPerMinute = argv[++i];
        else if (arg == "--replay-threads" && hasValue)
            a.replayThreads = argv[++i];
        else if (arg == "--replay-queue" && hasValue)
            a.replayQueue = argv[++i];
        else if (arg == "--token-hours" && hasValue)
            a.tokenHours = argv[++i];
        else if (arg == "--verified-only")
            a.verifiedOnly = true;
        else if (arg == "--behind-proxy")
            a.behindProxy = true;
        else if (arg.rfind("--", 0) == 0)
            a.ok = false;
        else
            a.words.push_back(arg);
    }
    return a;
}

// Returns the exit status for a wrong command line, so callers can return the call itself.
int Usage() {
    std::fputs("usage: soulstair-cloud serve [--listen HOST:PORT] [--db FILE|postgresql://...]\n"
               "                            [--allow-origin https://HOST[:PORT]]... [--web DIR]\n"
               "                            [--secret-file FILE] [--verified-only] [--uploads-per-minute N]\n"
               "                            [--replay-threads N] [--replay-queue N] [--token-hours N]\n"
               "                            [--behind-proxy]\n"
               "       soulstair-cloud add-code CODE VALUE [--uses N] [--db ...]\n"
               "       soulstair-cloud codes [--db ...]\n"
               "The default database is cloud.sqlite in the game's data folder; the server secret comes from\n"
               "SOULSTAIR_CLOUD_SECRET or the secret file (default: cloud.secret beside the SQLite file, or\n"
               "in the data folder; made when missing, readable by its owner only).\n",
               stderr);
    return 2;
}

// The whole of `text` as a decimal number from min to max, or nothing. Callers keep both bounds
// within int32_t, so the cast loses nothing.
std::optional<int32_t> Whole(const std::string& text, long min, long max) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // "12a" leaves `end` at the 'a' and is refused. Empty text needs its own test, because there
    // `end` already stands at the terminator and the value reads as 0.
    if (text.empty() || *end || v < min || v > max) return std::nullopt;
    return static_cast<int32_t>(v);
}

// The store links the browser build carries beside its page (store-links.json, written by scripts/web
// from the deployment's settings); none without one.
std::vector<cloud::StoreLink> WebStoreLinks(const std::string& web) {
    // An unreadable file costs the store page its links but does not keep the service from
    // starting.
    if (web.empty()) return {};
    const std::filesystem::path file = std::filesystem::path(web) / "store-links.json";
    if (!std::filesystem::is_regular_file(file)) return {};
    const engine::JsonDocument doc = engine::Json::ParseFile(file.string());
    if (!doc.ok) std::fprintf(stderr, "soulstair-cloud: %s; the store page lists no links\n", doc.error.ToString().c_str());
    return doc.ok ? cloud::StoreLinks::Parse(doc.value) : std::vector<cloud::StoreLink>{};
}

// `name` in the game's data folder, or "" (said on stderr, `option` being what to give instead).
std::string DataFile(const char* name, const char* option) {
    const std::string folder = engine::Prefs::DefaultFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "soulstair-cloud: no data folder (set HOME or XDG_DATA_HOME), give %s\n", option);
        return {};
    }
    return (std::filesystem::path(folder) / name).string();
}

// The database named by --db, or the default file in the game's data folder.
std::unique_ptr<cloud::CloudStore> Store(const Args& a) {
    // Returns null when there is no location or the store does not open. Both have been reported
    // by then, so callers just return their status.
    const std::string location = a.db.empty() ? DataFile("cloud.sqlite", "--db") : a.db;
    if (location.empty()) return nullptr;
    std::string error;
    auto store = cloud::OpenStore(location, error);
    if (!store) std::fprintf(stderr, "soulstair-cloud: %s\n", error.c_str());
    return store;
}

// "HOST:PORT" or "[IPv6]:PORT".
bool SplitAddress(const std::string& address, std::string& host, int& port) {
    // The last colon separates the port, so the colons inside an IPv6 address stay with the host:
    // "[::1]:8080" splits into "[::1]" and 8080, and the brackets are then taken off to leave
    // "::1". On failure `host` may already have been changed.
    const auto colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = address.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Port 0 is allowed; Serve prints the port the service really got.
    const auto p = Whole(address.substr(colon + 1), 0, 65535);
    if (!p) return false;
    port = *p;
    return true;
}

// The trust settings of --secret-file, --verified-only and the limits; nothing when one is wrong (said on
// stderr).
std::optional<cloud::CloudRules> Rules(const Args& a) {
    // The numbers are checked first, so a wrong one ends the command before a secret is loaded or
    // a worker started.
    cloud::CloudRules rules;
    const auto perMinute = Whole(a.uploadsPerMinute, 0, INT32_MAX);
    const auto threads = Whole(a.replayThreads, 1, 1024);
    const auto queue = Whole(a.replayQueue, 1, 1 << 20);
    const auto hours = Whole(a.tokenHours, 1, 24 * 365);
    if (!perMinute || !threads || !queue || !hours) {
        std::fputs("soulstair-cloud: --uploads-per-minute wants 0 (no limit) or more, --replay-threads and "
                   "--replay-queue 1 or more, --token-hours 1 or more\n",
                   stderr);
        return std::nullopt;
    }
    // By default beside the SQLite file (or in the data folder, for PostgreSQL).
    std::string file = a.secretFile;
    // A bare file name such as "cloud.sqlite" has an empty parent path, which puts the secret in
    // the current directory.
    if (file.empty() && !a.db.empty() && !cloud::IsPostgres(a.db))
        file = (std::filesystem::path(a.db).parent_path() / "cloud.secret").string();
    // Reached with no name yet when --db is absent or names a PostgreSQL database.
    if (file.empty()) file = DataFile("cloud.secret", "--secret-file");
    if (file.empty()) return std::nullopt;
    std::string error;
    const auto secret = cloud::ServerSecret::Load(file, error);
    if (!secret) {
        std::fprintf(stderr, "soulstair-cloud: %s\n", error.c_str());
        return std::nullopt;
    }
    // The game's own rules replay the uploaded runs, each in a worker process (this program again) of one of
    // the replay threads.
    static const GameRunVerifier gameRules;
    cloud::ReplayWorkerOptions workers;
    // On Linux this path leads to the running program itself, however it was started, so the
    // workers run the same rules as the service. main recognises the argument.
    workers.command = {"/proc/self/exe", replayWorkerArgument};
    // Static, because rules.verifier keeps its address after this function returns. It is built on
    // the first call with that call's thread count, and it refers to gameRules, which is static
    // for the same reason.
    static cloud::WorkerRunVerifier verifier(*threads, workers, gameRules);
    if (!verifier.Start(error)) {
        std::fprintf(stderr, "soulstair-cloud: %s\n", error.c_str());
        return std::nullopt;
    }
    rules.verifier = &verifier;
    rules.secret = *secret;
    rules.verifiedOnly = a.verifiedOnly;
    rules.uploadsPerMinute = *perMinute;
    // The same count as the worker verifier was built with, so each replay thread can have a
    // worker of its own.
    rules.verify.replayThreads = *threads;
    rules.verify.replayQueue = *queue;
    // Widened before multiplying: 24 hours are 86,400,000 ms, but the longest age allowed, 8760
    // hours, is 31,536,000,000 ms and does not fit in 32 bits.
    rules.verify.tokenMaxAgeMs = int64_t{*hours} * 3600 * 1000;
    return rules;
}

// Serves until SIGINT or SIGTERM, then stops cleanly (requests in progress are answered).
int Serve(const Args& a) {
    // Returns 2 when the settings are refused or Rules fails, 1 when the database or the listening
    // fails, and 0 after a stop signal.
    std::string host;
    int port = 0;
    if (!SplitAddress(a.listen, host, port)) {
        std::fprintf(stderr, "soulstair-cloud: --listen wants HOST:PORT, not %s\n", a.listen.c_str());
        return 2;
    }
    for (const std::string& origin : a.origins) {
        if (cloud::CorsPolicy::IsOrigin(origin)) continue;
        std::fprintf(stderr,
                     "soulstair-cloud: --allow-origin wants an exact origin such as https://play.example.org "
                     "(lower case, no path, no '*'), not %s\n",
                     origin.c_str());
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait below needs these signals blocked; left unblocked, their default action would end
    // the process without reaching service.Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // before any thread starts, so all inherit it
    if (!a.web.empty() && !std::filesystem::is_regular_file(std::filesystem::path(a.web) / "index.html")) {
        std::fprintf(stderr,
                     "soulstair-cloud: --web wants the browser build's folder (with index.html), not %s\n",
                     a.web.c_str());
        return 2;
    }
    // Comes before the database, so wrong limits or a missing secret end the command before a
    // store is opened. It must stay after the signal mask, since it starts the verifier.
    std::optional<cloud::CloudRules> rules = Rules(a);
    if (!rules) return 2;
    auto store = Store(a);
    if (!store) return 1;
    cloud::CloudService service({.http = {},
                                 .allowedOrigins = a.origins,
                                 .webRoot = a.web,
                                 .storeLinks = WebStoreLinks(a.web),
                                 .rules = std::move(*rules),
                                 .behindProxy = a.behindProxy});
    std::string error;
    // The store is handed over to the service here and must not be used afterwards.
    if (!service.Start(std::move(store), host, port, error)) {
        std::fprintf(stderr, "soulstair-cloud: %s\n", error.c_str());
        return 1;
    }
    // Prints service.port() rather than `port`, since with --listen HOST:0 the system picks the
    // number. The flush matters when stdout is a pipe: the line would otherwise wait in the buffer
    // while the program sleeps in sigwait, and a reader waiting for the port would not see it.
    std::printf("soulstair-cloud: listening on %s:%d\n", host.c_str(), service.port());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.Stop();
    return 0;
}

// main has checked that there are exactly three words, so words[1] and words[2] exist.
int AddCode(const Args& a) {
    const std::string& code = a.words[1];
    // The cast in the loop matters: isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    bool plain = !code.empty() && code.size() <= cloud::CloudFunctions::maxIdCharacters;
    for (const char c : code)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    // A code may be worth 0, but it must have at least one use.
    const auto value = Whole(a.words[2], 0, INT32_MAX);
    const auto uses = Whole(a.uses, 1, INT32_MAX);
    if (!plain) {
        std::fputs("soulstair-cloud: a code is 1 to 64 letters, digits, '-' or '_'\n", stderr);
        return 2;
    }
    if (!value || !uses) {
        std::fputs("soulstair-cloud: VALUE must be a whole number of 0 or more, --uses one of 1 or more\n",
                   stderr);
        return 2;
    }
    auto store = Store(a);
    if (!store) return 1;
    std::string error;
    if (!store->AddCode(code, *value, *uses, error)) {
        std::fprintf(stderr, "soulstair-cloud: %s\n", error.c_str());
        return 1;
    }
    // Shows the code in the form CodeKey gives it, which may differ from what was typed.
    std::printf("added %s: %d money, %d use%s\n", cloud::CodeKey(code).c_str(), *value, *uses, *uses == 1 ? "" : "s");
    return 0;
}

int Codes(const Args& a) {
    auto store = Store(a);
    if (!store) return 1;
    const auto codes = store->Codes();
    // No value means the read failed and ends with 1; an empty list is a success and prints just
    // the heading.
    if (!codes) {
        std::fputs("soulstair-cloud: cannot read the codes\n", stderr);
        return 1;
    }
    std::printf("%-24s %10s %10s %10s %10s\n", "code", "value", "uses left", "redeemed", "collected");
    for (const cloud::RewardCode& c : *codes)
        std::printf("%-24s %10d %10d %10d %10d\n", c.code.c_str(), c.value, c.usesLeft, c.redeemed,
                    c.collected);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    // Tested before Parse, which would refuse this argument as an unknown option. It must be the
    // sole argument, as Rules passes it, and descriptor 3 is where Serve finds the service's
    // messages.
    if (argc == 2 && std::string(argv[1]) == replayWorkerArgument) {
        // Info messages are held back in a worker; warnings and above still appear.
        engine::Log::SetThreshold(engine::Log::Level::Warn);
        GameRunVerifier rules;
        return cloud::ReplayWorkerLoop::Serve(3, rules);
    }
    const Args a = Parse(argc, argv);
    if (!a.ok || a.words.empty()) return Usage();
    const std::string& command = a.words[0];
    // The word count is exact, so "serve now" matches no command and ends in the usage.
    if (command == "serve" && a.words.size() == 1) return Serve(a);
    // Only serve answers browsers and verifies runs.
    if (!a.origins.empty() || a.verifiedOnly || a.behindProxy || !a.secretFile.empty()) return Usage();
    if (command == "add-code" && a.words.size() == 3) return AddCode(a);
    if (command == "codes" && a.words.size() == 1) return Codes(a);
    return Usage();
}
