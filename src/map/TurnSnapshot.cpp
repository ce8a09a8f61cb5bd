#include "map/TurnSnapshot.h"

#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "core/StoredRecord.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {
bool SameRun(const MapData& a, const MapData& b) {
    return a.seed == b.seed && a.heroId == b.heroId && a.difficulty == b.difficulty;
}
} // namespace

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
