#include "map/TurnSnapshot.h"

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "buildings/ChestDetail.h"
#include "buildings/Building.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "core/StoredRecord.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "map/MapManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

namespace {
bool SameRun(const MapData& a, const MapData& b) {
    return a.seed == b.seed && a.heroId == b.heroId && a.difficulty == b.difficulty;
}
} // namespace

TurnData TurnSnapshot::Take(const MapManager& map) {
    TurnData turn;
    turn.run = map.mapData;
    turn.roundsBegun = map.roundsBegun;
    // The floor's pieces in their order, which is the order of the scene's queries and so of the turns.
    int32_t at = 0;
    if (map.elementParent)
        for (const engine::GameObject* obj : map.elementParent->children()) {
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
    if (const TutorialManager* hints = TutorialManager::instance()) turn.tutorialIds = hints->tutorialIds;
    turn.windows = SoulWindowMemory::Take();
    // A building's window open: its cell, and a chest's souls on offer.
    const engine::GameObject* asked = map.currActor;
    const Hero* hero = asked ? asked->GetComponent<Hero>() : nullptr;
    if (hero && hero->usedBuilding && map.WaitsForAnswer()) {
        turn.question.x = hero->usedBuilding->currPos.x;
        turn.question.y = hero->usedBuilding->currPos.y;
        const ChestDetail* chest = UIManager::Current()->popUpwindowParent->children().back()->GetComponent<ChestDetail>();
        if (chest && hero->usedBuilding->GetBuildingType() == static_cast<int32_t>(BuildingType::chest))
            turn.question.offer.assign(chest->soulIds.begin(), chest->soulIds.end());
    }
    return turn;
}

std::string TurnSnapshot::ToText(const TurnData& turn) { return RecordWriter::ToText(turn); }

bool TurnSnapshot::Write(const TurnData& turn) {
    // Damaged text that could not be kept aside stays where it is, as it does for the run.
    if (!StoredRecord::MayOverwrite(PPKey::turnData)) return false;
    // Written every turn: not waiting for the disk's flush keeps it cheap; a killed app keeps it all the same.
    return engine::Prefs::SetStringSoon(PPKey::turnData, ToText(turn));
}

std::optional<TurnData> TurnSnapshot::Stored(const std::optional<MapData>& entrance) {
    const std::string text = engine::Prefs::GetString(PPKey::turnData);
    if (text.empty()) return std::nullopt;
    std::optional<TurnData> turn = StoredRecord::Read<TurnData>(PPKey::turnData, text, Config());
    if (!turn) return std::nullopt;
    if (!entrance || (turn->run.level == entrance->level && SameRun(turn->run, *entrance))) return turn;
    // A turn of a floor this run has left (the app went between storing the next floor's entrance and dropping
    // the turn) is over: it goes. Any other belongs to another run and is kept aside.
    if (turn->run.level < entrance->level && SameRun(turn->run, *entrance)) {
        engine::Log::Info("the stored turn of floor " + std::to_string(turn->run.level + 1) + " is over: the run is on floor " +
                          std::to_string(entrance->level + 1));
        Delete();
    } else {
        StoredRecord::SetAside(PPKey::turnData, text, "it is a turn of another run or floor than the stored one");
    }
    return std::nullopt;
}

void TurnSnapshot::Delete() {
    if (StoredRecord::MayOverwrite(PPKey::turnData)) engine::Prefs::DeleteKey(PPKey::turnData);
}
