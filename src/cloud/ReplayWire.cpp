/*
 * Turns replay requests and answers into JSON and back, and puts a length header before a message
 * body. `ReadRequest` undoes `Request` and `ReadAnswer` undoes `Answer`; both readers return
 * nothing as soon as a field is missing, of the wrong type or out of range. A run's score function
 * travels as steps and is rebuilt as a lookup, and its minutes must lie within the reader's own
 * `scoreMinutes`.
 */
#include "cloud/ReplayWire.h"

#include "engine/Base64.h"
#include "engine/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace cloud {

namespace {

using engine::json;

// A whole number of `j` within [low, high], or nothing.
std::optional<int64_t> WholeIn(const json& j, const char* key, int64_t low, int64_t high) {
    const auto it = j.find(key);
    // The number must be written as an integer: 5 passes, 5.0 and "5" do not.
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const int64_t v = it->get<int64_t>();
    if (v < low || v > high) return std::nullopt;
    return v;
}

// The result stays 64 bits wide to compare directly with 64-bit minutes; the range check makes the
// callers' later narrowing lossless.
std::optional<int64_t> Int32(const json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    const int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return v;
}

std::optional<bool> Flag(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// The answer's souls: pairs of whole numbers, no more than a run can hold.
bool ReadSouls(const json& souls, ReplayedRun& run) {
    // The count is checked before anything is copied. A bad pair further on leaves the earlier
    // ones in `run`, so the caller must drop the run on false, as `ReadAnswer` does.
    if (!souls.is_array() || souls.size() > ReplayWire::maxSouls) return false;
    for (const json& soul : souls) {
        if (!soul.is_array() || soul.size() != 2) return false;
        const auto id = Int32(soul[0]), amount = Int32(soul[1]);
        if (!id || !amount) return false;
        run.souls.emplace_back(static_cast<int32_t>(*id), static_cast<int32_t>(*amount));
    }
    return true;
}

// The score at each minute, from the minutes where it changes: the first at minute 0, each later one at a
// later minute within the limits.
bool ReadScores(const json& steps, int64_t scoreMinutes, ReplayedRun& run) {
    // Minutes run from 0 to `scoreMinutes` inclusive, so a limit of 60 allows 61 steps.
    if (!steps.is_array() || steps.empty() || steps.size() > static_cast<size_t>(scoreMinutes) + 1)
        return false;
    // The lambda below shares ownership of the map, so the scores outlive this call.
    auto byMinute = std::make_shared<std::map<int64_t, int32_t>>();
    int64_t last = -1;
    for (const json& step : steps) {
        if (!step.is_array() || step.size() != 2) return false;
        const auto minute = Int32(step[0]), score = Int32(step[1]);
        // `last` is negative only before the first step, which must therefore be at minute 0.
        // Later minutes must strictly rise, which also rules out duplicates.
        if (!minute || !score || *minute <= last || *minute > scoreMinutes || (last < 0 && *minute != 0))
            return false;
        last = *minute;
        (*byMinute)[last] = static_cast<int32_t>(*score);
    }
    run.scoreAfter = [byMinute](int64_t minutes) {
        // Steps of 10 at minute 0 and 30 at minute 5 give 10 for minute 4 and 30 from minute 5 on;
        // a negative minute counts as 0. The step at minute 0 means upper_bound never returns the
        // beginning, so std::prev is valid.
        auto it = byMinute->upper_bound(std::max<int64_t>(minutes, 0));
        return std::prev(it)->second;
    };
    return true;
}

} // namespace

std::string ReplayWire::Frame(std::string_view body) {
    std::string out(headerBytes, '\0');
    const auto n = static_cast<uint32_t>(body.size());
    // The lowest byte goes first: a body of 300 bytes gets the header 2c 01 00 00.
    for (size_t i = 0; i < headerBytes; ++i)
        out[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    out.append(body);
    return out;
}

uint32_t ReplayWire::Length(std::string_view bytes) {
    uint32_t n = 0;
    // The cast through unsigned char keeps a byte of 0x80 or more from being sign-extended over
    // the higher bits. Fewer than `headerBytes` bytes give only a partial length.
    for (size_t i = 0; i < headerBytes && i < bytes.size(); ++i)
        n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return n;
}

// The time limit travels as whole milliseconds, so 2.5 seconds is sent as 2500 and read back as
// 2.5. The record is base64 because JSON strings cannot hold arbitrary bytes.
std::string ReplayWire::Request(std::string_view record, const VerifyLimits& limits) {
    const json body = {{"maxCommands", limits.maxCommands},
                       {"maxMilliseconds", static_cast<int64_t>(std::llround(limits.maxSeconds * 1000))},
                       {"scoreMinutes", limits.scoreMinutes},
                       {"record", engine::Base64::Encode(record)}};
    return body.dump();
}

std::optional<ReplayRequest> ReplayWire::ReadRequest(std::string_view body) {
    const engine::JsonDocument doc = engine::Json::Parse(body);
    if (!doc.ok || !doc.value.is_object()) return std::nullopt;
    const json& j = doc.value;
    const auto commands = WholeIn(j, "maxCommands", 0, std::numeric_limits<int32_t>::max());
    // At most one day of time limit, and below it at most 366 days of score minutes.
    const auto ms = WholeIn(j, "maxMilliseconds", 0, 24 * 3600 * 1000LL);
    const auto minutes = WholeIn(j, "scoreMinutes", 0, 366 * 24 * 60LL);
    const auto record = j.find("record");
    if (!commands || !ms || !minutes || record == j.end() || !record->is_string()) return std::nullopt;
    std::optional<std::string> bytes = engine::Base64::Decode(record->get<std::string>());
    if (!bytes) return std::nullopt;
    ReplayRequest request;
    request.record = std::move(*bytes);
    request.limits = {static_cast<int>(*commands), static_cast<double>(*ms) / 1000.0, *minutes};
    return request;
}

std::string ReplayWire::Answer(const ReplayedRun& run, int64_t scoreMinutes) {
    // The error is cut to the length that `ReadAnswer` accepts; a longer one would get the whole
    // answer refused.
    json body = {{"ok", run.ok}, {"error", run.error.substr(0, maxErrorCharacters)}};
    if (!run.ok) return engine::Json::Dump(body);
    json souls = json::array();
    for (const auto& [id, amount] : run.souls)
        souls.push_back({id, amount});
    // The score for every minute the service may ask, as the minutes where it changes.
    json steps = json::array();
    // Scores of 10, 10 and 30 at minutes 0 to 2 become the steps [0, 10] and [2, 30].
    for (int64_t m = 0; run.scoreAfter && m <= scoreMinutes; ++m) {
        const int32_t score = run.scoreAfter(m);
        if (steps.empty() || steps.back()[1].get<int32_t>() != score) steps.push_back({m, score});
    }
    body.update({{"seed", run.seed},
                 {"hero", run.heroId},
                 {"difficulty", run.difficulty},
                 {"floor", run.floor},
                 {"won", run.won},
                 {"souls", souls},
                 {"scores", steps}});
    return engine::Json::Dump(body);
}

// Nothing means a malformed answer, while a well-formed report of a failed replay comes back as a
// run with its error.
std::optional<ReplayedRun> ReplayWire::ReadAnswer(std::string_view body, const VerifyLimits& limits) {
    const engine::JsonDocument doc = engine::Json::Parse(body);
    if (!doc.ok || !doc.value.is_object()) return std::nullopt;
    const json& j = doc.value;
    const auto ok = Flag(j, "ok");
    const auto error = j.find("error");
    if (!ok || error == j.end() || !error->is_string() ||
        error->get_ref<const std::string&>().size() > maxErrorCharacters)
        return std::nullopt;
    ReplayedRun run;
    run.error = error->get<std::string>();
    if (!*ok) return run;
    constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();
    const auto seed =
        WholeIn(j, "seed", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    const auto hero = WholeIn(j, "hero", 0, int32Max);
    const auto difficulty = WholeIn(j, "difficulty", 0, int32Max);
    const auto floor = WholeIn(j, "floor", 0, int32Max);
    const auto won = Flag(j, "won");
    // `j` is const, and operator[] on a const object needs the key to exist, so both are looked
    // for first.
    if (!seed || !hero || !difficulty || !floor || !won || !j.contains("souls") || !j.contains("scores"))
        return std::nullopt;
    if (!ReadSouls(j["souls"], run) || !ReadScores(j["scores"], limits.scoreMinutes, run))
        return std::nullopt;
    // Set only once every field has passed, so a partly read run is never returned as a good one.
    run.ok = true;
    run.seed = *seed;
    run.heroId = static_cast<int32_t>(*hero);
    run.difficulty = static_cast<int32_t>(*difficulty);
    run.floor = static_cast<int32_t>(*floor);
    run.won = *won;
    return run;
}

} // namespace cloud
