// The careful player's look one round ahead: the damage preview of where the hero stands and of where it
// could walk.
#include "Autoplayer.h"

#include "actors/DangerPreview.h"
#include "actors/Hero.h"
#include "buildings/Building.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"

using engine::GameObject;

namespace {
// What walking onto a cell where the enemies could finish the hero costs, in steps of the way.
constexpr int kLethalCell = 1000;
// Steps back per floor: more only runs from an enemy that follows.
constexpr int kRetreats = 2;
} // namespace

int Autoplayer::Peril(Hero* hero, int x, int y) const {
    if (_policy != Policy::careful) return 0;
    return DangerPreview::Forecast(*hero, MapPos(x, y)).lethal ? kLethalCell : 0;
}

bool Autoplayer::DecideCarefully(Hero* hero, const std::vector<GameObject*>& enemies) {
    if (enemies.empty()) return false;
    const DangerForecast now = DangerPreview::Forecast(*hero);
    // Heal sooner than the novice: half the hit points gone, or the enemies could finish the hero.
    if (hero->hpRate() < 0.55f || now.lethal)
        for (GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag("building")) {
            Building* b = obj->GetComponent<Building>();
            if (b && b->GetBuildingType() == static_cast<int32_t>(BuildingType::fountainOfLife) &&
                Approach(hero, b->currPos.x, b->currPos.y))
                return true;
        }
    // A sure kill in reach first (the weakest such enemy): its blows leave the next round.
    if (hero->ap() >= hero->GetAttackLevel()) {
        Actor* weakest = nullptr;
        for (GameObject* e : enemies) {
            auto* enemy = e->GetComponent<Actor>();
            if (!enemy || !enemy->currPos ||
                _map->tipTilemapMap->GetTile(enemy->currPos->x, enemy->currPos->y) != &_map->tipTile_Red)
                continue;
            const float sure = DangerPreview::HitRange(*hero, *enemy, hero->GetAttack()).min;
            const float toKill = enemy->GetHP() + static_cast<float>(enemy->shieldPoint());
            if (sure >= toKill && (!weakest || enemy->GetHP() < weakest->GetHP())) weakest = enemy;
        }
        if (weakest) {
            Tap(weakest->currPos->x, weakest->currPos->y);
            return true;
        }
    }
    if (!now.lethal || _retreats >= kRetreats) return false;
    // Staying could end the run: the marked cell with the smallest worst case, when it is smaller.
    int bestX = -1, bestY = -1, least = now.maxLoss;
    _map->tipTilemapMap->ForEachCell([&](engine::Vec3Int at, const engine::Tilemap::Cell& cell) {
        if (cell.tile != &_map->tipTile_Blue || !_map->IsInterior(at.x, at.y) || _map->GetElement(at.x, at.y))
            return;
        const int loss = DangerPreview::Forecast(*hero, MapPos(at.x, at.y)).maxLoss;
        // Among equals the lowest cell, whatever order the tile map keeps its cells in.
        const bool before = bestX < 0 || at.x * 100 + at.y < bestX * 100 + bestY;
        if (loss < least || (loss == least && bestX >= 0 && before)) least = loss, bestX = at.x, bestY = at.y;
    });
    if (bestX < 0) return false;
    ++_retreats;
    Tap(bestX, bestY);
    return true;
}
