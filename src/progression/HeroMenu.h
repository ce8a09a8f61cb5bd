#pragma once

#include "core/ConfigManager.h"
#include "engine/Component.h"
#include "map/MapData.h"
#include "progression/PickList.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// The window between runs: every hero of the game (locked ones masked), the chosen hero's picture, stats,
// talents and stars, unlocking and levelling it, its book slot and bag, the run's difficulty and the start.
class HeroMenu : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::Text* atk = nullptr;
    engine::Text* hp = nullptr;
    engine::Text* talentTitle = nullptr;
    engine::Text* upgrade = nullptr;
    engine::GameObject* avatarCnt = nullptr;
    engine::GameObject* starGp = nullptr;
    engine::Text* talentDes = nullptr;
    engine::Image* heroIcon = nullptr;
    engine::Text* heroName = nullptr;
    engine::Text* determine = nullptr;
    engine::GameObject* upGradeBt = nullptr;
    engine::Text* money = nullptr;
    engine::Text* back = nullptr;
    engine::GameObject* dfOption = nullptr;
    engine::Text* currDf = nullptr;
    engine::Text* normal = nullptr;
    engine::Text* veryHard = nullptr;
    engine::Text* hard = nullptr;
    engine::GameObject* bookLock = nullptr;
    engine::GameObject* bookAdd = nullptr;
    engine::Image* bookIcon = nullptr;
    engine::GameObject* watchAdBt = nullptr;
    engine::Text* watchAd = nullptr;
    engine::Text* unlockBookDes = nullptr;
    Difficulty currDifficulty = Difficulty::Normal;
    // The avatars: the template, the avatar of each hero id and the menu's own pool.
    PickList heroAvatars{"rect"};
    int currHeroId = 0;
    engine::Text* artifactBagTt = nullptr;
    engine::GameObject* artifactBagBt = nullptr;
    // The back button, shown once there is a main menu to go back to.
    engine::GameObject* backBt = nullptr;

    void Awake() override;
    void Init();
    void DrawText();
    void DisplayHeroList();
    void SelectHero(int heroId);
    void UpdateHeroInfo();
    void UpgradeHero();
    void WatchAd();
    void SetADBt(bool res);
    void OpenBook();
    void OpenArtifactBag();
    void OpenDfOption();
    void SetGameDifficulty(int df);
    void StartGame();
    void BackStartMenu();
    void Close();
    std::string GetDifficultDes(Difficulty df) const;
    static std::string GetHeroTalentDes(const std::vector<AffixValue>& affixs, int level);

private:
    void OnAdReward(int heroId);
    bool _open = false;
};
