/*
 * Tracks the selected floor cell and places the frame on it. Update compares the hero's cell with
 * the one last seen and snaps the cursor back when they differ; Move shifts the cursor from there.
 */
#include "ui/BoardCursor.h"

#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "map/MapManager.h"

#include <algorithm>
#include <cmath>

bool BoardCursor::HeroCell(engine::Vec3Int& out) {
    const MapManager* map = Map();
    if (!map || !map->gameObject->activeInHierarchy()) return false;
    const engine::GameObject* hero = engine::Scene::Current().FindWithTag("hero");
    if (!hero || !hero->activeInHierarchy()) return false;
    const engine::Vec3 p = hero->Position();
    out = {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), 0};
    return true;
}

bool BoardCursor::Move(int dx, int dy) {
    // Catches up with a hero that has moved since the last frame, so the step starts from its
    // present cell.
    Update();
    const MapManager* map = Map();
    engine::Vec3Int hero;
    if (!map || !HeroCell(hero)) return false;
    // The outermost cells are left out: with wLimit 10, x stays within 1 to 8.
    cell.x = std::clamp(cell.x + dx, 1, map->wLimit - 2);
    cell.y = std::clamp(cell.y + dy, 1, map->hLimit - 2);
    Update();
    return true;
}

bool BoardCursor::shown() const {
    return frame && frame->gameObject->activeSelf();
}

void BoardCursor::Update() {
    engine::Vec3Int hero;
    const bool onBoard = HeroCell(hero);
    // A new floor or a step of the hero brings the cursor back onto it.
    if (onBoard && (hero.x != _heroAt.x || hero.y != _heroAt.y)) cell = hero;
    // Forgetting the cell while no hero is present makes the next hero count as moved, even on the
    // same cell.
    _heroAt = onBoard ? hero : engine::Vec3Int{-1, -1, 0};
    if (!frame) return;
    const bool show = onBoard && engine::Input::lastDevice() != engine::InputDevice::Pointer;
    if (frame->gameObject->activeSelf() != show) frame->gameObject->SetActive(show);
    frame->gameObject->transform.localPosition = {static_cast<float>(cell.x), static_cast<float>(cell.y), 0};
}
