#include "ui/ScreenshotScenes.h"

#include "actors/Actor.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"
#include "ui/ActorInfoBoard.h"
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
    engine::Random::InitState(7);
    parts.game->map->StartNewGame(0, Difficulty::Normal);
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
} // namespace

std::vector<std::string> ScreenshotScenes::Names() { return {"floor", "warning"}; }

bool ScreenshotScenes::Build(const std::string& name) {
    if (name == "floor") return BuildFloor();
    if (name == "warning") {
        if (!BuildFloor()) return false;
        if (UIManager* ui = UIManager::Current()) ui->CreateWarning(4, [] {}, [] {});
        return true;
    }
    return false;
}
