#pragma once

#include "core/CallLog.h"
#include "core/GameManager.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

// A clean engine for a new game screen: clock, input, screen, settings in memory, the seeded random source.
inline void ResetEngineForScene() {
    engine::Loop::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Prefs::UseMemory();
    engine::Random::InitState(11);
}

// The game's screen with its managers started on the shipped documents, no run yet and no window open.
class UiSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngineForScene();
        std::string error;
        parts = GameScene::BuildGame(error);
        ASSERT_TRUE(error.empty()) << error;
        ui = parts.uIManager;
        // The game opens on the main menu; these tests start from the screen behind it.
        ui->CloseGameMenu();
        texts = &parts.game->languages.GetLanguageText();
        CallLog::Clear();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Loop::Reset();
    }
    GameScene::Parts parts;
    UIManager* ui = nullptr;
    const Language* texts = nullptr;
};
