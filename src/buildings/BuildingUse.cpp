#include "actors/Hero.h"
#include "audio/SoundManager.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/LanguageManager.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "map/MapManager.h"
#include "online/RewardVideoAdExample.h"
#include "replay/RecordedCommand.h"
#include "ui/DangerBoard.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kLastLevel = 50;
constexpr int32_t kAdOreMoney = 4000;
constexpr int32_t kCasinoPrice = 100;
constexpr int32_t kCasinoGold = 666;
constexpr int32_t kCasinoSoul = 10;

UIManager* Ui() {
    GameManager* gm = GameManager::instance();
    return gm && gm->uIManager ? gm->uIManager : UIManager::Current();
}

void Remind(int index) {
    if (UIManager* ui = Ui()) ui->CreateRemindBoard(index);
}

void Remind(const std::string& text) {
    if (UIManager* ui = Ui()) ui->CreateRemindBoard(text);
}

// A run buff, with its description as the reminder.
void Bless(Hero* hero, AffixValue buff) {
    hero->AddBuff(buff);
    if (GameManager* gm = GameManager::instance()) Remind(gm->GetAffixDes(buff.id, buff.value));
}

Hero* FindHero() {
    engine::GameObject* obj = engine::Scene::Current().FindWithTag("hero");
    return obj ? obj->GetComponent<Hero>() : nullptr;
}

constexpr size_t kNothingFound = 7, kFirstBuilding = 10;

// A stone hides nothing: a word over it says so as it breaks.
void SayNothingFound(const engine::GameObject* stone) {
    if (UIManager* ui = Ui(); ui && stone) ui->CreateLabel(DangerBoard::Text(kNothingFound), stone->Position(), "#D8D8E0", 0);
}

} // namespace

void Building::Use(TempFunc call) {
    useBuilding = std::move(call);
    Hero* hero = FindHero();
    UIManager* ui = Ui();
    if (!hero || !ui) return;
    const auto finish = [this] { Finish(); };
    switch (static_cast<BuildingType>(GetBuildingType())) {
    case BuildingType::fountainOfLife:
        hero->ResumeHP(hero->GetHealAmountFromFountainOfLife());
        Finish();
        break;
    case BuildingType::fountainOfExchange:
        ui->CreateExchangeSoul();
        break;
    case BuildingType::well:
        ui->CreateBanSoul(finish);
        break;
    case BuildingType::chestPillar:
        Bless(hero, {58, 1.0f});
        Finish();
        break;
    case BuildingType::exit:
        LeaveFloor(hero);
        break;
    case BuildingType::herbs:
        Bless(hero, {59, 5.0f});
        Finish();
        break;
    case BuildingType::tombstone:
        ui->CreateTombstone(finish);
        break;
    case BuildingType::copyPillar:
        ui->CreateCopyPillar(finish);
        break;
    case BuildingType::stone:
        PlaySound(SoundEffectPath::dig);
        SayNothingFound(gameObject);
        Finish();
        break;
    case BuildingType::ore:
        GetMoney(hero);
        PlaySound(SoundEffectPath::dig);
        break;
    case BuildingType::chest:
        OpenChest(hero);
        break;
    case BuildingType::store:
        ui->CreateWarning(
            9, [ui] { ui->CreateBuySoul(); }, [ui] { ui->CreateSellSoul(); });
        break;
    case BuildingType::casino:
        ui->CreateWarning(
            14, [this, hero] { Gamble(hero); }, nullptr);
        break;
    }
}

void Building::BeAttacked(Actor* /*attacker*/) {
    if (GetBuildingType() != static_cast<int32_t>(BuildingType::stone)) return;
    SayNothingFound(gameObject);
    Recover();
}

std::string Building::Explanation() const {
    const std::string& text = DangerBoard::Text(kFirstBuilding + static_cast<size_t>(std::max(GetBuildingType(), 0)));
    if (GetBuildingType() != static_cast<int32_t>(BuildingType::fountainOfLife)) return text;
    Hero* hero = FindHero();
    return LanguageManager::FillNumber(text, hero ? engine::Mathf::CeilToInt(hero->GetHealAmountFromFountainOfLife()) : 15);
}

void Building::Finish() {
    Recover();
    // Copied first: the continuation may start a new use that replaces it.
    TempFunc call = useBuilding;
    if (call) call();
}

void Building::LeaveFloor(Hero* hero) {
    if (!engine::Scene::Current().FindGameObjectsWithTag("enemy").empty()) {
        Remind(1);
        return;
    }
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->map) return;
    if (gm->map->mapData.level >= kLastLevel) {
        gm->map->recorder.End();
        if (UIManager* ui = Ui()) ui->CreateEnding();
        return;
    }
    hero->HideMarkBoxInMap();
    gm->map->GoToNextLevel();
}

void Building::OpenChest(Hero* hero) {
    GameManager* gm = GameManager::instance();
    UIManager* ui = Ui();
    if (!gm || !gm->map || !ui) return;
    PlaySound(SoundEffectPath::openChest);
    const std::vector<int32_t>& banned = gm->map->mapData.banList;
    std::vector<int32_t> pool;
    for (const SoulInfo& info : gm->configManager.soulInfos)
        if (std::find(banned.begin(), banned.end(), info.id) == banned.end()) pool.push_back(info.id);
    const size_t n = std::min(static_cast<size_t>(std::max(hero->GetNumberOfSoulsInChest(), 0)), pool.size());
    std::vector<int32_t> offer;
    for (size_t i = 0; i < n; ++i) {
        const int32_t at = gm->map->GetRandomRes(static_cast<int>(pool.size()));
        offer.push_back(pool[static_cast<size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    OfferSouls(std::move(offer));
}

void Building::OfferSouls(std::vector<int> offer) {
    if (UIManager* ui = Ui()) ui->CreateChestDetial(std::move(offer), [this] { Finish(); });
}

void Building::UseWithOffer(TempFunc call, std::vector<int> offer) {
    useBuilding = std::move(call);
    OfferSouls(std::move(offer));
}

void Building::Gamble(Hero* hero) {
    hero->gold(hero->gold() - kCasinoPrice);
    switch (engine::Random::Range(0, 4)) {
    case 0:
        Remind(16);
        break;
    case 1:
        hero->gold(hero->gold() + kCasinoGold);
        Remind(17);
        break;
    case 2:
        hero->AddSoul(kCasinoSoul, 1);
        Remind(18);
        break;
    default:
        hero->ResumeHP(hero->GetMaxHP() * 0.25f);
        Remind(19);
        break;
    }
    Finish();
}

void Building::GetMoney(Hero* /*hero*/) {
    if (UIManager* ui = Ui())
        ui->CreateWarning(
            5, [this] { WatchAd(); }, [this] { PayOre(GetOreMoney()); });
}

void Building::WatchAd() {
    GameManager* gm = GameManager::instance();
    RewardVideoAdExample* ad = gm ? gm->rewardVideoAd : nullptr;
    if (!ad) return;
    ad->onAdComplete = [this, departures = _departures] {
        if (departures == _departures) AdWatched();
    };
    ad->LoadReward();
}

void Building::AdWatched() {
    GameManager* gm = GameManager::instance();
    if (gm && gm->map)
        gm->map->recorder.Add(RecordedCommand::Answer(RecordedCommand::Window::video, RecordedCommand::Action::determine));
    PayOre(kAdOreMoney);
}

int32_t Building::GetOreMoney() {
    return 2000;
}

void Building::PayOre(int32_t amount) {
    GameManager* gm = GameManager::instance();
    if (gm && gm->map) gm->map->money(gm->map->money() + amount);
    Finish();
}
