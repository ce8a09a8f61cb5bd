/*
 * Carries the soul selected in the store and the blessing selected at the tombstone out of the
 * windows and back into them. Take reads both from the windows found in the current scene, while
 * Apply goes through the window pools: it takes a window out, sets its one remembered field and
 * parks it again. Problem checks the ids against the sizes of the configured lists.
 */
#include "buildings/SoulWindowMemory.h"

#include "buildings/BuySoul.h"
#include "buildings/Tombstone.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/UIManager.h"

namespace {

// The window of kind W, taken from its pool (or made), changed by `set` and parked again.
template <class W, class Set> void Prepare(GameObjPool& pool, const Template& pfb, Set set) {
    UIManager* ui = UIManager::Current();
    engine::GameObject* obj = ui ? ui->TakeWindow(pool, pfb) : nullptr;
    if (!obj) return;
    if (W* window = obj->GetComponent<W>()) set(*window);
    pool.Put(obj);
}

} // namespace

SoulWindowMemory SoulWindowMemory::Take() {
    SoulWindowMemory memory;
    const engine::Scene& scene = engine::Scene::Current();
    if (const BuySoul* buy = scene.FindObjectOfType<BuySoul>(true)) memory.buySoul = buy->currItemId;
    if (const Tombstone* tomb = scene.FindObjectOfType<Tombstone>(true)) memory.tombstone = tomb->currBuffId;
    return memory;
}

void SoulWindowMemory::Apply() const {
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    // An id of -1 is skipped, so a window that was not opened keeps its own preselection.
    if (buySoul >= 0) Prepare<BuySoul>(ui->buySoulPool, ui->buySoulPfb, [this](BuySoul& w) { w.currItemId = buySoul; });
    if (tombstone >= 0)
        Prepare<Tombstone>(ui->tombstonePool, ui->tombstonePfb, [this](Tombstone& w) { w.currBuffId = tombstone; });
}

std::string SoulWindowMemory::Problem(const ConfigManager& config) const {
    // With 40 configured souls, -1 to 39 pass and 40 is refused.
    if (buySoul < -1 || buySoul >= static_cast<int32_t>(config.soulInfos.size())) return "unknown soul in the store";
    if (tombstone < -1 || tombstone >= static_cast<int32_t>(config.affixInfos.size()))
        return "unknown blessing at the tombstone";
    return "";
}
