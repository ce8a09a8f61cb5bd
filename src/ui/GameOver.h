#pragma once

#include "ui/RunEndWindow.h"

#include <cstdint>

// The window of a hero who fell with no revive left: the prize is paid at once and the stored run deleted.
// It shows the floor reached and the run's soul score, which can go to the hero's deepest-floor board.
class GameOver final : public RunEndWindow {
public:
    engine::Text* bt = nullptr;
    engine::Text* floor = nullptr;
    engine::Text* score = nullptr;
    engine::Text* uploadBt = nullptr;
    int32_t soulScore = 0;

    void Init();
    void DrawText();
    // Sends the run to the deepest-floor board (its floor, then its soul score) under the stored nickname,
    // then goes back; without a nickname it opens the settings window over itself to set one, and stays.
    void UploadRun();
    // The floor the run reached, counted from 1.
    static int32_t FloorReached();

protected:
    GameObjPool& Pool() override;
};
