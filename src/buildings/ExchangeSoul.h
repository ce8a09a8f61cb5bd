#pragma once

#include "buildings/SoulBag.h"

// The fountain's window: swaps one unit of a run soul for a random other soul, for hit points. Stays open.
class ExchangeSoul : public SoulBag {
  public:
    engine::Text* bt = nullptr;
    int exchangeCost = 10;

    void DrawText() override;
    void Recover() override;
    void Determine();

  private:
    // One unit of `id` more, on its icon or on a new one at the end of the list.
    void Gain(Hero* hero, int id);
};
