#pragma once

#include "engine/Component.h"
#include "engine/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class ConfigManager;
class GameObjPool;
struct SoulData;

// What the two windows that end a run share: the prize line, one rewarded video for a second prize, and
// the way back, which pays the run's money to the player. Each opening is a new session: a reward or an
// answer that arrives for an earlier session never touches the window's new run.
class RunEndWindow : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::GameObject* adBt = nullptr;
    engine::Text* ad = nullptr;
    engine::Text* prize = nullptr;

    // Shows the ad button (one video may be rewarded per opening).
    void SetADBt();
    // Asks the rewarded-video wrapper for a video; a valid reward adds the prize to the run's money and hides
    // the button. A reward that arrives after the window was left goes straight to the player's money.
    void WatchAD();
    // Pays the run's money into the player's money, closes the window, clears the board and opens the start
    // menu.
    void BackStartMenu();

    // True while the window is open for the session `session`.
    bool IsSession(uint64_t session) const { return _open && session == _session; }
    uint64_t session() const { return _session; }

    // The prize of the current run: ceil((difficulty × 0.5 + 1) × (floor index × 100 + 100)), in floats.
    static int32_t GetPrize();
    static int32_t GetPrize(int32_t difficulty, int32_t level);
    // Souls by quality, each entry weighted by its amount: 6 a blue, 8 a purple, 10 a golden one.
    static int32_t GetSoulScore(const std::vector<SoulData>& souls, const ConfigManager& config);

protected:
    // The ended run's id in the past runs (its upload is noted there).
    std::string pastRun;
    // A new session: the window is open for the run that has just ended.
    void Open();
    // Uploads the run ("SetScore": the player id, `score`, the stored nickname, the hero and the run's
    // souls, then the keys of `board`; the daily challenge's run goes to the day's board with its token), shows
    // `sent` (what went where) and goes back. Without a nickname it
    // opens the settings window over this one to set one, and stays.
    void Upload(int32_t score, const engine::ordered_json& board, const std::string& sent);
    // Reminder i of the current language (empty where it has none).
    static std::string RemindText(size_t i);
    // Sends an upload's parameters ("SetScore") at once, kept until its answer is seen.
    virtual void SendScore(engine::ordered_json param);
    virtual GameObjPool& Pool() = 0;

private:
    void OnAdReward(uint64_t session, int32_t amount);
    uint64_t _session = 0;
    bool _open = false;
};
