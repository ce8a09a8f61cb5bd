#pragma once

#include "engine/ui/Material.h"
#include "ui/InfoBoard.h"

namespace engine {
class Image;
}

// Headless stand-in for the hero's board: also records the gold counter it was asked to run.
class HeroInfoBoard : public InfoBoard {
public:
    struct GoldChange {
        int origin = 0;
        int target = 0;
    };
    std::vector<GoldChange> goldChanges;
    // The summon and cast-spell buttons, drawn with imageGary while their command mode is armed.
    engine::Image* summonBt = nullptr;
    engine::Image* castSpellBt = nullptr;
    engine::Material imageGary{true};

    void UpdateGold(int origin, int target) { goldChanges.push_back({origin, target}); }
};
