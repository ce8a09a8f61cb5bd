/*
 * Lists bare soul ids, tracks one selection and acts on it. Show draws the fixed texts, then the
 * icons, then the selected soul's details, and an icon press comes back through SelectSoul.
 * Determine gives the hero the selected soul, closes the window and runs the stored continuation.
 * Derived windows replace the virtual steps; Recover decides which pool the window returns to.
 */
#include "buildings/ChestDetail.h"

#include "actors/Hero.h"
#include "buildings/SoulBag.h"
#include "core/GameManager.h"
#include "ui/UIManager.h"

void ChestDetail::Init(std::vector<int> ids, std::function<void()> useEnd) {
    soulIds = std::move(ids);
    useBuildingEnd = std::move(useEnd);
    // -1 stands for no selection, which leaves name and description blank.
    currItemId = soulIds.empty() ? -1 : soulIds.front();
    Show();
}

void ChestDetail::Show() {
    DrawText();
    DisplayItemList();
    UpdateSoulInfo();
}

void ChestDetail::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& texts = gm->languages.GetLanguageText().chestDetail;
    SoulIconList::Set(title, SoulIconList::Entry(texts, 0));
    SoulIconList::Set(determineBt, SoulIconList::Entry(texts, 1));
    SoulIconList::Set(des, SoulIconList::Entry(texts, 2));
}

void ChestDetail::DisplayItemList() {
    // Nothing is cleared here, so the previous icons must have gone back through Close before the
    // window is shown again.
    for (const int id : soulIds)
        souls.Add(id, scrContent, currItemId, false, [this](int picked) { SelectSoul(picked); });
}

void ChestDetail::SelectSoul(int id) {
    if (id == currItemId) return;
    // Marked while currItemId still names the old soul, whose mark has to go.
    souls.Mark(currItemId, id);
    currItemId = id;
    UpdateSoulInfo();
}

void ChestDetail::UpdateSoulInfo() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (currItemId < 0) {
        SoulIconList::Set(itemName, "");
        SoulIconList::Set(itemDes, "");
        return;
    }
    SoulIconList::Set(itemName, gm->languages.GetSoulName(currItemId));
    // Described at amount 1, the amount Determine adds.
    SoulIconList::Set(itemDes, SoulIconList::Entry(gm->languages.GetLanguageText().chestDetail, 3) +
                                   SoulBag::GetSoulDes({currItemId, 1}));
}

void ChestDetail::Determine() {
    Hero* hero = SoulIconList::FindHero();
    if (currItemId < 0 || !hero) return;
    hero->AddSoul(currItemId, 1);
    CloseAndContinue();
}

void ChestDetail::CloseAndContinue() {
    const auto end = useBuildingEnd;
    Close();
    if (end) end();
}

void ChestDetail::Close() {
    // The icons go back before the window does, so a reused window starts with an empty list.
    souls.Clear(scrContent);
    Recover();
    if (UIManager* ui = UIManager::Current()) ui->UpdatePopUpwindowChildren();
}

void ChestDetail::Recover() {
    PutInto(&UIManager::chestDetailPool);
}

void ChestDetail::PutInto(GameObjPool UIManager::*pool) {
    if (UIManager* ui = UIManager::Current()) (ui->*pool).Put(gameObject);
}

std::vector<int> ChestDetail::AllSouls() {
    std::vector<int> ids;
    if (GameManager* gm = GameManager::instance())
        for (const SoulInfo& info : gm->configManager.soulInfos)
            ids.push_back(info.id);
    return ids;
}
