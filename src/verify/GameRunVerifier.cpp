/*
 * Turns the bytes of a run record into a result in three stages: reading, checking the start
 * against the game data, and replaying within the given limits. The first stage that fails puts
 * its reason in run.error and returns with the result fields unfilled.
 */
#include "verify/GameRunVerifier.h"

#include "core/ConfigManager.h"
#include "core/ContentPath.h"
#include "replay/Replayer.h"
#include "replay/RunRecord.h"
#include "ui/Ending.h"
#include "verify/RunStartCheck.h"

#include <algorithm>

GameRunVerifier::GameRunVerifier() {
    const Parsed<std::string> text = ContentPath::ReadText(ContentPath::Content("gamedata.json"));
    // A failed read or parse leaves _config as constructed; Heroes still answers at least 1 then.
    Parsed<ConfigManager> config = text ? ConfigManager::FromJson(text.value) : Parsed<ConfigManager>::Fail(text.error);
    if (config) _config = std::move(config.value);
}

int GameRunVerifier::Heroes() const {
    return std::max(1, static_cast<int>(_config.heroInfos.size()));
}

int GameRunVerifier::Difficulties() const {
    // Counts the difficulties from the last one, so it holds only while veryHard has the highest
    // value and they start at 0.
    return static_cast<int>(Difficulty::veryHard) + 1;
}

cloud::ReplayedRun GameRunVerifier::Replay(std::string_view bytes, const cloud::VerifyLimits& limits) {
    cloud::ReplayedRun run;
    const std::optional<RunRecord> record = ReadRunRecord(bytes, &run.error);
    if (!record) return run;
    run.error = RunStartCheck::Problem(*record, _config);
    if (!run.error.empty()) return run;
    // Replayed as if it took no time: a win then has the whole time score, taken off again for the
    // duration the service measured.
    const ReplayResult end = ReplayRun(*record, {limits.maxCommands, limits.maxSeconds}, int64_t{0});
    if (!end.ok) {
        run.error = end.error;
        return run;
    }
    run.ok = true;
    run.seed = record->seed;
    run.heroId = end.heroId;
    run.difficulty = record->difficulty;
    run.floor = end.floor;
    run.won = end.won;
    for (const SoulData& soul : end.souls)
        run.souls.emplace_back(soul.id, soul.amount);
    // If a win scores 5000 and the time score for 0 minutes is 1000, untimed is 4000; a duration
    // worth 600 then gives 4600. A lost run has no time score to take off.
    const int32_t untimed = end.won ? end.score - Ending::GetTimeScore(0, record->difficulty) : end.score;
    const int32_t difficulty = record->difficulty;
    const bool won = end.won;
    // Captures by value, because the function is called after the record and the replay's end are
    // gone.
    run.scoreAfter = [untimed, difficulty, won](int64_t minutes) {
        return won ? untimed + Ending::GetTimeScore(minutes, difficulty) : untimed;
    };
    return run;
}
