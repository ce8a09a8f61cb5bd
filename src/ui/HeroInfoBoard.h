#pragma once

#include "ui/InfoBoard.h"

// Headless stand-in for the hero's board: also records the gold counter it was asked to run.
class HeroInfoBoard : public InfoBoard {
public:
    struct GoldChange {
        int origin = 0;
        int target = 0;
    };
    std::vector<GoldChange> goldChanges;

    void UpdateGold(int origin, int target) { goldChanges.push_back({origin, target}); }
};
