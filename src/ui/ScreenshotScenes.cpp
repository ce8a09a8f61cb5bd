#include "ui/ScreenshotScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"
#include "ui/GameScene.h"

#include <string>

using engine::GameObject;

namespace {
struct FloorTiles {
    engine::Tile floor{"Tiles/floor.png", nullptr, {}};
    engine::Tile wall{"Tiles/wall.png", nullptr, {}};
    engine::Tile blue{"Tiles/mark_blue.png", nullptr, {}};
    engine::Tile red{"Tiles/mark_red.png", nullptr, {}};
};

FloorTiles& Tiles() {
    static FloorTiles tiles;
    return tiles;
}

engine::Tilemap* Map(const char* name, GameObject* parent, int order) {
    auto* map = engine::Scene::Current().Create(name, parent)->AddComponent<engine::Tilemap>();
    map->sortingOrder = order;
    return map;
}

void Piece(GameObject* parent, const std::string& address, int x, int y, bool flip) {
    GameObject* g = engine::Scene::Current().Create(address, parent);
    g->transform.localPosition = {x + 0.5f, y + 0.5f, 0};
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->address = address;
    sr->flipX = flip;
    sr->sortingOrder = 10;
}

void BuildFloor() {
    GameScene::Parts parts = GameScene::Build();
    FloorTiles& t = Tiles();
    auto* floor = Map("floorTilemap", parts.world, 0);
    auto* wall = Map("wallTilemap", parts.world, 1);
    auto* tip = Map("tipTilemap", parts.world, 2);
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < 8; ++y) {
            const bool edge = x == 0 || y == 0 || x == 17 || y == 7;
            (edge ? wall : floor)->SetTile(x, y, edge ? &t.wall : &t.floor);
        }
    // The hero at (1, 1) with its move range, and an enemy in reach.
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 4; ++y)
            if (x + y - 2 <= 3 && !(x == 1 && y == 1)) tip->SetTile(x, y, &t.blue);
    tip->SetTile(4, 2, &t.red);
    tip->SetTile(5, 1, &t.red);
    Piece(parts.world, "Icons/Players/player_0.png", 1, 1, false);
    Piece(parts.world, "Icons/Actors/actor_0.png", 5, 1, true);
    Piece(parts.world, "Icons/Actors/actor_3.png", 9, 5, true);
    Piece(parts.world, "Icons/Actors/actor_7.png", 13, 2, true);
    Piece(parts.world, "Icons/Building/medicine_0.png", 7, 6, false);
    Piece(parts.world, "Icons/Building/medicine_4.png", 15, 6, false);
}
} // namespace

std::vector<std::string> ScreenshotScenes::Names() { return {"floor", "warning"}; }

bool ScreenshotScenes::Build(const std::string& name) {
    if (name == "floor" || name == "warning") {
        BuildFloor();
        return true;
    }
    return false;
}
