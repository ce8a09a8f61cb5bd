#pragma once

#include "cloud/RunVerifier.h"
#include "engine/Json.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

// Stands in for the game's rules: a "record" is the outcome its replay would have, written as JSON
// ({"seed", "hero", "difficulty", "floor", "won", "souls": [[id, amount]], "base"}), so a test can forge
// any outcome. {"refuse": why} is a record the rules refuse (an impossible start, a damaged file);
// {"hold": true} waits in the replay until Release.
class ScriptedVerifier : public cloud::RunVerifier {
  public:
    cloud::ReplayedRun Replay(std::string_view record, const cloud::VerifyLimits&) override {
        cloud::ReplayedRun run;
        const engine::JsonDocument doc = engine::Json::Parse(record);
        if (!doc.ok || !doc.value.is_object()) {
            run.error = "the record is damaged";
            return run;
        }
        const engine::json& r = doc.value;
        if (r.contains("refuse")) {
            run.error = r["refuse"].get<std::string>();
            return run;
        }
        if (r.value("hold", false)) Hold();
        run.ok = true;
        run.seed = r.value("seed", int64_t{0});
        run.heroId = r.value("hero", 0);
        run.difficulty = r.value("difficulty", 0);
        run.floor = r.value("floor", 1);
        run.won = r.value("won", false);
        for (const auto& soul : r.value("souls", engine::json::array()))
            run.souls.emplace_back(soul[0].get<int32_t>(), soul[1].get<int32_t>());
        const int32_t base = r.value("base", 0);
        const bool won = run.won;
        const int32_t allowed = run.difficulty * 15 + 30;
        // As the game scores: 300 for a win within its minutes, 5 less for every further minute.
        run.scoreAfter = [base, won, allowed](int64_t minutes) {
            const int64_t over = std::max<int64_t>(minutes - allowed, 0);
            return base + (won ? static_cast<int32_t>(std::max<int64_t>(300 - over * 5, 0)) : 0);
        };
        return run;
    }
    int Heroes() const override { return 4; }
    int Difficulties() const override { return 3; }

    // Waits (bounded) until a replay holds.
    bool WaitUntilHeld() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(30), [this] { return _held > 0; });
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

  private:
    void Hold() {
        std::unique_lock lock(_mutex);
        ++_held;
        _changed.notify_all();
        _changed.wait_for(lock, std::chrono::seconds(30), [this] { return _released; });
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    int _held = 0;
    bool _released = false;
};
