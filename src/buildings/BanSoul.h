#pragma once

#include "buildings/ChestDetail.h"

// The well's window: bans one soul from the run's chests and wells.
class BanSoul : public ChestDetail {
  public:
    void Init(std::function<void()> useEnd);
    void DrawText() override;
    void Determine() override;
    void Recover() override;
};
