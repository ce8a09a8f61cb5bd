// Laying out a floor: tiles, the hero, the enemies and the buildings, every random choice through the
// run's seeded generator in a fixed order so that a saved run rebuilds the same floor.
#include "map/MapManager.h"

#include "engine/Random.h"
#include "replay/RunRecord.h"

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "audio/SoundManager.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/SoundEffectPath.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "map/FloorScreen.h"

namespace {

// A plain template: an object with a sprite and one component of kind T, carrying `tag`.
constexpr int teamMarkOrder = -5;  // over the cell highlights, under the bodies

// T must be a component with a `sprite` member that takes the renderer; the tag set here is what
// RecoverMapElements later goes by to choose how an object is given back.
template <class T> engine::GameObject* MakeTemplateObject(const char* name, const char* tag) {
    engine::GameObject* obj = engine::Scene::Current().Create(name);
    obj->tag = tag;
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->pivot = {0, 0};  // placed at the lower-left corner of its cell
    obj->AddComponent<T>()->sprite = renderer;
    return obj;
}

// An actor's template: its body, and at its feet the mark that tells friend from foe by colour and by shape
// (a smooth ring under the hero and the summons, a spiked one under the enemies), drawn under the body.
template <class T> engine::GameObject* MakeActorObject(const char* name, const char* tag, bool friendly) {
    engine::GameObject* obj = MakeTemplateObject<T>(name, tag);
    auto* mark = engine::Scene::Current().Create("teamMark", obj)->AddComponent<engine::SpriteRenderer>();
    mark->address = friendly ? "Tiles/team_friend.png" : "Tiles/team_foe.png";
    // The same pivot as the body's renderer, so ring and body line up on one cell.
    mark->pivot = {0, 0};
    mark->sortingOrder = teamMarkOrder;
    return obj;
}

engine::Tilemap* MakeTilemap(const char* name, engine::GameObject* parent) {
    return engine::Scene::Current().Create(name, parent)->AddComponent<engine::Tilemap>();
}

// Null while there is no game manager; GetEnemyID then falls back to id 0.
ConfigManager* GameConfig() {
    auto* gm = GameManager::instance();
    return gm ? &gm->configManager : nullptr;
}

} // namespace

void MapManager::Init() {
    buildingPool = GameObjPool();
    heroPool = GameObjPool();
    enemyPool = GameObjPool();
    summonPool = GameObjPool();
    MakeSceneContent();
    // Leaving the app (to the background, a hidden page) keeps the turn the player is at.
    engine::Loop::AddPauseListener([](bool paused) {
        // Looked up at each pause rather than captured, so the listener holds no pointer to a map
        // or manager that may be gone by then.
        GameManager* gm = GameManager::instance();
        MapManager* map = gm ? gm->map : nullptr;
        if (paused && map && map->WaitsForCommand()) map->SaveTurn();
    });
    // So does opening or closing a window over the floor (a building's question, the board again).
    if (FloorScreen* screen = Screen()) screen->OnWindowsChanged([] { SaveTurnWhenSettled(); });
}

// What the scene would hold: the floor's parent, its three tile maps, tiles and object templates.
void MapManager::MakeSceneContent() {
    // Each piece is made only if it is still missing, so CreateFloor and PlaceObject can call this
    // again without replacing anything.
    engine::GameObject* root = gameObject;
    if (!elementParent) elementParent = engine::Scene::Current().Create("elementParent", root);
    if (!floorTilemapMap) floorTilemapMap = MakeTilemap("floorTilemap", root);
    if (!wallTilemapMap) wallTilemapMap = MakeTilemap("wallTilemap", root);
    if (!tipTilemapMap) tipTilemapMap = MakeTilemap("tipTilemap", root);
    if (floorTile.address.empty()) floorTile.address = "Tiles/floor.png";
    if (wallTile.address.empty()) wallTile.address = "Tiles/wall.png";
    for (auto [tile, color] : {std::pair{&tipTile_Blue, engine::Color{0.3f, 0.6f, 1, 0.45f}},
                               std::pair{&tipTile_Red, engine::Color{1, 0.3f, 0.3f, 0.45f}},
                               std::pair{&tipTile_Green, engine::Color{0.3f, 1, 0.4f, 0.45f}}}) {
        // A tile whose address is already set keeps its colour too.
        if (!tile->address.empty()) continue;
        tile->address = "Tiles/tip.png";
        tile->color = color;
    }
    // These are factories, not finished objects: PlaceObject runs one only when its pool has
    // nothing to hand out.
    if (!heroPfb) heroPfb = [] { return MakeActorObject<Hero>("Hero", "hero", true); };
    if (!enemyPfb) enemyPfb = [] { return MakeActorObject<Enemy>("Enemy", "enemy", false); };
    if (!summonPfb) summonPfb = [] { return MakeActorObject<Summon>("Summon", "summon", true); };
    if (!buildingPfb) buildingPfb = [] { return MakeTemplateObject<Building>("Building", "building"); };
}

// The order matters: both random sources are set before anything is drawn, and the battle begins
// only once the actors it looks up by tag are on the floor. `rndTimes` moves the run's generator
// past the draws already made.
void MapManager::Create() {
    seedRandom = SeedRandom(mapData.seed, mapData.rndTimes);
    SeedFloorRolls();
    CreateFloor();
    CreateMapElements();
    auto* gm = GameManager::instance();
    if (gm && gm->soundManager) gm->soundManager->PlayBGM(SoundEffectPath::BGM, 1);
    BeginningOfTheBattle();
}

// Seeds the engine's own generator from the run's seed and the level alone, so its start on a
// floor does not depend on how much was drawn on earlier floors. `mapData.level` must already be
// the new floor's, which is why GoToNextLevel raises it first.
void MapManager::SeedFloorRolls() {
    engine::Random::InitState(RunRecord::FloorSeedOf(RunRecord::PlatformSeedOf(mapData.seed), mapData.level));
}

// Draws nothing at random, so Resume can call it too. With wLimit 10 and hLimit 8, cells (1, 1) to
// (8, 6) get the floor tile. The whole top row y = 7, corners included, gets the wall tile but on
// the floor's tile map; the left, right and bottom edges go on the wall's tile map.
void MapManager::CreateFloor() {
    if (!floorTilemapMap || !wallTilemapMap) MakeSceneContent();
    for (int32_t y = 0; y < hLimit; ++y) {
        for (int32_t x = 0; x < wLimit; ++x) {
            const engine::Vec3Int cell{x, y, 0};
            if (x > 0 && x < wLimit - 1 && y > 0 && y < hLimit - 1)
                floorTilemapMap->SetTile(cell, &floorTile);
            else if (y == hLimit - 1)
                floorTilemapMap->SetTile(cell, &wallTile);
            else
                wallTilemapMap->SetTile(cell, &wallTile);
        }
    }
}

// The order of the calls is part of the result: each draw moves the generator on, so adding,
// removing or swapping one changes everything placed after it for the same seed. Levels count from
// 0, while the board shows level + 1.
void MapManager::CreateMapElements() {
    const int32_t L = mapData.level;
    // Starts with every cell empty; a negative limit is raised to 0 before it becomes an unsigned
    // size.
    mapElments.assign(static_cast<size_t>(std::max(wLimit, 0)),
                      std::vector<engine::GameObject*>(static_cast<size_t>(std::max(hLimit, 0)), nullptr));
    GetPosList();
    CreateHero();
    // Four to six enemies, as GetRandomRes(3) gives 0 to 2, the same range GetRandomPos relies on
    // for its index.
    const int32_t normals = GetRandomRes(3) + 4;
    CreateEnemys(EnemyType::normal, normals);
    // True for levels 4, 14, 24 and so on, shown as floors 5, 15, 25. The limit {5, 5} keeps the
    // enemy away from the hero's corner at (1, 1).
    if ((L + 1) % 10 == 5) {
        const int32_t id = GetEnemyID(EnemyType::elite);
        CreateEnemy(id, GetRandomPos({5, 5}));
    }
    // Levels 9, 19, 29 and so on, and also level 50, which the remainder test alone would miss (51
    // % 10 is 1).
    if (L == 50 || (L + 1) % 10 == 0) {
        const int32_t id = GetEnemyID(EnemyType::boss);
        CreateEnemy(id, GetRandomPos({5, 5}));
    }
    CreateRandomBuilding(BuildingType::fountainOfLife, 1, 1.0f);
    CreateRandomBuilding(BuildingType::fountainOfExchange, 1, 0.1f);
    if (L > 4) CreateRandomBuilding(BuildingType::well, 1, 0.4f);
    CreateRandomBuilding(BuildingType::chestPillar, 1, 0.1f);
    // The inner corner opposite the hero. It lies outside posList, so no drawn cell can take it
    // and no draw is spent on it.
    CreateBuilding(MapPos(wLimit - 2, hLimit - 2), BuildingType::exit);
    CreateRandomBuilding(BuildingType::herbs, 1, 0.1f);
    if ((L + 1) % 10 == 0) CreateRandomBuilding(BuildingType::tombstone, 1, 1.0f);
    CreateRandomBuilding(BuildingType::copyPillar, 1, 0.1f);
    // Ten to fourteen stones.
    const int32_t stones = GetRandomRes(5) + 10;
    CreateRandomBuilding(BuildingType::stone, stones, 1.0f);
    CreateRandomBuilding(BuildingType::casino, 1, 0.1f);
    CreateRandomBuilding(BuildingType::chest, 1, 1.0f);
    // Levels 3, 8, 13, 18 and so on: the floor just before each elite floor and each tenth-floor
    // boss.
    if ((L + 1) % 10 == 4 || (L + 1) % 10 == 9) CreateRandomBuilding(BuildingType::store, 1, 1.0f);
}

// Leaves out the border and the ring of cells just inside it, where the hero and the exit stand. A
// 9 x 9 floor gives 25 cells, (2, 2) to (6, 6). The row-by-row order decides which cell a drawn
// index means, so it must stay as it is.
void MapManager::GetPosList() {
    posList.clear();
    for (int32_t y = 2; y <= hLimit - 3; ++y)
        for (int32_t x = 2; x <= wLimit - 3; ++x) posList.emplace_back(x, y);
}

MapPos MapManager::GetRandomPos() {
    // A floor too small for its contents uses the same fixed cell as the limited form rather than failing.
    if (posList.empty()) {
        engine::Log::Warn("floor: no free cell left; placing at (3, 3)");
        return MapPos(3, 3);
    }
    const int32_t i = GetRandomRes(static_cast<int>(posList.size()));
    const MapPos pos = posList[static_cast<size_t>(i)];
    // Taken out so that no later draw gives this cell again; erasing keeps the others in order,
    // which later indices depend on.
    posList.erase(posList.begin() + i);
    return pos;
}

// Draws only among free cells with x and y at or above the limit. It collects indices into
// posList, not cells, so that the chosen one can be erased there. On a 9 x 9 floor {5, 5} leaves
// at most four: (5, 5), (6, 5), (5, 6) and (6, 6).
MapPos MapManager::GetRandomPos(std::pair<int32_t, int32_t> limit) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < posList.size(); ++i)
        if (posList[i].x >= limit.first && posList[i].y >= limit.second) candidates.push_back(i);
    if (candidates.empty()) return MapPos(3, 3);
    const size_t i = candidates[static_cast<size_t>(GetRandomRes(static_cast<int>(candidates.size())))];
    const MapPos pos = posList[i];
    posList.erase(posList.begin() + static_cast<std::ptrdiff_t>(i));
    return pos;
}

int32_t MapManager::GetEnemyID(EnemyType type) {
    const ConfigManager* config = GameConfig();
    if (!config) return 0;
    // Levels 0 to 9 are tier 0, 10 to 19 tier 1, and so on.
    const int32_t tier = mapData.level / 10;
    std::vector<int32_t> candidates;
    for (const ActorInfo& info : config->actorInfos)
        if (info.type == static_cast<int32_t>(type) && info.level == tier) candidates.push_back(info.id);
    if (candidates.empty()) return 0;
    // Candidates stand in the order of the config's table, so reordering or extending that table
    // changes which enemy a seed gives.
    return candidates[static_cast<size_t>(GetRandomRes(static_cast<int>(candidates.size())))];
}

// Reuses a pooled object or builds one, puts it under elementParent and enters it in the cell
// grid. The caller must still run Init on its component, as a reused object may carry its former
// state.
engine::GameObject* MapManager::PlaceObject(GameObjPool& pool, const std::function<engine::GameObject*()>& pfb,
                                            const MapPos& pos, bool localSpace) {
    if (!elementParent) MakeSceneContent();
    engine::GameObject* obj = pool.Get(elementParent);
    if (!obj) {
        obj = pfb();
        obj->SetParent(elementParent);
    }
    const engine::Vec3 world = CellToWorld(pos.x, pos.y);
    if (localSpace)
        obj->transform.localPosition = world;
    else
        obj->SetPosition(world);
    SetElement(pos.x, pos.y, obj);
    return obj;
}

void MapManager::CreateHero() {
    const MapPos pos(1, 1);
    engine::GameObject* obj = PlaceObject(heroPool, heroPfb, pos, false);
    if (auto* hero = obj->GetComponent<Hero>()) hero->Init(pos, mapData.heroId);
}

void MapManager::CreateEnemys(EnemyType type, int32_t amount) {
    for (int32_t i = 0; i < amount; ++i) {
        // Drawn in its own statement before the position: as two arguments of one call, the order
        // of the draws would be left to the compiler.
        const int32_t id = GetEnemyID(type);
        CreateEnemy(id, GetRandomPos());
    }
}

void MapManager::CreateEnemy(int32_t id, MapPos pos) {
    engine::GameObject* obj = PlaceObject(enemyPool, enemyPfb, pos, false);
    if (auto* enemy = obj->GetComponent<Enemy>()) enemy->Init(pos, id);
}

// Each of the `amount` tries rolls its own chance, and a position is drawn only when the roll
// succeeds, so a miss uses up no cell.
void MapManager::CreateRandomBuilding(BuildingType type, int32_t amount, float chance) {
    for (int32_t i = 0; i < amount; ++i)
        if (GetRandomRes(chance)) CreateBuilding(GetRandomPos(), type);
}

void MapManager::CreateBuilding(MapPos pos, BuildingType type) {
    engine::GameObject* obj = PlaceObject(buildingPool, buildingPfb, pos, false);
    if (auto* building = obj->GetComponent<Building>()) building->Init(pos, type);
}

void MapManager::CreateSummon(MapPos pos, int32_t id, int32_t level) {
    engine::GameObject* obj = PlaceObject(summonPool, summonPfb, pos, true);
    if (auto* summon = obj->GetComponent<Summon>()) summon->Init(pos, id, level);
}

void MapManager::RecoverMapElements() {
    if (!elementParent) return;
    // Takes the first child again each time instead of iterating, because recovering an object is
    // expected to remove it from this very list.
    while (!elementParent->children().empty()) {
        engine::GameObject* child = elementParent->children().front();
        if (child->tag == "building" || child->tag == "chest") {
            if (auto* building = child->GetComponent<Building>()) building->Recover();
        } else if (child->tag == "hero" || child->tag == "enemy" || child->tag == "summon") {
            if (auto* actor = child->GetComponent<Actor>()) actor->Recover();
        }
        // Something that does not leave when recovered is parked anyway, so the loop always ends.
        if (!elementParent->children().empty() && elementParent->children().front() == child) {
            engine::Log::Warn("floor: object '" + child->name + "' did not leave the floor; parked");
            child->SetActive(false);
            child->SetParent(nullptr);
        }
    }
}
