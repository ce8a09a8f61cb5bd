#include "ui/InputReciver.h"

#include "actors/CMDType.h"
#include "actors/Hero.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"
#include "ui/InfoBoard.h"
#include "ui/TutorialManager.h"

bool InputReciver::OnPointerDown(const engine::PointerEvent&) {
    GetMouseButtonDown();
    // The surface keeps every press so that its release always reaches it.
    return true;
}

void InputReciver::OnPointerUp(const engine::PointerEvent&) { GetMouseButtonUp(); }

engine::Vec3Int InputReciver::PointerCell() {
    const MapManager* map = Map();
    engine::Camera* camera = engine::Camera::main();
    if (!map || !map->floorTilemapMap || !camera) return {-1, -1, 0};
    const engine::Vec2 screen = engine::Canvas::CanvasToScreen(engine::Input::pointerCanvas());
    engine::Vec3 world = camera->ScreenToWorldPoint(screen);
    world.z = 0;
    const engine::Vec3Int cell = map->floorTilemapMap->WorldToCell(world);
    return {cell.x, cell.y, 0};
}

Hero* InputReciver::CurrentHero() {
    const MapManager* map = Map();
    if (!map || !map->currActor || map->currActor->tag != "hero") return nullptr;
    return map->currActor->GetComponent<Hero>();
}

Actor* InputReciver::InspectedActor() const {
    const MapManager* map = Map();
    if (!map || !map->IsInside(startPos.x, startPos.y)) return nullptr;
    engine::GameObject* obj = map->GetElement(startPos.x, startPos.y);
    if (!obj || (obj->tag != "enemy" && obj->tag != "summon")) return nullptr;
    return obj->GetComponent<Actor>();
}

void InputReciver::GetMouseButtonDown() { PressCell(PointerCell()); }

void InputReciver::PressCell(engine::Vec3Int cell) {
    // A new touch is a tap until its detector says otherwise, whatever the touch before it left behind.
    longPress = false;
    _noCommand = false;
    if (!CurrentHero()) return;
    // Only the floor inside the wall ring answers: a touch elsewhere runs nothing at its release.
    if (!Map()->IsInterior(cell.x, cell.y)) {
        _noCommand = true;
        return;
    }
    startPos = {cell.x, cell.y, 0};
    StartCoroutine(DisplayInfo());
}

void InputReciver::InspectCell(engine::Vec3Int cell) {
    StopAllCoroutines();
    longPress = false;
    // Looking runs no command at the release, whatever the cell shows.
    _noCommand = true;
    if (!CurrentHero() || !Map()->IsInterior(cell.x, cell.y)) return;
    startPos = {cell.x, cell.y, 0};
    ShowLongPress();
}

engine::Routine InputReciver::DisplayInfo() {
    co_await engine::Wait(longPressSeconds);
    ShowLongPress();
}

void InputReciver::ShowLongPress() {
    Actor* actor = InspectedActor();
    // A cell with nothing to show keeps the touch a tap: its release runs the command.
    if (!actor) return;
    longPress = true;
    if (InfoBoard* board = actor->GetActorInfoBoard()) board->Init(actor);
    if (MapManager* map = Map(); map && map->tipTilemapMap) map->tipTilemapMap->ClearAllTiles();
    actor->DisplayEnemyMoveRange();
}

void InputReciver::RestoreHeroMarks(Hero* hero) {
    // A hero that takes no command now (walking, striking, fainted) shows no range: its own command or its
    // next turn draws the marks again, and none are left standing into the other actors' turns.
    if (!hero->waitCmd) return;
    switch (hero->currCMD) {
    case CMDType::move: hero->DisplayMoveRange(); break;
    // Called while already in its mode, each of these leaves the mode and shows the move range again.
    case CMDType::skill: hero->ReadyToCastSpell(); break;
    case CMDType::summon: hero->ReadyToSummonMonsters(); break;
    case CMDType::attack: break;
    }
}

void InputReciver::GetMouseButtonUp() {
    // A release always cancels a pending detector, so a short touch never becomes a long press.
    StopAllCoroutines();
    const bool noCommand = _noCommand;
    _noCommand = false;
    if (longPress) {
        longPress = false;
        if (!InspectedActor()) return;
        if (MapManager* map = Map(); map && map->tipTilemapMap) map->tipTilemapMap->ClearAllTiles();
        if (Hero* hero = CurrentHero()) RestoreHeroMarks(hero);
        return;
    }
    // A tap on the board acts and closes the hint shown.
    TutorialManager::Dismiss();
    if (noCommand) return;
    if (Hero* hero = CurrentHero()) hero->RunCMD(startPos);
}
