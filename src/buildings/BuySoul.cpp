/*
 * Offers every configured soul in the chest window and sells them for gold. Init fills soulIds and
 * leaves the drawing to the inherited Show; a purchase charges the hero, adds one unit and redraws
 * the texts without closing. The selling window derives its own price from GetPrice.
 */
#include "buildings/BuySoul.h"

#include "actors/Hero.h"
#include "core/GameManager.h"
#include "ui/UIManager.h"

void BuySoul::Init() {
    soulIds = AllSouls();
    Show();
}

void BuySoul::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& texts = gm->languages.GetLanguageText().buySoul;
    const Hero* hero = SoulIconList::FindHero();
    SoulIconList::Set(title, SoulIconList::Entry(texts, 0));
    SoulIconList::Set(des, SoulIconList::Entry(texts, 2) + std::to_string(hero ? hero->gold() : 0));
}

void BuySoul::UpdateSoulInfo() {
    // The base writes name and description; the button is written here because its price follows
    // the selection.
    ChestDetail::UpdateSoulInfo();
    if (GameManager* gm = GameManager::instance())
        SoulIconList::Set(determineBt, SoulIconList::Entry(gm->languages.GetLanguageText().buySoul, 1) +
                                           std::to_string(GetPrice(currItemId)));
}

void BuySoul::Determine() {
    Hero* hero = SoulIconList::FindHero();
    if (currItemId < 0 || !hero) return;
    const int price = GetPrice(currItemId);
    if (hero->gold() < price) {
        if (UIManager* ui = UIManager::Current()) ui->CreateRemindBoard(6);
        return;
    }
    hero->gold(hero->gold() - price);
    hero->AddSoul(currItemId, 1);
    // Redrawn because des shows the hero's remaining gold.
    DrawText();
}

void BuySoul::Recover() {
    PutInto(&UIManager::buySoulPool);
}

int BuySoul::GetPrice(int id) {
    GameManager* gm = GameManager::instance();
    // An id without a record counts as quality 0 and costs 300; quality 2 costs 500.
    const int quality = gm && id >= 0 && static_cast<size_t>(id) < gm->configManager.soulInfos.size()
                            ? gm->configManager.soulInfos[static_cast<size_t>(id)].quality
                            : 0;
    return quality * 100 + 300;
}
