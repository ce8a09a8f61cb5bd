/*
 * Offers the souls not yet banned in this run as a chest-style choice and adds the chosen one to
 * the map's ban list. Init must filter the ids before handing them to ChestDetail.
 */
#include "buildings/BanSoul.h"

#include "core/GameManager.h"
#include "map/MapManager.h"
#include "ui/UIManager.h"

#include <algorithm>

void BanSoul::Init(std::function<void()> useEnd) {
    GameManager* gm = GameManager::instance();
    std::vector<int> ids = AllSouls();
    if (gm && gm->map) {
        const auto& banned = gm->map->mapData.banList;
        // With ids 1, 2, 3 and 2 banned, 1 and 3 remain. Without a map the full list is offered.
        std::erase_if(
            ids, [&banned](int id) { return std::find(banned.begin(), banned.end(), id) != banned.end(); });
    }
    ChestDetail::Init(std::move(ids), std::move(useEnd));
}

void BanSoul::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& texts = gm->languages.GetLanguageText().banSoul;
    SoulIconList::Set(title, SoulIconList::Entry(texts, 0));
    SoulIconList::Set(determineBt, SoulIconList::Entry(texts, 1));
    SoulIconList::Set(des, SoulIconList::Entry(texts, 2));
}

void BanSoul::Determine() {
    GameManager* gm = GameManager::instance();
    // A negative id means nothing is chosen, so the panel stays open and the list unchanged.
    if (currItemId < 0 || !gm || !gm->map) return;
    gm->map->mapData.banList.push_back(currItemId);
    CloseAndContinue();
}

void BanSoul::Recover() {
    PutInto(&UIManager::banSoulPool);
}
