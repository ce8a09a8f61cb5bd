#pragma once

#include "buildings/SoulBag.h"

#include <functional>

// The pillar's window: copies one of the run's souls for a share of the hero's maximum hit points.
class CopyPillar : public SoulBag {
  public:
    engine::Text* bt = nullptr;
    std::function<void()> useBuildingEnd;

    void Init(std::function<void()> func);
    void DrawText() override;
    void Recover() override;
    void UpdateSoulInfo() override;
    void Determine();

    // The share of maximum HP a copy costs: 0.2 plus 0.05 per quality step.
    static float GetCopyCost(int id);
};
