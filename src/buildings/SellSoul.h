#pragma once

#include "buildings/SoulBag.h"

// The store's selling window: one unit of a run soul for half its buying price. Stays open.
class SellSoul : public SoulBag {
  public:
    engine::Text* bt = nullptr;

    void DrawText() override;
    void Recover() override;
    void UpdateSoulInfo() override;
    void Determine();

    static int GetPrice(int id);
};
