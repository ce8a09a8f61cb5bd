#include "ui/ScreenshotScenes.h"

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"
#include "ui/ActorInfoBoard.h"
#include "ui/EffectManager.h"
#include "ui/UIManager.h"

#include <string>

namespace {
// A new run on its first floor, run until the hero's turn has begun.
bool BuildFloor() {
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (!error.empty() || !parts.game || !parts.game->map) {
        engine::Log::Error("cannot build the game: " + error);
        return false;
    }
    // A fixed seed and clock: the same floor and the same frame every time.
    engine::Random::InitState(7);
    MapManager* map = parts.game->map;
    map->mapData = MapData(0, Difficulty::Normal);
    map->mapData.seed = 20261223;
    map->Create();
    // Past the floor banner, into the hero's turn; then an enemy inspected and two labels in flight.
    engine::Loop::Run(1.5f);
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    if (!enemies.empty()) {
        auto* enemy = enemies.front()->GetComponent<Actor>();
        parts.uIManager->CreateActorInfoBoard()->Init(enemy);
        parts.uIManager->CreateLabel("-12", enemy->gameObject->Position(), "white", 1);
        parts.uIManager->CreateLabel(5, enemy->gameObject->Position(), "green", 0);
    }
    return true;
}

// The soul windows over the floor, with a few souls held.
bool BuildSoulWindow(const std::string& name) {
    if (!BuildFloor()) return false;
    UIManager* ui = UIManager::Current();
    engine::GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    auto* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    if (!ui || !hero) return false;
    for (int id : {3, 14, 22, 25, 7}) hero->AddSoul(id, id % 3 + 1);
    hero->gold(950);
    if (name == "chest") ui->CreateChestDetial({5, 17, 27}, [] {});
    if (name == "buy") ui->CreateBuySoul();
    if (name == "bag") ui->CreateSoulBag();
    if (name == "copy") ui->CreateCopyPillar([] {});
    if (name == "tombstone") ui->CreateTombstone([] {});
    if (name == "sell") ui->CreateSellSoul();
    if (name == "exchange") ui->CreateExchangeSoul();
    if (name == "ban") ui->CreateBanSoul([] {});
    return true;
}
// The floor with the effects of a round in flight: a bolt from the hero, a cut, the lightning, bursts and
// two status words over neighbours.
bool BuildEffects() {
    if (!BuildFloor()) return false;
    GameManager* gm = GameManager::instance();
    engine::GameObject* hero = engine::Scene::Current().FindWithTag("hero");
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    if (!gm || !gm->effect || !hero || enemies.size() < 3) return false;
    EffectManager* fx = gm->effect;
    fx->CreateBullet(hero->Position(), enemies[0]->Position(), 5);
    fx->CreateCut(enemies[1]->Position());
    fx->CreateThunder(enemies[2]->Position());
    fx->CreatePoisonPtc(enemies[0]->Position());
    fx->CreateShieldPtc(hero->Position(), 1);
    // A critical word over the enemy next to the inspected one, raised with the floor's words.
    auto away = [&](engine::GameObject* e) {
        const engine::Vec3 d = e->Position() - enemies.front()->Position();
        return d.x * d.x + d.y * d.y;
    };
    engine::GameObject* next = nullptr;
    for (engine::GameObject* e : enemies)
        if (e != enemies.front() && (!next || away(e) < away(next))) next = e;
    if (next && gm->uIManager) gm->uIManager->CreateLabel(0, next->Position(), "#FFA500", 0);
    return true;
}
// The floor with a reminder risen and the gold counter slid in and counting.
bool BuildRemind() {
    if (!BuildFloor()) return false;
    UIManager* ui = UIManager::Current();
    if (!ui) return false;
    ui->CreateNumberBoard(false, 120, 155);
    engine::Loop::Run(1.4f);
    ui->CreateRemindBoard(13);
    return true;
}
} // namespace

std::vector<std::string> ScreenshotScenes::Names() {
    return {"floor", "effects", "remind", "warning", "chest", "buy", "bag", "copy", "tombstone", "sell", "exchange", "ban"};
}

bool ScreenshotScenes::Build(const std::string& name) {
    if (name == "floor") return BuildFloor();
    if (name == "effects") return BuildEffects();
    if (name == "remind") return BuildRemind();
    if (name == "warning") {
        if (!BuildFloor()) return false;
        if (UIManager* ui = UIManager::Current()) ui->CreateWarning(4, [] {}, [] {});
        return true;
    }
    for (const char* window : {"chest", "buy", "bag", "copy", "tombstone", "sell", "exchange", "ban"})
        if (name == window) return BuildSoulWindow(name);
    return false;
}
