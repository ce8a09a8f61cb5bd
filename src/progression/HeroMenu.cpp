/*
 * Runs the hero selection between runs: it lists the heroes, redraws the chosen one, and passes
 * unlocking, levelling and spending to PlayerDataManager. UpdateHeroInfo is the common redraw,
 * reached from Init, from a new selection, from a successful upgrade and through the callbacks
 * given to the book windows. Init must run on each opening, since it marks the menu open and fills
 * the avatar list that Close empties. StartGame closes the menu before it hands the hero and
 * difficulty to the map.
 */
#include "progression/HeroMenu.h"

#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/IconPath.h"
#include "core/PPKey.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "online/RewardVideoAdExample.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

using engine::GameObject;

namespace {
// The only hero whose unlock can be paid for by watching a video.
constexpr int kAdHero = 1;

// Returns a reference, so the empty fallback is static and stays valid after the call.
const std::vector<std::string>& MenuTexts() {
    static const std::vector<std::string> none;
    GameManager* gm = GameManager::instance();
    return gm ? gm->languages.GetLanguageText().heroMenu : none;
}

std::string MenuText(size_t i) { return SoulIconList::Entry(MenuTexts(), i); }

void Show(GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

void Remind(int idx) {
    if (UIManager* ui = UIManager::Current()) ui->CreateRemindBoard(idx);
}
} // namespace

void HeroMenu::Awake() {
    // The stored number is checked before the cast; anything outside 0 to 2 becomes Normal.
    const int stored = engine::Prefs::GetInt(PPKey::gameDifficulty, 0);
    currDifficulty = stored >= 0 && stored <= 2 ? static_cast<Difficulty>(stored) : Difficulty::Normal;
}

void HeroMenu::Init() {
    _open = true;
    // A hero that is no longer in the game data (a smaller content file) falls back to the first.
    if (currHeroId < 0 || static_cast<size_t>(currHeroId) >= Config().heroInfos.size()) currHeroId = 0;
    DrawText();
    DisplayHeroList();
    UpdateHeroInfo();
    Show(dfOption, false);
    const UIManager* ui = UIManager::Current();
    Show(backBt, ui && ui->gameMenuPfb);
}

void HeroMenu::DrawText() {
    SoulIconList::Set(title, MenuText(0));
    SoulIconList::Set(talentTitle, MenuText(1));
    SoulIconList::Set(determine, MenuText(4));
    SoulIconList::Set(back, MenuText(5));
    SoulIconList::Set(normal, MenuText(7));
    SoulIconList::Set(hard, MenuText(8));
    SoulIconList::Set(veryHard, MenuText(9));
    SoulIconList::Set(currDf, GetDifficultDes(currDifficulty));
    SoulIconList::Set(watchAd, MenuText(11));
    SoulIconList::Set(unlockBookDes, MenuText(12));
    SoulIconList::Set(artifactBagTt, MenuText(13));
}

std::string HeroMenu::GetDifficultDes(Difficulty df) const {
    const int i = static_cast<int>(df);
    if (i < 0 || i > 2) return "";
    // Difficulty names start at text 7 and text 6 is the common ending, so difficulty 2 gives text
    // 9 followed by text 6.
    return MenuText(static_cast<size_t>(7 + i)) + MenuText(6);
}

void HeroMenu::DisplayHeroList() {
    const auto& unlocked = PlayerDataManager::instance()->heroDatas;
    for (const HeroInfo& info : Config().heroInfos) {
        // The hero id is both the avatar's key and, in UpdateHeroInfo, an index into heroInfos, so
        // ids must equal positions.
        GameObject* avatar = heroAvatars.Add(info.id, avatarCnt, currHeroId, [this](int id) { SelectHero(id); });
        if (!avatar) continue;
        if (auto* img = avatar->GetComponent<engine::Image>()) img->Load(IconPath::Address(IconPath::avatar, info.id));
        Show(avatar->Find("mask"), !unlocked.count(info.id));
    }
}

void HeroMenu::SelectHero(int heroId) {
    if (heroId == currHeroId) return;
    // Mark needs the old id, so it runs before currHeroId changes.
    heroAvatars.Mark(currHeroId, heroId);
    currHeroId = heroId;
    UpdateHeroInfo();
}

void HeroMenu::UpdateHeroInfo() {
    const auto& heroes = Config().heroInfos;
    if (currHeroId < 0 || static_cast<size_t>(currHeroId) >= heroes.size()) return;
    const HeroInfo& info = heroes[static_cast<size_t>(currHeroId)];
    PlayerDataManager* player = PlayerDataManager::instance();
    const auto found = player->heroDatas.find(currHeroId);
    const HeroData* data = found == player->heroDatas.end() ? nullptr : found->second;
    const bool unlocked = data != nullptr;
    // A locked hero is shown as level 0, so every test on level below also covers locked heroes.
    const int level = unlocked ? data->level : 0;
    const bool studied = unlocked && data->studied;
    GameManager* gm = GameManager::instance();
    SoulIconList::Set(heroName, gm ? gm->languages.GetHeroName(currHeroId) : "");
    SoulIconList::Set(atk, std::to_string(info.property.attack));
    SoulIconList::Set(hp, std::to_string(info.property.maxHP));
    if (heroIcon) heroIcon->Load(IconPath::Address(IconPath::player, currHeroId));
    SoulIconList::Set(talentDes, GetHeroTalentDes(info.property.affixs, level));
    if (starGp) {
        const auto& stars = starGp->children();
        // Star 0 is lit even at level 0: level 2 lights stars 0, 1 and 2, and level 4 lights the
        // first five.
        for (size_t i = 0; i < stars.size(); ++i) stars[i]->SetActive(static_cast<int>(i) <= level);
    }
    SetADBt(unlocked);
    // The same button unlocks and levels, so it is not tied to the hero being unlocked;
    // UpgradeHero picks the action and the label below names the matching price.
    Show(upGradeBt, level < PlayerDataManager::GetHeroLvMaxLimit());
    Show(artifactBagBt, level > 3);
    // The book slot has three states: locked below level 4, an add sign at level 4 without a book,
    // and the book's icon once one is studied.
    Show(bookAdd, !studied && level == 4);
    Show(bookIcon ? bookIcon->gameObject : nullptr, studied);
    if (studied && bookIcon) bookIcon->Load(IconPath::Address(IconPath::book, data->bookData.id));
    Show(bookLock, level != 4);
    Show(unlockBookDes ? unlockBookDes->gameObject : nullptr, level != 4);
    SoulIconList::Set(upgrade, unlocked ? MenuText(2) + std::to_string(PlayerDataManager::GetHeroUpgradeCost(level))
                                        : MenuText(3) + std::to_string(PlayerDataManager::GetHeroUnlockCost()));
    SoulIconList::Set(money, std::to_string(player->money()));
}

// Gives one line for each talent, its value worked out for the given level. It is static so that
// HeroDetailInfo can show the same text without a menu.
std::string HeroMenu::GetHeroTalentDes(const std::vector<AffixValue>& affixs, int level) {
    GameManager* gm = GameManager::instance();
    if (!gm) return "";
    std::string out;
    for (const AffixValue& affix : affixs) {
        if (!out.empty()) out += "\n";
        out += gm->GetAffixDes(affix.id, GameManager::ConvertVariableToValue(affix.value, level));
    }
    return out;
}

void HeroMenu::UpgradeHero() {
    PlayerDataManager* player = PlayerDataManager::instance();
    // Read before the purchase, because a successful unlock adds the hero to heroDatas; the mask
    // below is removed only when this press did the unlocking.
    const bool unlocked = player->heroDatas.count(currHeroId) != 0;
    const Result result = unlocked ? player->UpgradeHeroLevel(currHeroId) : player->UnlockHero(currHeroId);
    if (result != Result::success) {
        // Any refusal, whether for money or for the level limit, shows the same message.
        Remind(0);
        return;
    }
    UpdateHeroInfo();
    if (!unlocked)
        if (GameObject* avatar = heroAvatars.At(currHeroId)) Show(avatar->Find("mask"), false);
}

void HeroMenu::SetADBt(bool res) { Show(watchAdBt, currHeroId == kAdHero && !res); }

void HeroMenu::WatchAd() {
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->rewardVideoAd) return;
    // Copied now, since the player may select another hero before the video ends.
    const int heroId = currHeroId;
    // The callback is set before loading starts, so it is in place when the video completes.
    gm->rewardVideoAd->onAdComplete = [this, heroId] { OnAdReward(heroId); };
    gm->rewardVideoAd->LoadReward();
}

void HeroMenu::OnAdReward(int heroId) {
    PlayerDataManager* player = PlayerDataManager::instance();
    // Pays exactly the unlock price, so UnlockHero can afford it even from a balance of 0.
    player->money(player->money() + PlayerDataManager::GetHeroUnlockCost());
    // The money is the player's in any case; it unlocks the hero the video was for while the menu still
    // shows that hero.
    if (_open && heroId == currHeroId) UpgradeHero();
}

void HeroMenu::OpenBook() {
    PlayerDataManager* player = PlayerDataManager::instance();
    const auto found = player->heroDatas.find(currHeroId);
    UIManager* ui = UIManager::Current();
    // Books open from level 4 on; a locked hero is turned away here as well.
    if (found == player->heroDatas.end() || found->second->level <= 3 || !ui) return;
    auto redraw = [this] { UpdateHeroInfo(); };
    // A studied book opens its detail window and an empty slot opens the store. Both receive the
    // redraw, so the menu can show the new book and balance.
    if (found->second->studied) ui->CreateBookDetail(currHeroId, redraw, found->second->bookData);
    else ui->CreateBookStore(currHeroId, redraw);
}

void HeroMenu::OpenArtifactBag() {
    if (UIManager* ui = UIManager::Current()) ui->CreateBookBag(currHeroId, [this] { UpdateHeroInfo(); });
}

void HeroMenu::OpenDfOption() {
    if (dfOption) dfOption->SetActive(!dfOption->activeSelf());
}

void HeroMenu::SetGameDifficulty(int df) {
    if (df < 0 || df > 2) return;
    SoulIconList::Set(currDf, GetDifficultDes(static_cast<Difficulty>(df)));
    currDifficulty = static_cast<Difficulty>(df);
    // Saved at once, so that Awake restores the choice next time.
    engine::Prefs::SetInt(PPKey::gameDifficulty, df);
    // This toggles the list, so choosing from the open list hides it.
    OpenDfOption();
}

void HeroMenu::StartGame() {
    // A locked hero can be selected and looked at, but not played.
    if (!PlayerDataManager::instance()->heroDatas.count(currHeroId)) {
        Remind(4);
        return;
    }
    Close();
    if (MapManager* map = Map()) map->StartNewGame(currHeroId, currDifficulty);
}

void HeroMenu::BackStartMenu() {
    Close();
    if (UIManager* ui = UIManager::Current()) ui->CreateGameMenu();
}

void HeroMenu::Close() {
    // Cleared first, so a reward that arrives after closing still pays the money but no longer
    // unlocks anything.
    _open = false;
    heroAvatars.Clear(avatarCnt);
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->heroMenuPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
