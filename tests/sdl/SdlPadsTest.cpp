#include "engine/sdl/SdlPads.h"

#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/Selectable.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The game in a hidden window with the settings open, and a controller of SDL's own making (a virtual
// joystick with the standard controller layout) plugged in and out.
class SdlPadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Input::Reset();
        engine::Prefs::UseMemory();
        engine::Random::InitState(11);
        // The hidden window never has the focus: its controller events count all the same.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        engine::WindowOptions o;
        o.software = true;
        o.hidden = true;
        o.audio = false;
        ASSERT_TRUE(app.Open(o));
        std::string error;
        ui = GameScene::BuildGame(error).uIManager;
        ASSERT_EQ(error, "");
        ui->CloseGameMenu();
        ui->CreateGameSetting();
        Frames(2);
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        engine::Loop::Reset();
        app.Close();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    void Plug() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Frames(2);
    }
    void Unplug() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
        Frames(2);
    }
    void Push(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        Frames(2);
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        Frames(2);
    }
    size_t Windows() const { return ui->popUpwindowParent->children().size(); }
    engine::SdlApp app;
    UIManager* ui = nullptr;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};
} // namespace

TEST_F(SdlPadsTest, TheControllerLayoutMapsToThePadsKeys) {
    const struct {
        SDL_GameControllerButton button;
        int key;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, engine::Key::PadA},
                 {SDL_CONTROLLER_BUTTON_B, engine::Key::PadB},
                 {SDL_CONTROLLER_BUTTON_X, engine::Key::PadX},
                 {SDL_CONTROLLER_BUTTON_START, engine::Key::PadStart},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, engine::Key::PadLeftShoulder},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, engine::Key::PadRightShoulder},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::PadUp},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::Key::PadLeft},
                 {SDL_CONTROLLER_BUTTON_GUIDE, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::SdlPads::KeyOf(c.button), c.key) << c.button;
}

// Plugged in while the settings window is open, the pad moves its focus and closes it; pulled out, the
// hints go back to the keys and the game goes on.
TEST_F(SdlPadsTest, AControllerPluggedInAndOutWhileAWindowIsOpen) {
    ASSERT_EQ(engine::Input::padCount(), 0);
    Plug();
    EXPECT_EQ(engine::Input::padCount(), 1);
    engine::GameObject* window = ui->popUpwindowParent->children().back();
    Push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(engine::Input::lastDevice(), engine::InputDevice::Pad);
    engine::Selectable* focus = engine::KeyFocus::Current(window);
    ASSERT_NE(focus, nullptr);
    Push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_NE(engine::KeyFocus::Current(window), focus);
    // The stick pushed down steps on too.
    focus = engine::KeyFocus::Current(window);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Frames(2);
    EXPECT_NE(engine::KeyFocus::Current(window), focus);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(2);
    Push(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Windows(), 0u);
    ui->CreateGameSetting();
    Frames(2);
    Unplug();
    EXPECT_EQ(engine::Input::padCount(), 0);
    EXPECT_EQ(engine::Input::lastDevice(), engine::InputDevice::Keys);
    EXPECT_EQ(Windows(), 1u);
    Plug(); // and back again
    EXPECT_EQ(engine::Input::padCount(), 1);
}
