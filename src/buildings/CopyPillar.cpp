/*
 * Sells one more unit of a soul the run already holds, paid in hit points. Init shows the run's
 * souls through SoulBag and keeps the continuation, and each selection rewrites the button with
 * its cost as a percentage. Determine copies once, then closes the window and continues.
 */
#include "buildings/CopyPillar.h"

#include "actors/Hero.h"
#include "core/GameManager.h"
#include "ui/UIManager.h"

void CopyPillar::Init(std::function<void()> func) {
    SoulBag::Init();
    useBuildingEnd = std::move(func);
}

void CopyPillar::DrawText() {
    if (GameManager* gm = GameManager::instance())
        SoulIconList::Set(title, SoulIconList::Entry(gm->languages.GetLanguageText().copyPillar, 0));
}

void CopyPillar::Recover() {
    PutInto(&UIManager::copyPillarPool);
}

void CopyPillar::UpdateSoulInfo() {
    SoulBag::UpdateSoulInfo();
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    std::string caption = SoulIconList::Entry(gm->languages.GetLanguageText().copyPillar, 1);
    if (currSoulId >= 0) caption += GameManager::ConvertToPercentage(GetCopyCost(currSoulId));
    SoulIconList::Set(bt, caption);
}

void CopyPillar::Determine() {
    Hero* hero = SoulIconList::FindHero();
    if (currSoulId < 0 || !hero) return;
    const int id = currSoulId;
    hero->AddSoul(id, 1);
    // The copy is made before the price is paid, so a fatal price still leaves the copy.
    hero->reduceHP(GetCopyCost(id) * hero->GetMaxHP());
    // Copied before Close, since the continuation may open this window again and replace the
    // member.
    const auto end = useBuildingEnd;
    Close();
    if (end) end();
}

float CopyPillar::GetCopyCost(int id) {
    GameManager* gm = GameManager::instance();
    if (!gm || id < 0 || static_cast<size_t>(id) >= gm->configManager.soulInfos.size()) return 0.2f;
    // Quality 2 gives 0.3, so a hero with 80 maximum hit points pays 24.
    return static_cast<float>(gm->configManager.soulInfos[static_cast<size_t>(id)].quality) * 0.05f + 0.2f;
}
