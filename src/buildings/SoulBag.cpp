/*
 * Shows souls with their amounts and keeps one of them selected. Either Init points datas at a
 * list; Show selects its first entry and draws texts, icons and details, and an icon press returns
 * through SelectSoul. Windows that take souls from the hero call AfterReduce once the loss is
 * made. Derived windows supply their own texts and their own Recover, through which Close returns
 * them to the right pool.
 */
#include "buildings/SoulBag.h"

#include "actors/Hero.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "ui/UIManager.h"

namespace {
const Language* Texts() {
    GameManager* gm = GameManager::instance();
    return gm ? &gm->languages.GetLanguageText() : nullptr;
}
} // namespace

void SoulBag::Init() {
    Show(RunSouls());
}

void SoulBag::Init(std::vector<SoulData> list) {
    // Moved into the member because datas is a bare pointer, and the parameter ends with this
    // call.
    _given = std::move(list);
    Show(&_given);
}

void SoulBag::Show(std::vector<SoulData>* list) {
    datas = list;
    // A null list and an empty one both give -1, no selection.
    currSoulId = datas && !datas->empty() ? datas->front().id : -1;
    DrawText();
    DisplaySoulList();
    UpdateSoulInfo();
}

void SoulBag::DrawText() {
    if (const Language* l = Texts()) SoulIconList::Set(title, SoulIconList::Entry(l->soulBag, 0));
}

void SoulBag::DisplaySoulList() {
    if (!datas) return;
    for (const SoulData& pair : *datas) {
        souls.Add(pair.id, scrContent, currSoulId, true, [this](int id) { SelectSoul(id); });
        souls.SetAmount(pair.id, pair.amount);
    }
}

void SoulBag::SelectSoul(int id) {
    if (id == currSoulId) return;
    souls.Mark(currSoulId, id);
    currSoulId = id;
    UpdateSoulInfo();
}

void SoulBag::UpdateSoulInfo() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const Language& l = gm->languages.GetLanguageText();
    if (currSoulId < 0) {
        SoulIconList::Set(itemName, SoulIconList::Entry(l.soulBag, 1));
        SoulIconList::Set(itemDes, "");
        return;
    }
    // A selected id that is not in the list is described with amount 0.
    SoulData shown{currSoulId, 0};
    if (datas)
        for (const SoulData& pair : *datas)
            if (pair.id == currSoulId) shown = pair;
    SoulIconList::Set(itemName, gm->languages.GetSoulName(currSoulId));
    SoulIconList::Set(itemDes, SoulIconList::Entry(l.soulBag, 2) + GetSoulDes(shown));
}

void SoulBag::Close() {
    souls.Clear(scrContent);
    Recover();
    if (UIManager* ui = UIManager::Current()) ui->UpdatePopUpwindowChildren();
}

void SoulBag::Recover() {
    PutInto(&UIManager::soulBagPool);
}

void SoulBag::PutInto(GameObjPool UIManager::*pool) {
    if (UIManager* ui = UIManager::Current()) (ui->*pool).Put(gameObject);
}

std::string SoulBag::GetSoulDes(SoulData soul) {
    GameManager* gm = GameManager::instance();
    if (!gm || soul.id < 0 || static_cast<size_t>(soul.id) >= gm->configManager.soulInfos.size()) return "";
    const AffixValue& affix = gm->configManager.soulInfos[static_cast<size_t>(soul.id)].affix;
    // The effect scales with the amount: 3 units of an affix worth 5 are described as 15.
    return gm->GetAffixDes(affix.id, static_cast<float>(soul.amount) * affix.value);
}

std::vector<SoulData>* SoulBag::RunSouls() {
    GameManager* gm = GameManager::instance();
    return gm && gm->map ? &gm->map->mapData.souls : nullptr;
}

void SoulBag::AfterReduce(int id) {
    Hero* hero = SoulIconList::FindHero();
    // Reads what the hero has left, so ReduceSoul must come before this call.
    const int left = hero ? hero->GetSoul(id).amount : 0;
    if (left > 0) {
        souls.SetAmount(id, left);
        return;
    }
    souls.Drop(id);
    std::vector<SoulData>* run = RunSouls();
    currSoulId = run && !run->empty() ? run->front().id : -1;
    // -1 has no icon, so this only sets the new mark; the old one left with the dropped icon.
    souls.Mark(-1, currSoulId);
    UpdateSoulInfo();
}
