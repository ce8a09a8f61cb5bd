#pragma once

#include "actors/CMDType.h"
#include "engine/ui/Material.h"
#include "core/LanguageManager.h"
#include "ui/InfoBoard.h"

#include <vector>

class Hero;

// The hero's board: the info board plus the command buttons. The fold button, docked on the board's top
// edge, opens and closes a row of buttons that slide out to its right (to the left of the souls button where
// the screen leaves no room at the right), just above the board (clear of the floor's cells at every screen
// shape); its rotation is the open state (180 = open).
class HeroInfoBoard final : public InfoBoard {
public:
    // The gap between the fold group's buttons when open, wide enough for a thumb at the interface's scale.
    static constexpr float groupGap = 24;
    // The path of the souls button under the board.
    static constexpr const char* soulsPath = "Group3";
    // Whether the fold group's row, opened to the right of the fold button, stays on the screen.
    bool GroupFitsRight() const;
    engine::Image* summonBt = nullptr;
    engine::Image* castSpellBt = nullptr;
    engine::Material imageGary{true};
    engine::RectTransform* foldBt = nullptr;
    std::vector<engine::RectTransform*> groupOfBts;
    bool tweenComplete = true;
    // The run at a glance: the floor, the run's gold, and a quiet mark while the enemies and summons act.
    engine::Text* floorTt = nullptr;
    engine::Text* goldTt = nullptr;
    engine::Text* enemyTurnTt = nullptr;
    // The hit points the spell and a summoning cost, on their buttons.
    engine::Text* spellCostTt = nullptr;
    engine::Text* summonCostTt = nullptr;
    // The warning that asks before arming a command whose cost would bring the hero down.
    static constexpr int lethalCostWarning = 17;

    void Init(Actor* actor) override;
    void ReadMarks() override;
    void UpdateHP(Actor* actor) override;
    void Update() override;
    // Shows the enemies' turn as the turn passes: still by itself.
    bool Animating() const override { return false; }
    void OpenDetailInfo() override;

    void HeroRest();
    void HeroDefend();
    void HeroCastSpell();
    void HeroSummoning();
    void Help() {}
    void Setting();
    void BackGameMenu();
    void DisplaySoulList();
    void FoldGroupOfButtons();
    void UpdateGold(int origin, int target);
    void UpdateMoney(int origin, int target);

    bool groupOpen() const;
    // The height the opened row stands at: the fold button's own, docked on the board's top edge.
    float GroupRowY() const;
    // Leaves the armed command (or folds the group); false when there was nothing to leave.
    bool Disarm();
    // True while the hero is the actor whose turn it is.
    bool HasHero() const { return CurrentHero() != nullptr; }

private:
    Hero* CurrentHero() const;
    static void FitCost(engine::Text* number, const std::string& cost);
    void ShowRunInfo();
    // A change of language renames the hero and the floor at once. The board lives as long as the game
    // manager whose event it hears (boards are pooled, never destroyed during play).
    void DrawText();
    RedrawText _redraw;
    bool _listening = false;
    // The armed command's button grey, the other plain.
    void ShowArmedCommand();
    const Actor* _heroOf = nullptr;
    Hero* _hero = nullptr;
    // Arms or disarms a command; arming one whose cost would bring the hero down asks first.
    void ArmOrAsk(CMDType mode, void (Hero::*arm)());
};
