#pragma once

#include "ui/RunEndWindow.h"

#include <cstdint>

// The window of a hero who fell with no revive left: the prize is paid at once and the stored run deleted.
class GameOver : public RunEndWindow {
public:
    engine::Text* bt = nullptr;

    void Init();
    void DrawText();

    // The prize of the current run: ceil((difficulty × 0.5 + 1) × (floor index × 100 + 100)), in floats.
    static int32_t GetPrize();
    static int32_t GetPrize(int32_t difficulty, int32_t level);

protected:
    GameObjPool& Pool() override;
};
