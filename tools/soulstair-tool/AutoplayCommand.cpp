/*
 * Plays whole games with a bot and reports how they went, either as separate runs on consecutive
 * seeds or, with --career, as a row of runs on one player's progress. Each mode checks its
 * options, opens a settings store, plays, and gathers the reports into one JSON summary. The
 * printed text is read back from that summary, so the screen and the --json file agree. The seed
 * being played is kept in globals for the signal handler. The exit status is 0 for runs without
 * problems, 1 when a run reported one, and 2 for wrong options or a file or store that fails.
 */
#include "Autoplayer.h"
#include "Career.h"
#include "Command.h"
#include "TemporaryFolder.h"
#include "core/PPKey.h"
#include "core/SaveTrace.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progression/HeroData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>

#include <unistd.h>

namespace {

// The seed of the run being played, for the report of a run that brings the program down.
volatile std::sig_atomic_t gPlaying = 0;
// Read by the handler while gPlaying is set. It is wider than the seed option's range because the
// run's number is added to the seed.
long long gSeed = 0;

// A crash or an abort in a run: its seed on the error stream (with async-signal-safe calls only), then the
// signal's usual ending.
extern "C" void OnFatalSignal(int sig) {
    // Builds the line by hand, since printf and std::string are not async-signal-safe. Outside a
    // run there is no seed to tell and this part is skipped.
    if (gPlaying) {
        char line[96] = "autoplay: the run with seed ";
        size_t n = sizeof("autoplay: the run with seed ") - 1;
        char digits[24];
        size_t d = 0;
        // Takes the digits from the last to the first, so the next loop copies them backwards: 52
        // is stored as '2', '5'. The d == 0 test gives seed 0 its one digit. Seeds are never
        // negative here, because the options refuse such values. The longest line is 28 + 19 + 19
        // = 66 characters and fits in the 96.
        for (long long v = gSeed; d == 0 || v > 0; v /= 10)
            digits[d++] = static_cast<char>('0' + v % 10);
        while (d > 0)
            line[n++] = digits[--d];
        for (const char* tail = " ended the program\n"; *tail; ++tail)
            line[n++] = *tail;
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, n);
    }
    // With the default action back in place, raising the signal again ends the program with that
    // signal's usual status instead of entering this handler once more.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Returns the exit status for wrong options and failed files or stores, apart from the 1 that
// reports problems within runs.
int Fail(const std::string& message) {
    std::fprintf(stderr, "autoplay: %s\n", message.c_str());
    return 2;
}

// The summary of many runs: wins, where runs ended, deaths by floor, rounds per floor, speed, problems.
nlohmann::ordered_json Summary(const std::vector<RunReport>& runs, long long hero, long long difficulty,
                               long long level, long long seed, double seconds) {
    // `reached` counts the floor each run ended on, whatever the ending, while `deaths` counts
    // just the runs that died there. A won or stopped run therefore appears in the first table
    // alone.
    std::map<int, int> reached, deaths;
    long long rounds = 0, floors = 0;
    int wins = 0, spells = 0, summonings = 0, defences = 0, resumes = 0;
    long long commands = 0;
    std::vector<int> ended;
    nlohmann::ordered_json problems = nlohmann::ordered_json::array();
    for (const RunReport& r : runs) {
        wins += r.won ? 1 : 0;
        ++reached[r.floor];
        if (r.died) ++deaths[r.floor];
        ended.push_back(r.floor);
        spells += r.spells;
        summonings += r.summonings;
        defences += r.defences;
        commands += r.commands;
        resumes += r.resumes;
        // Rounds and floors are totalled over all runs before dividing, so each floor weighs the
        // same, not each run: runs with rounds {4, 6} and {8} give 18 / 3 = 6.
        for (int n : r.roundsPerFloor)
            rounds += n;
        floors += static_cast<long long>(r.roundsPerFloor.size());
        if (!r.problem.empty())
            problems.push_back({{"seed", r.seed}, {"floor", r.floor}, {"problem", r.problem}});
    }
    // JSON object keys must be strings. The map is walked in numeric order and ordered_json keeps
    // the order of insertion, so floor 2 stays before floor 10.
    auto table = [](const std::map<int, int>& m) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [floor, n] : m)
            out[std::to_string(floor)] = n;
        return out;
    };
    // The floor by which that share of the runs had ended (the lower middle for the median).
    std::sort(ended.begin(), ended.end());
    // Needs `ended` sorted, and a share above 0. With runs ended on floors 3, 5, 8 and 12, a share
    // of 0.5 gives ceil(2.0) - 1 = 1, which is floor 5, and 0.9 gives ceil(3.6) - 1 = 3, which is
    // floor 12. Without runs the answer is 0.
    auto byShare = [&ended](double share) {
        if (ended.empty()) return 0;
        const auto at = static_cast<size_t>(std::ceil(share * static_cast<double>(ended.size()))) - 1;
        return ended[std::min(at, ended.size() - 1)];
    };
    nlohmann::ordered_json out;
    out["runs"] = runs.size();
    out["hero"] = hero;
    out["difficulty"] = difficulty;
    out["level"] = level;
    out["seed"] = seed;
    out["wins"] = wins;
    // The guards here and in the two other quotients keep a division by zero out of the JSON.
    out["winRate"] = runs.empty() ? 0.0 : static_cast<double>(wins) / static_cast<double>(runs.size());
    out["medianFloor"] = byShare(0.5);
    out["floor90"] = byShare(0.9);
    out["floorReached"] = table(reached);
    out["deathsByFloor"] = table(deaths);
    out["meanRoundsPerFloor"] = floors ? static_cast<double>(rounds) / static_cast<double>(floors) : 0.0;
    out["spells"] = spells;
    out["summonings"] = summonings;
    out["defences"] = defences;
    out["commands"] = commands;
    out["resumes"] = resumes;
    out["runsPerSecond"] = seconds > 0 ? static_cast<double>(runs.size()) / seconds : 0.0;
    out["problems"] = problems;
    // Each run's score in run order, which its record (autoplay --record) replays to.
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (const RunReport& r : runs) scores.push_back(r.score);
    out["scores"] = scores;
    return out;
}

// With --record DIR: each run's record as DIR/<run number>.run (numbered from 1); false when one is not written.
bool WriteRecords(const std::string& folder, const std::vector<RunReport>& runs) {
    // The error code is not examined: when the folder cannot be made, opening the first file in it
    // fails and gives false.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (size_t i = 0; i < runs.size(); ++i) {
        std::ofstream out(std::filesystem::path(folder) / (std::to_string(i + 1) + ".run"), std::ios::binary);
        out << runs[i].record;
        // An empty record counts as a failure too. The first failure ends the loop, and files
        // already written stay.
        if (!out || runs[i].record.empty()) return false;
    }
    return true;
}

// Reads the fields by the names Summary gives them. The object is const, and looking up a missing
// key in a const JSON object is undefined, so a key renamed there must be renamed here as well.
void Print(const nlohmann::ordered_json& s) {
    std::printf("runs %d  hero %d  difficulty %d  level %d  seed %lld\n", s["runs"].get<int>(),
                s["hero"].get<int>(), s["difficulty"].get<int>(), s["level"].get<int>(),
                s["seed"].get<long long>());
    std::printf("wins %d (%.1f%%)  median floor %d  90%% of runs ended by floor %d\n", s["wins"].get<int>(),
                100.0 * s["winRate"].get<double>(), s["medianFloor"].get<int>(), s["floor90"].get<int>());
    std::printf("floor reached:");
    for (const auto& [floor, n] : s["floorReached"].items())
        std::printf(" %s:%d", floor.c_str(), n.get<int>());
    std::printf("\ndeaths by floor:");
    for (const auto& [floor, n] : s["deathsByFloor"].items())
        std::printf(" %s:%d", floor.c_str(), n.get<int>());
    std::printf("\nmean rounds per floor %.2f\nspells %d  summonings %d  defences %d\ncommands %lld  resumes %d\n"
                "runs per second %.2f\n",
                s["meanRoundsPerFloor"].get<double>(), s["spells"].get<int>(), s["summonings"].get<int>(),
                s["defences"].get<int>(), s["commands"].get<long long>(), s["resumes"].get<int>(),
                s["runsPerSecond"].get<double>());
    for (const auto& p : s["problems"])
        std::printf("PROBLEM seed %lld floor %d: %s\n", p["seed"].get<long long>(), p["floor"].get<int>(),
                    p["problem"].get<std::string>().c_str());
}

// With --trace-saves: every save before and after the store takes it (see SaveTrace).
void TraceSaves(const Options& options) {
    if (options.Has("trace-saves")) SaveTrace::Start();
}

// One run as a line of JSON for --record-runs: how it ended, its floors, the bot's actions and the score.
std::string RunLine(const RunReport& r) {
    // Sixteen hex digits and the terminator. The digest is written as text because many JSON
    // readers keep numbers as doubles, which cannot hold every 64-bit value; 255 becomes
    // "00000000000000ff".
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(r.actionDigest));
    nlohmann::ordered_json line;
    line["seed"] = r.seed;
    // "stopped" is a run that neither won nor died.
    line["end"] = r.won ? "won" : (r.died ? "died" : "stopped");
    line["floor"] = r.floor;
    line["roundsPerFloor"] = r.roundsPerFloor;
    line["actions"] = r.actions;
    line["actionDigest"] = digest;
    line["draws"] = r.draws;
    line["spells"] = r.spells;
    line["summonings"] = r.summonings;
    line["defences"] = r.defences;
    line["gold"] = r.gold;
    line["soulUnits"] = r.soulUnits;
    line["soulKinds"] = r.soulKinds;
    line["buffs"] = r.buffs;
    line["prize"] = r.prize;
    line["problem"] = r.problem;
    return line.dump();
}

// False for a missing value as well, so one test covers an absent option and one out of range.
// After it has passed, the value may be dereferenced.
bool InRange(const std::optional<long long>& v, long long low, long long high) {
    return v && *v >= low && *v <= high;
}

// The summary of a career: wins, the first win, and the run after which each hero stood at level 4.
nlohmann::ordered_json CareerSummary(const std::vector<CareerRun>& runs, long long seed) {
    nlohmann::ordered_json out;
    // Runs are numbered from 1, which leaves 0 free to mean that no run was won.
    int wins = 0, firstWin = 0;
    std::map<int, int> levelFour;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < runs.size(); ++i) {
        const CareerRun& r = runs[i];
        const int n = static_cast<int>(i) + 1;
        if (r.report.won && !firstWin) firstWin = n;
        wins += r.report.won ? 1 : 0;
        // The count test keeps the first run at which a hero stood at the highest level; later
        // runs, where the hero still stands there, do not overwrite it. Level lists {4, 0} after
        // run 7 and {4, 4} after run 9 give hero 0 the 7 and hero 1 the 9.
        for (size_t h = 0; h < r.levelsAfter.size(); ++h)
            if (r.levelsAfter[h] == HeroData::maxLevel && !levelFour.count(static_cast<int>(h)))
                levelFour[static_cast<int>(h)] = n;
        list.push_back({{"run", n},          {"seed", r.report.seed},   {"hero", r.hero},
                        {"level", r.level},  {"difficulty", r.difficulty}, {"floor", r.report.floor},
                        {"won", r.report.won}, {"prize", r.report.prize}, {"moneyAfter", r.moneyAfter},
                        {"spent", r.spent},  {"bought", r.bought},     {"problem", r.report.problem}});
    }
    out["runs"] = runs.size();
    out["seed"] = seed;
    out["wins"] = wins;
    out["firstWin"] = firstWin;
    // Heroes who did not get to that level have no entry, which RunCareer prints as "never".
    nlohmann::ordered_json four = nlohmann::ordered_json::object();
    for (const auto& [hero, n] : levelFour) four[std::to_string(hero)] = n;
    out["levelFourAfterRun"] = four;
    out["career"] = list;
    return out;
}

// The bot's policy from --policy (novice when absent); false for a name that is none.
bool ReadPolicy(const Options& options, Policy& policy) {
    // An unknown name still sets `policy` to novice, so callers must go by the returned value.
    const std::string name = options.Get("policy").value_or("novice");
    policy = name == "careful" ? Policy::careful : Policy::novice;
    return name == "careful" || name == "novice";
}

int RunCareer(const Options& options) {
    const auto runs = options.GetInt("career");
    Policy policy = Policy::novice;
    // An absent --seed means 1, but one given without a usable number stays empty and is refused
    // by InRange below.
    const auto seed = options.Has("seed") ? options.GetInt("seed") : std::optional<long long>(1);
    const std::string store = options.Get("store").value_or("");
    if (!options.Errors().empty() || !InRange(runs, 1, 100000) ||
        !InRange(seed, 0, std::numeric_limits<int32_t>::max()) || !ReadPolicy(options, policy))
        return Fail("needs --career R [--seed S] [--policy careful|novice] [--store DIR] [--json FILE] [--trace-saves]");
    // The store is opened just when --store is given, and an empty folder name is refused before
    // trying. Without the option the settings live in memory, so the player's own stored progress
    // is not touched.
    if (options.Has("store") ? (store.empty() || !engine::Prefs::Open(store)) : false)
        return Fail("cannot open the settings folder '" + store + "'");
    if (!options.Has("store")) engine::Prefs::UseMemory();
    TraceSaves(options);
    // Must follow the choice of the store above, since it writes into whichever one is open.
    engine::Prefs::SetInt(PPKey::fastMode, 1);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(sig, OnFatalSignal);
    gPlaying = 1;
    // A crash is reported with the seed of the whole career, whichever of its runs was being
    // played; that is the seed to give to --career again.
    gSeed = *seed;
    const std::vector<CareerRun> career = Career(*seed, policy).Play(static_cast<int>(*runs));
    gPlaying = 0;
    const nlohmann::ordered_json summary = CareerSummary(career, *seed);
    bool problems = false;
    for (const auto& r : summary["career"]) {
        std::printf("run %3d: hero %s level %d difficulty %d floor %2d %-4s prize %5d money %7d spent %6d%s%s%s%s\n",
                    r["run"].get<int>(), std::to_string(r["hero"].get<int>()).c_str(),
                    r["level"].get<int>(), r["difficulty"].get<int>(), r["floor"].get<int>(),
                    r["won"].get<bool>() ? "won" : "died", r["prize"].get<int>(), r["moneyAfter"].get<int>(),
                    r["spent"].get<int>(), r["bought"].get<std::string>().empty() ? "" : "  (",
                    r["bought"].get<std::string>().c_str(), r["bought"].get<std::string>().empty() ? "" : ")",
                    r["problem"].get<std::string>().empty() ? "" : ("  PROBLEM " + r["problem"].get<std::string>()).c_str());
        // One run with a problem is enough for exit status 1, though the rest of the table is
        // still printed.
        problems = problems || !r["problem"].get<std::string>().empty();
    }
    std::printf("runs %d  seed %lld  wins %d  first win %s\n", summary["runs"].get<int>(), *seed, summary["wins"].get<int>(),
                summary["firstWin"].get<int>() ? ("at run " + std::to_string(summary["firstWin"].get<int>())).c_str()
                                               : "never");
    std::printf("level 4 after run:");
    // Looks the heroes up by their id as text, the form CareerSummary uses for its keys.
    for (int h = 0; h < 5; ++h) {
        const auto& four = summary["levelFourAfterRun"];
        const std::string key = std::to_string(h);
        std::printf(" hero %d %s", h, four.contains(key) ? std::to_string(four[key].get<int>()).c_str() : "never");
    }
    std::printf("\n");
    engine::Prefs::Close();
    if (const auto jsonFile = options.Get("json")) {
        // A file that did not open leaves the stream failed, so the single test after writing
        // covers opening too.
        std::ofstream out(*jsonFile);
        out << summary.dump(2) << "\n";
        if (!out) return Fail("cannot write " + *jsonFile);
    }
    return problems ? 1 : 0;
}

// Plays whole runs headless with a simple policy and summarises them; run i plays seed S + i.
int RunAutoplay(const std::vector<std::string>& args) {
    // The plain mode: each run is played separately by one bot, and the reports are kept in run
    // order for the summary, the records and the per-run lines.
    const Options options(args);
    // Handed over before the checks below, which would refuse a career for lacking --runs, --hero
    // and --difficulty.
    if (options.Has("career")) return RunCareer(options);
    for (const auto& e : options.Errors())
        std::fprintf(stderr, "autoplay: %s\n", e.c_str());
    const auto runs = options.GetInt("runs");
    const auto hero = options.GetInt("hero");
    const auto difficulty = options.GetInt("difficulty");
    const auto seed = options.GetInt("seed");
    // The default stands in for an absent option alone. A --level that yields no number stays
    // empty and fails the range check instead of passing as 0; --interrupt-every works the same
    // way.
    const auto level = options.Has("level") ? options.GetInt("level") : std::optional<long long>(0);
    const auto jsonFile = options.Get("json");
    const auto runsFile = options.Get("record-runs");
    const auto recordFolder = options.Get("record");
    const auto interrupt =
        options.Has("interrupt-every") ? options.GetInt("interrupt-every") : std::optional<long long>(0);
    std::string store = options.Get("store").value_or("");
    Policy policy = Policy::novice;
    // Everything is checked here once, so the dereferences further down need no tests of their
    // own. Adding the run number cannot overflow either: the seed is at most 2147483647 and the
    // run number below 1000000, summed as long long.
    if (!options.Errors().empty() || !InRange(runs, 1, 1000000) || !InRange(hero, 0, 1000) ||
        !InRange(difficulty, 0, 2) || !InRange(seed, 0, std::numeric_limits<int32_t>::max()) ||
        !InRange(level, 0, HeroData::maxLevel) || !ReadPolicy(options, policy) || !InRange(interrupt, 0, 1000000))
        return Fail("needs --runs N --hero H --difficulty D(0-2) --seed S [--level L(0-4)] "
                    "[--policy careful|novice] [--json FILE] [--store DIR] [--trace-saves] [--record-runs FILE] "
                    "[--interrupt-every N [--interrupt-at-entrance]] [--record DIR]");
    // Restarts continue from a real store: without a folder of its own the bot uses a temporary one.
    const TemporaryFolder temporary(*interrupt > 0 && !options.Has("store"));
    // The folder object is declared before the bot and so outlives it.
    if (temporary.Made()) store = temporary.Path();
    // Also refuses an empty --store with interruptions, as no temporary folder is made when that
    // option is present.
    if (*interrupt > 0 && store.empty()) return Fail("cannot make a temporary settings folder");
    // With no folder named, nothing is opened here and the bot is given an empty path.
    if (!store.empty() && !engine::Prefs::Open(store)) return Fail("cannot open the settings folder '" + store + "'");
    TraceSaves(options);

    Autoplayer bot(static_cast<int32_t>(*hero), static_cast<Difficulty>(*difficulty), static_cast<int32_t>(*level),
                   store, policy);
    bot.InterruptEvery(static_cast<int>(*interrupt));
    bot.InterruptAtFloorEntrance(options.Has("interrupt-at-entrance"));
    // Every run's news (its music, say) is written out only when asked for: a line per run is a write per run.
    struct InfoUnshown {
        // Changes the log threshold for as long as quietRuns lives. The destructor puts Info back
        // on every return below, those through Fail included.
        explicit InfoUnshown(bool on) { engine::Log::SetThreshold(on ? engine::Log::Level::Warn : engine::Log::Level::Info); }
        ~InfoUnshown() { engine::Log::SetThreshold(engine::Log::Level::Info); }
    } quietRuns(!options.Has("verbose"));
    std::vector<RunReport> reports;
    // The steady clock does not jump when the system time is set, so the runs per second stay
    // right.
    const auto start = std::chrono::steady_clock::now();
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(sig, OnFatalSignal);
    for (long long i = 0; i < *runs; ++i) {
        // The seed is stored before the flag goes up, and the flag goes down as soon as Play
        // returns, so a crash between runs names no seed. With --seed 50 the third run plays seed
        // 52, and --record writes it as 3.run.
        gSeed = *seed + i;
        gPlaying = 1;
        reports.push_back(bot.Play(*seed + i));
        gPlaying = 0;
        const RunReport& r = reports.back();
        if (options.Has("verbose"))
            std::printf("seed %lld: floor %d %s, souls %d (%d kinds), buffs %d, gold %d, spells %d, "
                        "summonings %d, defences %d, commands %d, prize %d%s%s\n",
                        static_cast<long long>(r.seed), r.floor,
                        r.won ? "won" : (r.died ? "died" : "stopped"), r.soulUnits, r.soulKinds, r.buffs,
                        r.gold, r.spells, r.summonings, r.defences, r.commands, r.prize,
                        r.problem.empty() ? "" : ", ", r.problem.c_str());
    }
    // Taken before the summary and the files are made, so their cost does not count against the
    // bot's speed.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const nlohmann::ordered_json summary = Summary(reports, *hero, *difficulty, *level, *seed, seconds);
    Print(summary);
    // The reports already hold what the files below need, so the settings can be closed first.
    engine::Prefs::Close();
    if (jsonFile) {
        std::ofstream out(*jsonFile);
        out << summary.dump(2) << "\n";
        if (!out) return Fail("cannot write " + *jsonFile);
    }
    // The files are written one after another, and the first that fails ends the command with 2,
    // leaving those before it in place.
    if (recordFolder && !WriteRecords(*recordFolder, reports)) return Fail("cannot write the run records in " + *recordFolder);
    if (runsFile) {
        std::ofstream out(*runsFile);
        for (const RunReport& r : reports)
            out << RunLine(r) << "\n";
        if (!out) return Fail("cannot write " + *runsFile);
    }
    // Comes after all the output, so a run with a problem still leaves its summary and records for
    // looking into.
    return summary["problems"].empty() ? 0 : 1;
}

// Constructed during static initialisation, which is how the command becomes known: nothing here
// calls RunAutoplay directly. The option text repeats what the two Fail messages say, and the
// level range 0-4 is written out in words while the check uses HeroData::maxLevel, so a change to
// an option or a range has to be made in each of these places.
const CommandRegistration reg{
    "autoplay",
    "--runs N --hero H --difficulty D --seed S [--level L] [--policy careful|novice] [--json FILE] [--store DIR] "
    "[--verbose] [--trace-saves] [--record-runs FILE] [--interrupt-every N [--interrupt-at-entrance]] [--record DIR]  |  --career R [--seed S] "
    "[--policy careful|novice] [--store DIR] [--json FILE]",
    "plays N whole runs headless with a policy (walk, strike, rest or defend, spell, summon, buildings; the "
    "novice by default, or the careful player who looks a round ahead with the damage preview) and prints wins, the median floor and the floor 90% of runs ended by, floors reached, "
    "deaths by floor, rounds per floor, commands used and runs that crashed or got stuck; --level plays "
    "the hero at that hero level (0-4, default 0) in the bot's own settings, never the game's stored ones: "
    "in memory, or in the settings folder DIR with --store (which then keeps the last run's state); --record-runs "
    "writes one JSON line per run (its end, rounds per floor, the bot's actions and their digest, the score); "
    "--record DIR writes each run's record, as the game keeps it, to DIR/<run number>.run (from 1), which "
    "`replay` plays again (the --json summary lists each run's score); "
    "--interrupt-every N "
    "leaves the game every N commands and continues the run from its stored turn in a new one, as a killed app "
    "does (in a temporary settings folder unless --store is given), and counts the resumes; with "
    "--interrupt-at-entrance the turn is lost too (once a floor), so the run continues at its floor's entrance; --career plays R "
    "runs in a row on one player's progress, spending the money between runs through the hero menu, and prints "
    "each run (hero, level, difficulty, floor, prize, money after, what was bought), the first win and the run "
    "after which each hero stood at level 4",
    RunAutoplay};

} // namespace
