/*
 * Replays a stored run without graphics and reports how it ended. The first argument is the
 * record's path and the options follow it. The record is read and parsed, stepped through a
 * Replayer to its end, and its result is copied out before the engine state is cleared. Bad
 * arguments, an unreadable record or a failed replay exit with 2, while a score that differs from
 * --check exits with 1.
 */
#include "Command.h"

#include "core/CallLog.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "replay/Replayer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Flushes the floors already printed first, so they come out ahead of the error when both streams
// share a terminal.
int Fail(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "replay: %s\n", message.c_str());
    return 2;
}

// How the run ended, for the line before the score.
std::string Ending(const ReplayResult& r) {
    if (r.won) return "won: the stair is conquered on floor " + std::to_string(r.floor);
    if (r.died) return "died on floor " + std::to_string(r.floor);
    return "the record ends on floor " + std::to_string(r.floor) + " before the run does";
}

void PrintSouls(const ReplayResult& r) {
    std::printf("souls:");
    if (r.souls.empty()) std::printf(" none");
    for (const SoulData& s : r.souls) std::printf(" %d x%d", s.id, s.amount);
    std::printf("  (soul score %d)\n", r.soulScore);
}

// Plays a run record headless: the floors as they are reached, the end, the souls, and last `score S floor F`;
// with --check S the score must be S.
int RunReplay(const std::vector<std::string>& args) {
    // The file must come first: `replay --check 5 FILE` is refused, because args[0] is then an
    // option.
    if (args.empty() || args[0].rfind("--", 0) == 0) return Fail("needs FILE [--check S]");
    const Options options(std::vector<std::string>(args.begin() + 1, args.end()));
    for (const auto& e : options.Errors()) return Fail(e);
    // GetInt gives nullopt both for a missing option and for a bad number, so Has tells the two
    // apart.
    const auto check = options.Has("check") ? options.GetInt("check") : std::nullopt;
    if (options.Has("check") && !check) return Fail("--check needs a whole number");
    std::ifstream in(args[0], std::ios::binary);
    if (!in) return Fail("cannot read " + args[0]);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const std::optional<RunRecord> record = ReadRunRecord(bytes.str(), &error);
    if (!record) return Fail(args[0] + ": " + error);

    CallLog::SetEnabled(false);
    ReplayResult result;
    {
        // The block ends the replayer's life before anything is reported; its result outlives it.
        Replayer replayer;
        replayer.headless = true;
        if (replayer.Start(*record)) {
            int shown = 0;
            // The body runs before the first Step, so the starting floor is printed too. After
            // that a line appears only when the floor changes: floors 1, 1, 2 print two lines.
            do {
                if (replayer.Floor() != shown) std::printf("floor %d\n", shown = replayer.Floor());
            } while (replayer.Step());
        }
        // Taken even when Start refuses the record, since the result carries the reason printed
        // below.
        result = replayer.Result();
        engine::Loop::Reset();
        engine::Scene::Current().Clear();
    }
    if (!result.ok) return Fail(args[0] + ": " + result.error);
    std::printf("%s\n", Ending(result).c_str());
    PrintSouls(result);
    std::printf("score %d floor %d\n", result.score, result.floor);
    if (check && *check != result.score) {
        std::fflush(stdout);
        std::fprintf(stderr, "replay: the score is %d, not %lld\n", result.score, *check);
        return 1;
    }
    return 0;
}

const CommandRegistration reg{
    "replay", "FILE [--check S]",
    "plays a run record (autoplay --record, the game's own) headless and prints the floors, the end (the floor "
    "of a fall, or the ending), the souls and, last, `score S floor F` (the ending's score for a win, the "
    "Deepest board's for a fall); --check S exits 1 when the score is not S; a damaged, edited or "
    "other-version record, or one the run does not take, exits 2 with the reason",
    RunReplay};

} // namespace
