/*
 * Sells the run's souls for gold, one unit at a time. Each sale pays the hero, takes the unit away
 * and lets the inherited AfterReduce refresh the icon or move the selection, ready for the next
 * sale.
 */
#include "buildings/SellSoul.h"

#include "actors/Hero.h"
#include "buildings/BuySoul.h"
#include "core/GameManager.h"
#include "ui/UIManager.h"

void SellSoul::DrawText() {
    if (GameManager* gm = GameManager::instance())
        SoulIconList::Set(title, SoulIconList::Entry(gm->languages.GetLanguageText().sellSoul, 0));
}

void SellSoul::Recover() {
    PutInto(&UIManager::sellSoulPool);
}

void SellSoul::UpdateSoulInfo() {
    SoulBag::UpdateSoulInfo();
    GameManager* gm = GameManager::instance();
    if (!gm || currSoulId < 0) return;
    SoulIconList::Set(bt, SoulIconList::Entry(gm->languages.GetLanguageText().sellSoul, 1) +
                              std::to_string(GetPrice(currSoulId)));
}

void SellSoul::Determine() {
    Hero* hero = SoulIconList::FindHero();
    if (currSoulId < 0 || !hero) return;
    const int id = currSoulId;
    hero->gold(hero->gold() + GetPrice(id));
    hero->ReduceSoul(id, 1);
    AfterReduce(id);
}

int SellSoul::GetPrice(int id) {
    // Quality 1 costs 400 to buy and brings 200 here.
    return BuySoul::GetPrice(id) / 2;
}
