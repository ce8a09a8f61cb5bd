/*
 * Trades one unit of the selected soul for a different one drawn at random, at a fixed cost in hit
 * points. Determine charges first, then adds the new soul, and only then takes the old unit away
 * and lets AfterReduce update the list. The window stays open for another exchange unless the cost
 * was fatal.
 */
#include "buildings/ExchangeSoul.h"

#include "actors/Hero.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "ui/UIManager.h"

void ExchangeSoul::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& texts = gm->languages.GetLanguageText().exchangeSoul;
    SoulIconList::Set(title, SoulIconList::Entry(texts, 0));
    SoulIconList::Set(bt, SoulIconList::Entry(texts, 1) + std::to_string(exchangeCost));
}

void ExchangeSoul::Recover() {
    PutInto(&UIManager::exchangeSoulPool);
}

void ExchangeSoul::Determine() {
    GameManager* gm = GameManager::instance();
    Hero* hero = SoulIconList::FindHero();
    if (currSoulId < 0 || !hero || !gm) return;
    const int oldId = currSoulId;
    hero->reduceHP(static_cast<float>(exchangeCost));
    // A fatal cost closes the window before any soul changes hands.
    if (hero->hpRate() <= 0) {
        Close();
        return;
    }
    std::vector<int> candidates;
    // The old soul is left out, so an exchange cannot return the same one.
    for (const SoulInfo& info : gm->configManager.soulInfos)
        if (info.id != oldId) candidates.push_back(info.id);
    if (candidates.empty()) return;
    const int newId =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    Gain(hero, newId);
    hero->ReduceSoul(oldId, 1);
    AfterReduce(oldId);
    if (UIManager* ui = UIManager::Current())
        ui->CreateRemindBoard(gm->languages.GetSoulName(oldId) +
                              SoulIconList::Entry(gm->languages.GetLanguageText().exchangeSoul, 2) +
                              gm->languages.GetSoulName(newId));
}

void ExchangeSoul::Gain(Hero* hero, int id) {
    // A soul already listed only gets its new total, so it does not end up with two icons.
    const bool shown = souls.icons.count(id) > 0;
    hero->AddSoul(id, 1);
    if (shown) {
        souls.SetAmount(id, hero->GetSoul(id).amount);
        return;
    }
    souls.Add(id, scrContent, currSoulId, true, [this](int picked) { SelectSoul(picked); });
    souls.SetAmount(id, 1);
}
