/*
 * Shows the configured buffs as rows, keeps one selected and gives it to the hero on confirmation.
 * Init fills the window, SelectBuff moves the mark, and Determine applies the choice and closes.
 * The two maps, keyed by buff id, are filled by DisplayBuffList and emptied by Close, while
 * currBuffId outlives both.
 */
#include "buildings/Tombstone.h"

#include "actors/Hero.h"
#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

using engine::GameObject;

void Tombstone::Awake() {
    GameManager* gm = GameManager::instance();
    if (gm && !gm->configManager.buff.empty()) currBuffId = gm->configManager.buff.front().id;
}

void Tombstone::Init(std::function<void()> func) {
    useBuildingEnd = std::move(func);
    DrawText();
    DisplayBuffList();
}

void Tombstone::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& texts = gm->languages.GetLanguageText().tombstone;
    SoulIconList::Set(title, SoulIconList::Entry(texts, 0));
    SoulIconList::Set(bt, SoulIconList::Entry(texts, 1));
}

void Tombstone::DisplayBuffList() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    for (const AffixValue& buff : gm->configManager.buff) {
        GameObject* row = propBoardPool.Size() > 0 ? propBoardPool.Get(scrContent)
                                                   : (propBoardPfb ? propBoardPfb(scrContent) : nullptr);
        if (!row) continue;
        buffs[buff.id] = row;
        affixValues[buff.id] = buff;
        if (auto* text = row->GetComponentInChildren<engine::Text>(true))
            text->text = gm->GetAffixDes(buff.id, buff.value);
        // Has to follow the entry in buffs, which Mark searches. It also clears a mark left on a
        // reused row.
        Mark(buff.id, buff.id == currBuffId);
        if (auto* button = row->GetComponent<engine::Button>()) {
            // A row from the pool still carries the listener of its last use.
            button->onClick.RemoveAllListeners();
            const int id = buff.id;
            button->onClick.AddListener([this, id] { SelectBuff(id); });
        }
    }
}

void Tombstone::SelectBuff(int id) {
    if (id == currBuffId) return;
    Mark(currBuffId, false);
    currBuffId = id;
    Mark(currBuffId, true);
}

void Tombstone::Determine() {
    Hero* hero = SoulIconList::FindHero();
    const auto it = affixValues.find(currBuffId);
    if (!hero || it == affixValues.end()) return;
    // A level blessing may not lift its level past the hero's action-point limit.
    int32_t level = -1;
    switch (currBuffId) {
    case 56:
        level = hero->GetAttackLevel();
        break;
    case 60:
        level = hero->GetAPResume();
        break;
    case 61:
        level = hero->GetDefendLevel();
        break;
    case 68:
        level = hero->GetSummonLevel();
        break;
    default:
        break;
    }
    // With a limit of 5, level 4 passes and level 5 is refused, leaving the window open for
    // another choice. Buffs without a level keep -1 and skip the check.
    if (level >= 0 && level >= hero->GetAPLimit()) {
        if (UIManager* ui = UIManager::Current()) ui->CreateRemindBoard(7);
        return;
    }
    // Must come before Close, which clears the map that `it` points into.
    hero->AddBuff(it->second);
    // Copied because Close hands this window back to the pool; the callback runs last, and only
    // after a buff was given.
    const auto end = useBuildingEnd;
    Close();
    if (end) end();
}

void Tombstone::Close() {
    buffs.clear();
    affixValues.clear();
    if (scrContent) {
        const std::vector<GameObject*> rows = scrContent->children();
        for (GameObject* row : rows)
            propBoardPool.Put(row);
    }
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->tombstonePool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}

void Tombstone::Mark(int id, bool show) const {
    const auto it = buffs.find(id);
    if (it == buffs.end()) return;
    if (GameObject* mark = it->second->Find("Mark")) mark->SetActive(show);
}
