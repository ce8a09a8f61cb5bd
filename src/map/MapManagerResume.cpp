// Continuing at a turn snapshot: the floor is laid out again from the saved pieces instead of the seeded
// draws, every actor takes back its numbers, and the random sources go on from where they stood, so the
// continued run has the same picture and the same future as the one that was left.
#include "map/MapManager.h"

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "audio/SoundManager.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "map/FloorScreen.h"

#include <algorithm>


Actor* MapManager::PlaceActor(const ActorState& saved) {
    const MapPos pos(saved.x, saved.y);
    Actor* actor = nullptr;
    if (saved.kind == "hero") {
        auto* hero = PlaceObject(heroPool, heroPfb, pos, false)->GetComponent<Hero>();
        if (hero) hero->Init(pos, mapData.heroId);
        actor = hero;
    } else if (saved.kind == "enemy") {
        auto* enemy = PlaceObject(enemyPool, enemyPfb, pos, false)->GetComponent<Enemy>();
        if (enemy) enemy->Init(pos, saved.id);
        actor = enemy;
    } else {
        auto* summon = PlaceObject(summonPool, summonPfb, pos, true)->GetComponent<Summon>();
        if (summon) summon->Init(pos, saved.id, saved.level);
        actor = summon;
    }
    if (actor) actor->LoadState(saved);
    return actor;
}

void MapManager::Resume(const TurnData& turn) {
    mapData = turn.run;
    seedRandom = SeedRandom(mapData.seed, mapData.rndTimes);
    CreateFloor();
    RecoverMapElements();
    mapElments.assign(static_cast<size_t>(std::max(wLimit, 0)),
                      std::vector<engine::GameObject*>(static_cast<size_t>(std::max(hLimit, 0)), nullptr));
    posList.clear();
    // The pieces in their saved order: actors and buildings merged by their places.
    Hero* hero = nullptr;
    size_t a = 0, b = 0;
    while (a < turn.actors.size() || b < turn.buildings.size()) {
        if (b >= turn.buildings.size() || (a < turn.actors.size() && turn.actors[a].at < turn.buildings[b].at)) {
            if (Actor* actor = PlaceActor(turn.actors[a]); actor && turn.actors[a].kind == "hero")
                hero = static_cast<Hero*>(actor);
            ++a;
        } else {
            const MapPos pos(turn.buildings[b].x, turn.buildings[b].y);
            if (auto* building = PlaceObject(buildingPool, buildingPfb, pos, false)->GetComponent<Building>())
                building->Init(pos, turn.buildings[b].bId);
            ++b;
        }
    }
    roundsBegun = turn.roundsBegun;
    FloorScreen* screen = Screen();
    if (screen) screen->KeepHintsShown(turn.tutorialIds);
    turn.windows.Apply();
    GameManager* gm = GameManager::instance();
    if (gm && gm->soundManager) gm->soundManager->PlayBGM(SoundEffectPath::BGM, 1);
    if (screen) screen->CreateMapLayerBoard(mapData.level + 1);
    engine::Random::State random{};
    std::copy_n(turn.platformRandom.begin(), std::min<size_t>(turn.platformRandom.size(), random.size()),
                random.begin());
    engine::Random::SetState(random);
    // The hero's turn, as it was asked for when the snapshot was taken.
    currActor = hero ? hero->gameObject : nullptr;
    if (!hero) return;
    if (screen) screen->ShowOnBoard(hero);
    hero->StartToAct();
    // The building's window that was open opens again, a chest with the souls it offered.
    engine::GameObject* asked = turn.question.x >= 0 ? GetElement(turn.question.x, turn.question.y) : nullptr;
    if (Building* building = asked ? asked->GetComponent<Building>() : nullptr) {
        const std::vector<int> offer(turn.question.offer.begin(), turn.question.offer.end());
        hero->UseBuilding(building, offer.empty() ? nullptr : &offer);
    }
}

TurnData MapManager::TakeTurn() const {
    TurnData turn;
    turn.run = mapData;
    turn.roundsBegun = roundsBegun;
    if (recorder.Recording()) turn.commands = static_cast<int64_t>(recorder.Record().commands.size());
    // The floor's pieces in their order, which is the order of the scene's queries and so of the turns.
    int32_t at = 0;
    if (elementParent)
        for (const engine::GameObject* obj : elementParent->children()) {
            if (!obj->activeSelf()) continue;
            if (const auto* actor = obj->GetComponent<Actor>()) {
                turn.actors.push_back(actor->SaveState());
                turn.actors.back().at = at++;
            } else if (const auto* b = obj->GetComponent<Building>()) {
                turn.buildings.push_back({at++, b->bId, b->currPos.x, b->currPos.y});
            }
        }
    const engine::Random::State random = engine::Random::GetState();
    turn.platformRandom.assign(random.begin(), random.end());
    if (const FloorScreen* screen = Screen()) turn.tutorialIds = screen->ShownHints();
    turn.windows = SoulWindowMemory::Take();
    // A building's window open: its cell, and a chest's souls on offer.
    const engine::GameObject* asked = currActor;
    const Hero* hero = asked ? asked->GetComponent<Hero>() : nullptr;
    if (hero && hero->usedBuilding && WaitsForAnswer()) {
        turn.question.x = hero->usedBuilding->currPos.x;
        turn.question.y = hero->usedBuilding->currPos.y;
        if (hero->usedBuilding->GetBuildingType() == static_cast<int32_t>(BuildingType::chest))
            turn.question.offer = Screen()->ChestOffer(Screen()->OpenWindows().back());
    }
    return turn;
}
