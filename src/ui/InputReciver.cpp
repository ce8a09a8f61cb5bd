#include "ui/InputReciver.h"

#include "actors/CMDType.h"
#include "actors/DangerPreview.h"
#include "actors/Hero.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"
#include "ui/DangerBoard.h"
#include "ui/InfoBoard.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

namespace {
constexpr size_t hurryHint = 4, outOfReach = 5, nothingThere = 6;
} // namespace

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
    if (!CurrentHero()) {
        Hurry();
        return;
    }
    // The hero's turn has come: the clock is back to its pace before the touch is timed.
    if (_hurrying) EndHurry();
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
    MapManager* map = Map();
    engine::GameObject* held = map ? map->GetElement(startPos.x, startPos.y) : nullptr;
    // The hero held: every cell the enemies can strike next round.
    if (held && held->tag == "hero") {
        longPress = true;
        if (map->tipTilemapMap) map->tipTilemapMap->ClearAllTiles();
        if (auto* hero = held->GetComponent<Hero>())
            for (const MapPos& cell : DangerPreview::Forecast(*hero).reach)
                map->tipTilemapMap->SetTile({cell.x, cell.y, 0}, &map->tipTile_Red);
        return;
    }
    // A building held: what it does.
    if (auto* building = held ? held->GetComponent<Building>() : nullptr) {
        longPress = true;
        if (DangerBoard* danger = DangerBoard::Current()) danger->ShowTip(DangerBoard::ExplainBuilding(*building));
        return;
    }
    Actor* actor = InspectedActor();
    // A cell with nothing to show keeps the touch a tap: its release runs the command.
    if (!actor) return;
    longPress = true;
    if (UIManager* ui = UIManager::Current()) ui->ShowOnBoard(actor);
    if (map && map->tipTilemapMap) map->tipTilemapMap->ClearAllTiles();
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
        DangerBoard* danger = DangerBoard::Current();
        if (danger && danger->TipShown()) {
            danger->HideTip();
            return;
        }
        const MapManager* map = Map();
        engine::GameObject* held = map && map->IsInside(startPos.x, startPos.y) ? map->GetElement(startPos.x, startPos.y) : nullptr;
        if (!InspectedActor() && !(held && held->tag == "hero")) return;
        if (map->tipTilemapMap) map->tipTilemapMap->ClearAllTiles();
        if (Hero* hero = CurrentHero()) RestoreHeroMarks(hero);
        return;
    }
    // A tap on the board acts and closes the hint shown.
    TutorialManager::Dismiss();
    if (noCommand) return;
    Hero* hero = CurrentHero();
    if (!hero) return;
    const auto before = Answer(*hero);
    hero->RunCMD(startPos);
    // A tap the hero could not act on is never silent: a word on the cell says why.
    if (Answer(*hero) == before) SayNothing(*hero);
}

std::array<int64_t, 7> InputReciver::Answer(Hero& hero) {
    UIManager* ui = UIManager::Current();
    const int64_t windows = ui && ui->popUpwindowParent ? static_cast<int64_t>(ui->popUpwindowParent->children().size()) : 0;
    return {hero.waitCmd ? 1 : 0, static_cast<int64_t>(hero.currCMD), hero.currPos ? hero.currPos->x : -1,
            hero.currPos ? hero.currPos->y : -1, hero.ap(), windows, static_cast<int64_t>(hero.GetHP() * 16)};
}

void InputReciver::SayNothing(Hero& hero) {
    MapManager* map = Map();
    UIManager* ui = UIManager::Current();
    if (!map || !ui || !hero.waitCmd) return;
    engine::GameObject* there = map->GetElement(startPos.x, startPos.y);
    const bool enemy = there && there->tag == "enemy";
    const std::string& text = DangerBoard::Text(enemy ? outOfReach : nothingThere);
    ui->CreateLabel(text, map->CellToWorld(startPos.x, startPos.y) + engine::Vec3{0.5f, 0.5f, 0}, "#D8D8E0", 0);
}

// Whether the enemies or the summons are playing their part of the round on the floor.
static bool OthersAct() {
    const MapManager* map = Map();
    if (!map || !map->currActor || map->currActor->tag == "hero") return false;
    UIManager* ui = UIManager::Current();
    const bool windowOpen = ui && ui->popUpwindowParent && !ui->popUpwindowParent->children().empty();
    return !windowOpen && engine::Scene::Current().FindWithTag("hero");
}

bool InputReciver::Hurry() {
    if (!OthersAct()) return false;
    if (!_hurrying) engine::Clock::SetTimeScale(hurryScale);
    _hurrying = true;
    return true;
}

void InputReciver::OnDisable() {
    if (_hurrying) EndHurry();
}

void InputReciver::EndHurry() {
    _hurrying = false;
    engine::Clock::SetTimeScale(1);
}

void InputReciver::Update() {
    const bool othersAct = OthersAct();
    if (_hurrying && !othersAct) EndHurry();
    if (othersAct && !engine::Prefs::GetInt(hurryHintKey, 0)) {
        engine::Prefs::SetInt(hurryHintKey, 1);
        if (UIManager* ui = UIManager::Current(); ui && !DangerBoard::Text(hurryHint).empty())
            ui->CreateRemindBoard(DangerBoard::Text(hurryHint));
    }
}
