#pragma once

#include "map/SoulData.h"
#include "ui/RunEndWindow.h"

#include "engine/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {}
class ConfigManager;

// The window of a conquered stair: the prize, the run's score (difficulty, souls, time) and its upload to
// the leaderboard. Scores are written at once; the time score comes when the server's clock answers.
class Ending final : public RunEndWindow {
  public:
    engine::Text* backBt = nullptr;
    engine::Text* uploadScoreBt = nullptr;
    engine::Text* score = nullptr;
    engine::Text* totalScore = nullptr;
    int32_t dfScore = 0;
    int32_t soulScore = 0;
    int32_t tScore = 0;
    int32_t ttScore = 0;

    void Init();
    void DrawText();
    // Sends the score under the stored nickname, then goes back; without a nickname it opens the settings
    // window over itself to set one, and stays. While the server's clock has not answered yet, the score
    // goes once it has (with the time score), or without the time score once the clock has failed.
    void UploadScore();

    static int32_t GetDifficultyScore(int32_t difficulty);
    // 300 within 30 + 15 × difficulty minutes, 5 less for every further minute, never below 0.
    static int32_t GetTimeScore(int64_t minutes, int32_t difficulty);
    // The minutes from the stored start of the run to the server time `nowMs`; nullopt when no start time is
    // stored or it is not a number.
    static std::optional<int64_t> MinutesSinceStart(int64_t nowMs);

  protected:
    GameObjPool& Pool() override;
    // While the server's clock has not answered, the score waits for it (and its time points).
    void SendScore(engine::ordered_json param) override;

  private:
    // The run's clock answer, shared with the callback that waits for it: it outlives the window's session
    // when the player uploads and leaves before the answer comes.
    struct TimeAnswer {
        bool arrived = false;
        int32_t baseScore = 0;                    // difficulty and soul scores
        int32_t difficulty = 0;
        std::optional<engine::ordered_json> upload; // a score to send once the answer has come
        std::string pastRun;                        // the run's id in the history
    };
    void OnNetTime(uint64_t session, const std::shared_ptr<TimeAnswer>& answer, bool success,
                   const std::string& result);
    std::shared_ptr<TimeAnswer> _time;
};
