#include "ui/ScreenshotScenes.h"

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"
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
