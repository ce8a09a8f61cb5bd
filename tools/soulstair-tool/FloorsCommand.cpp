/*
 * Builds a run's floors from a seed and a game data file and prints each as a line of JSON. After
 * the options and the configuration have been checked, it sets up a game manager and a map manager
 * on one scene object, places the generator at the wanted draw, and then alternates between laying
 * out a floor and printing it. Wrong options and unreadable files both return 2.
 */
#include "Command.h"

#include "actors/Actor.h"
#include "buildings/Building.h"
#include "core/ContentPath.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "map/MapManager.h"

#include <cstdio>
#include <limits>
#include <string>

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "floors: %s\n", message.c_str());
    return 2;
}

std::string Cell(int32_t x, int32_t y) { return "\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y); }

// One floor as a line of JSON: its enemies and buildings in placement order.
std::string FloorLine(const MapManager& map) {
    std::string enemies, buildings;
    for (const engine::GameObject* obj : map.elementParent->children()) {
        // A child with a Building component is listed as a building, even if it also has an Actor.
        // Otherwise it needs both an Actor and the tag "enemy", so other actors do not appear in
        // the line.
        if (const auto* b = obj->GetComponent<Building>()) {
            if (!buildings.empty()) buildings += ", ";
            buildings += "{\"type\": " + std::to_string(b->GetBuildingType()) + ", \"id\": " + std::to_string(b->bId) +
                         ", " + Cell(b->currPos.x, b->currPos.y) + "}";
        } else if (const auto* a = obj->GetComponent<Actor>(); a && obj->tag == "enemy") {
            if (!enemies.empty()) enemies += ", ";
            enemies += "{\"id\": " + std::to_string(a->actorId()) + ", " + Cell(a->currPos->x, a->currPos->y) + "}";
        }
    }
    return "{\"level\": " + std::to_string(map.mapData.level) + ", \"rndTimes\": " +
           std::to_string(map.mapData.rndTimes) + ", \"enemies\": [" + enemies + "], \"buildings\": [" + buildings +
           "]}";
}

// Options are read as long long but the map keeps 32-bit fields, so this check is what makes the
// casts in RunFloors lossless: 3000000000 is refused, not wrapped. A missing value fails as well.
bool InInt32(const std::optional<long long>& v, long long low) {
    return v && *v >= low && *v <= std::numeric_limits<int32_t>::max();
}

// Lays out floors the way a run does, so content designers can look at them: floor L from the run's
// generator after K draws, then the floors that follow it, drawing on from the same generator.
int RunFloors(const std::vector<std::string>& args) {
    const Options options(args);
    for (const auto& e : options.Errors()) std::fprintf(stderr, "floors: %s\n", e.c_str());
    const auto configFile = options.Get("config");
    const auto seed = options.GetInt("seed");
    const auto rnd = options.GetInt("rnd");
    const auto level = options.GetInt("level");
    const auto count = options.GetInt("count");
    if (!options.Errors().empty() || !configFile || !seed || !InInt32(rnd, 0) || !InInt32(level, 0) ||
        !InInt32(count, 1))
        return Fail("needs --config FILE --seed S --rnd K --level L --count N (K, L >= 0, N >= 1)");

    // Chosen before any game object exists, so the managers created below start with preferences
    // held in memory.
    engine::Prefs::UseMemory();
    const auto configText = ContentPath::ReadText(*configFile);
    if (!configText) return Fail(configText.error);
    auto config = ConfigManager::FromJson(configText.value, *configFile);
    if (!config) return Fail(config.error);

    engine::GameObject* root = engine::Scene::Current().Create("GameManager");
    auto* game = root->AddComponent<GameManager>();
    // The configuration and the map pointer are both in place before Init runs and before any
    // floor is created.
    game->configManager = std::move(config.value);
    auto* map = root->AddComponent<MapManager>();
    game->map = map;
    map->Init();
    map->mapData.seed = *seed;
    map->mapData.rndTimes = static_cast<int32_t>(*rnd);
    map->mapData.level = static_cast<int32_t>(*level);
    // Starts from the same draw count that mapData records, so the generator and the record agree
    // at the outset.
    map->seedRandom = SeedRandom(*seed, map->mapData.rndTimes);
    map->CreateFloor();
    for (long long i = 0; i < *count; ++i) {
        // The first floor uses the level as given, so --level 5 --count 3 prints floors 5, 6 and
        // 7. The generator is not seeded again between them, so each later floor depends on the
        // ones laid out before it.
        if (i > 0) {
            map->mapData.level += 1;
            map->RecoverMapElements();
        }
        map->CreateMapElements();
        std::puts(FloorLine(*map).c_str());
    }
    engine::Scene::Current().Clear();
    return 0;
}

const CommandRegistration reg{"floors", "--config FILE --seed S --rnd K --level L --count N",
                              "prints floor L of the run seeded S after K draws, and the N-1 floors after it, "
                              "one JSON object per line",
                              RunFloors};

} // namespace
