#pragma once

#include "core/ConfigManager.h"
#include "core/ContentPath.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "map/MapManager.h"

#include <string>

// A headless scene with the shipped game data and a map manager on an empty floor, as the game has during a
// run. Load it once the settings store is open; `error` says why the game data could not be read.
struct ShippedGame {
    void Load() {
        engine::Loop::Reset();
        engine::GameObject* root = engine::Scene::Current().Create("GameManager");
        game = root->AddComponent<GameManager>();
        if (auto text = ContentPath::ReadText(ContentPath::Content("gamedata.json")); text.ok()) {
            if (auto config = ConfigManager::FromJson(text.value); config.ok()) game->configManager = config.value;
            else error = config.error;
        } else {
            error = text.error;
        }
        map = root->AddComponent<MapManager>();
        game->map = map;
        map->Init();
        map->CreateFloor();
    }

    std::string error;
    GameManager* game = nullptr;
    MapManager* map = nullptr;
};
