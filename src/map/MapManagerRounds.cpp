// The round scheduler: every actor takes one turn per round, the hero first, then the enemies, then the
// summons. It keeps no list of its own: each decision asks the scene again.
#include "map/MapManager.h"

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "core/StoredRecord.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "map/FloorScreen.h"
#include "map/TurnSnapshot.h"

namespace {

// The active actors with these tags, tag by tag, each in scene order.
std::vector<Actor*> ActorsTagged(std::initializer_list<const char*> tags) {
    std::vector<Actor*> out;
    for (const char* tag : tags)
        for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag(tag))
            if (auto* actor = obj->GetComponent<Actor>()) out.push_back(actor);
    return out;
}

} // namespace

void MapManager::BeginningOfTheBattle() {
    for (Actor* actor : ActorsTagged({"enemy", "hero", "summon"})) actor->BeginningOfTheBattle();
    UpdateRound();
    if (FloorScreen* screen = Screen()) screen->CreateMapLayerBoard(mapData.level + 1);
}

void MapManager::UpdateRound() {
    ++roundsBegun;
    for (Actor* actor : ActorsTagged({"enemy", "hero", "summon"})) {
        actor->isEndOfTurn = false;
        actor->ap(actor->ap() + actor->GetAPResume());
    }
    NextActorAct();
}

void MapManager::NextActorAct() {
    for (Actor* actor : ActorsTagged({"hero", "enemy", "summon"})) {
        if (actor->isEndOfTurn) continue;
        currActor = actor->gameObject;
        actor->ReadyToAct();
        return;
    }
    // Nobody on the floor: nothing to schedule (the rounds only run while the hero is there).
    if (ActorsTagged({"hero", "enemy", "summon"}).empty()) {
        currActor = nullptr;
        return;
    }
    UpdateRound();
}

namespace {

// The hero whose turn it is, asked for something (alive, on the floor), or null.
const Hero* AskedHero(const engine::GameObject* currActor) {
    const Hero* hero = currActor ? currActor->GetComponent<Hero>() : nullptr;
    return hero && hero->waitCmd && hero->hpRate() > 0 && currActor->activeInHierarchy() ? hero : nullptr;
}

} // namespace

bool MapManager::WaitsForCommand() const {
    if (!AskedHero(currActor)) return false;
    const FloorScreen* screen = Screen();
    return !screen || screen->OpenWindows().empty();
}

void MapManager::RefreshHeroMarks() {
    Hero* hero = currActor ? currActor->GetComponent<Hero>() : nullptr;
    if (!hero || hero->currCMD != CMDType::move || hero->MarksStand()) return;
    hero->HideMarkBoxInMap();
    hero->DisplayMoveRange();
}

bool MapManager::WaitsForAnswer() const {
    const Hero* hero = AskedHero(currActor);
    const FloorScreen* screen = Screen();
    if (!hero || !hero->usedBuilding || !hero->usedBuilding->gameObject->activeInHierarchy() || !screen ||
        screen->OpenWindows().size() != 1)
        return false;
    return screen->IsWindowOf(screen->OpenWindows().back(), hero->usedBuilding->GetBuildingType());
}

void MapManager::SaveTurnWhenSettled() {
    engine::MainQueue::Post([] {
        GameManager* gm = GameManager::instance();
        if (!gm || !gm->map) return;
        MapManager& map = *gm->map;
        // The hero's marks are drawn again for the floor as it has settled: the last enemy may have fallen, or a
        // building's window closed, after the hero was asked. A continued run draws them from the settled floor
        // too, so both offer the same cells.
        if (map.WaitsForCommand()) map.RefreshHeroMarks();
        if (map.WaitsForCommand() || map.WaitsForAnswer()) map.SaveTurn();
    });
}

void MapManager::GoToNextLevel() {
    mapData.level += 1;
    recorder.EnterFloor(mapData.level);
    if (storesTurns) recorder.Store();
    // Saved before the new floor draws anything, so a continued run rebuilds this very floor.
    // A damaged run that could not be kept aside is not written over.
    if (StoredRecord::MayOverwrite(PPKey::mapData))
        engine::Prefs::SetString(PPKey::mapData, RecordWriter::ToText(mapData));
    // The moment a damaged store would be restored to: this floor's entrance (numbered as the board shows).
    engine::Prefs::Backup("floor " + std::to_string(mapData.level + 1));
    // The last floor's snapshot is over; the new floor's first is taken when the hero is first asked.
    TurnSnapshot::Delete();
    SeedFloorRolls();
    RecoverMapElements();
    CreateMapElements();
    BeginningOfTheBattle();
}

void MapManager::Exit() {
    currActor = nullptr;
    RecoverMapElements();
    if (floorTilemapMap) floorTilemapMap->ClearAllTiles();
    if (wallTilemapMap) wallTilemapMap->ClearAllTiles();
    if (tipTilemapMap) tipTilemapMap->ClearAllTiles();
}
