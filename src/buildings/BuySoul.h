#pragma once

#include "buildings/ChestDetail.h"

// The store's buying window: every soul, for gold. Stays open; a reused window keeps its selection.
class BuySoul final : public ChestDetail {
  public:
    BuySoul() { currItemId = 0; }

    void Init();
    void DrawText() override;
    void UpdateSoulInfo() override;
    void Determine() override;
    void Recover() override;

    // 300 gold plus 100 per quality step.
    static int GetPrice(int id);
};
