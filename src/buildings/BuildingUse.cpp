/*
 * Carries out what happens when the hero uses or strikes a building. Use stores the turn's
 * continuation, then picks the effect by building type: some effects apply and finish at once,
 * others open a window or prompt whose callback finishes later. Finish is the common end, taking
 * the building off the floor and then running the stored continuation. Ore payments reach it
 * through PayOre, a chest through its window's callback. Leaving the floor hands over to the map
 * instead and does not call Finish.
 */
#include "actors/Hero.h"
#include "audio/SoundManager.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "map/FloorScreen.h"
#include "map/MapManager.h"
#include "online/RewardVideoAdExample.h"
#include "replay/RecordedCommand.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kLastLevel = 50;
constexpr int32_t kAdOreMoney = 4000;
constexpr int32_t kCasinoPrice = 100;
constexpr int32_t kCasinoGold = 666;
constexpr int32_t kCasinoSoul = 10;

// The screen is fetched anew on each call and can be null; a reminder is then dropped silently.
FloorScreen* Ui() { return Screen(); }

void Remind(int index) {
    if (FloorScreen* ui = Ui()) ui->CreateRemindBoard(index);
}

void Remind(const std::string& text) {
    if (FloorScreen* ui = Ui()) ui->CreateRemindBoard(text);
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

// A stone hides nothing: a word over it says so as it breaks.
void SayNothingFound(const engine::GameObject* stone) {
    if (FloorScreen* ui = Ui(); ui && stone) ui->SayNothingFound(stone->Position());
}

} // namespace

void Building::Use(TempFunc call) {
    useBuilding = std::move(call);
    Hero* hero = FindHero();
    FloorScreen* ui = Ui();
    if (!hero || !ui) return;
    // Handed to the windows to call once their use is over, so the building must stay alive while
    // one is open.
    const auto finish = [this] { Finish(); };
    switch (static_cast<BuildingType>(GetBuildingType())) {
    case BuildingType::fountainOfLife:
        hero->ResumeHP(hero->GetHealAmountFromFountainOfLife());
        Finish();
        break;
    // The exchange window gets no callback, and neither do the store's two windows below: opening
    // them leaves the building standing and the continuation unrun.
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
    // GetMoney only opens the choice; the money and the finish come from the answer's callback.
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
    // Recover instead of Finish: a blow is not a use, and the pooled object may still hold the
    // continuation of an earlier one, which must not run.
    Recover();
}

void Building::Finish() {
    // The building leaves first, so its cell is free by the time the continuation goes on with the
    // turn.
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
    // At level 50 the recording is closed and the ending shown; level 49 still moves on to the
    // next floor.
    if (gm->map->mapData.level >= kLastLevel) {
        gm->map->recorder.End();
        if (FloorScreen* ui = Ui()) ui->CreateEnding();
        return;
    }
    hero->HideMarkBoxInMap();
    gm->map->GoToNextLevel();
}

void Building::OpenChest(Hero* hero) {
    GameManager* gm = GameManager::instance();
    FloorScreen* ui = Ui();
    if (!gm || !gm->map || !ui) return;
    PlaySound(SoundEffectPath::openChest);
    const std::vector<int32_t>& banned = gm->map->mapData.banList;
    std::vector<int32_t> pool;
    for (const SoulInfo& info : gm->configManager.soulInfos)
        if (std::find(banned.begin(), banned.end(), info.id) == banned.end()) pool.push_back(info.id);
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. The pool size is the other limit: 3 wanted with 2 souls left unbanned offers 2.
    const size_t n = std::min(static_cast<size_t>(std::max(hero->GetNumberOfSoulsInChest(), 0)), pool.size());
    std::vector<int32_t> offer;
    for (size_t i = 0; i < n; ++i) {
        const int32_t at = gm->map->GetRandomRes(static_cast<int>(pool.size()));
        offer.push_back(pool[static_cast<size_t>(at)]);
        // A drawn entry leaves the pool, so it cannot be offered twice, and the next draw's range
        // shrinks with it.
        pool.erase(pool.begin() + at);
    }
    OfferSouls(std::move(offer));
}

void Building::OfferSouls(std::vector<int> offer) {
    if (FloorScreen* ui = Ui()) ui->CreateChestDetial(std::move(offer), [this] { Finish(); });
}

// Skips the pool, the draws and the opening sound, so the given offer is shown unchanged.
void Building::UseWithOffer(TempFunc call, std::vector<int> offer) {
    useBuilding = std::move(call);
    OfferSouls(std::move(offer));
}

void Building::Gamble(Hero* hero) {
    // The price is taken before the draw, whatever the outcome: 500 gold becomes 400, and the win
    // in case 1 then makes it 1066.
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
    if (FloorScreen* ui = Ui())
        ui->CreateWarning(
            5, [this] { WatchAd(); }, [this] { PayOre(GetOreMoney()); });
}

void Building::WatchAd() {
    GameManager* gm = GameManager::instance();
    RewardVideoAdExample* ad = gm ? gm->rewardVideoAd : nullptr;
    if (!ad) return;
    // The count is copied when the video is requested and compared when it completes: 3 then and 4
    // now means this ore has left since, so nothing is paid. The callback is set before LoadReward
    // so that it is in place however soon the video completes.
    ad->onAdComplete = [this, departures = _departures] {
        if (departures == _departures) AdWatched();
    };
    ad->LoadReward();
}

void Building::AdWatched() {
    // The answer is noted before paying, because PayOre runs the continuation, and whatever that
    // records must come after it.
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
    // The money is added before Finish, so the continuation already finds the new total.
    if (gm && gm->map) gm->map->money(gm->map->money() + amount);
    Finish();
}
