/*
 * Keeps the reward code requests that are still open as one JSON array in the stored settings, so
 * they outlast the running game. Put and Remove each load the whole list, change it and write it
 * back; no copy is held in memory between calls. As both save what Load returned, an entry Load
 * could not read also leaves the storage at the next change.
 */
#include "online/PendingRedemptions.h"

#include "core/PPKey.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <algorithm>

namespace {
bool Read(const engine::json& item, PendingRedemption& out) {
    if (!item.is_object()) return false;
    const auto text = [&](const char* key, std::string& field) {
        const auto it = item.find(key);
        if (it == item.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return false;
        field = it->get<std::string>();
        return true;
    };
    // Takes whole numbers from 0 to INT32_MAX; 3000000000 is refused here instead of wrapping to a
    // negative int32_t.
    const auto whole = [&](const char* key, int32_t& field) {
        const auto it = item.find(key);
        if (it == item.end() || !it->is_number_integer()) return false;
        const int64_t v = it->get<int64_t>();
        if (v < 0 || v > INT32_MAX) return false;
        field = static_cast<int32_t>(v);
        return true;
    };
    int32_t stage = 0;
    // The bound of 2 keeps the cast below on a named Stage, so a stage added to the enum needs it
    // raised.
    if (!text("code", out.code) || !text("requestId", out.requestId) || !whole("stage", stage) || stage > 2 ||
        !whole("value", out.value) || !whole("moneyBefore", out.moneyBefore))
        return false;
    out.stage = static_cast<PendingRedemption::Stage>(stage);
    return true;
}
} // namespace

std::vector<PendingRedemption> PendingRedemptions::Load() {
    std::vector<PendingRedemption> list;
    const std::string stored = engine::Prefs::GetString(PPKey::pendingRedemptions);
    if (stored.empty()) return list;
    const engine::JsonDocument doc = engine::Json::Parse(stored);
    if (!doc.ok || !doc.value.is_array()) {
        engine::Log::Warn("pending reward codes: the stored list is not a JSON list; it is dropped");
        return list;
    }
    for (const engine::json& item : doc.value) {
        PendingRedemption entry;
        if (Read(item, entry))
            list.push_back(std::move(entry));
        else
            engine::Log::Warn("pending reward codes: dropping an entry that cannot be read: " + item.dump());
    }
    return list;
}

void PendingRedemptions::Save(const std::vector<PendingRedemption>& list) {
    if (list.empty()) {
        engine::Prefs::DeleteKey(PPKey::pendingRedemptions);
        return;
    }
    engine::ordered_json out = engine::ordered_json::array();
    // The stage is stored as its number, so renumbering the enum would change the meaning of lists
    // already stored.
    for (const PendingRedemption& e : list)
        out.push_back({{"code", e.code},
                       {"requestId", e.requestId},
                       {"stage", static_cast<int>(e.stage)},
                       {"value", e.value},
                       {"moneyBefore", e.moneyBefore}});
    engine::Prefs::SetString(PPKey::pendingRedemptions, engine::Json::Dump(out));
}

void PendingRedemptions::Put(const PendingRedemption& entry) {
    auto list = Load();
    // Replacing in place means that a redemption moving from asked to crediting updates its entry
    // and keeps its position instead of adding a second one.
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const PendingRedemption& e) { return e.requestId == entry.requestId; });
    if (it != list.end())
        *it = entry;
    else
        list.push_back(entry);
    Save(list);
}

void PendingRedemptions::Remove(const std::string& requestId) {
    auto list = Load();
    std::erase_if(list, [&](const PendingRedemption& e) { return e.requestId == requestId; });
    Save(list);
}
