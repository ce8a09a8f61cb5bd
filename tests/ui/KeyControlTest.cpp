#include "UiSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/Selectable.h"
#include "ui/InputBindings.h"
#include "ui/KeyControl.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
class KeyControlTest : public UiSceneTest {
  protected:
    size_t Windows() const { return ui->popUpwindowParent->children().size(); }
    engine::GameObject* Top() const { return ui->popUpwindowParent->children().back(); }
    static void Press(int key) {
        engine::Input::KeyDown(key);
        engine::Input::KeyUp(key);
    }
    static std::string Focused() {
        engine::Selectable* s = engine::KeyFocus::Current();
        return s ? s->gameObject->name : "";
    }
};
} // namespace

// Every key the legend shows, and what it does.
TEST_F(KeyControlTest, TheBindingTableMapsKeyboardAndPadAlike) {
    namespace K = engine::Key;
    const struct {
        std::vector<int> keys;
        PlayAction action;
    } cases[] = {
        {{K::Up, 'w', K::PadUp}, PlayAction::Up},
        {{K::Down, 's', K::PadDown}, PlayAction::Down},
        {{K::Left, 'a', K::PadLeft}, PlayAction::Left},
        {{K::Right, 'd', K::PadRight}, PlayAction::Right},
        {{K::Enter, K::Space, K::PadA}, PlayAction::Tap},
        {{'i', K::PadX}, PlayAction::Inspect},
        {{'1', 'r'}, PlayAction::Rest},
        {{'2'}, PlayAction::Defend},
        {{'3'}, PlayAction::Spell},
        {{'4', 'm'}, PlayAction::Summon},
        {{K::Tab, K::PadRightShoulder}, PlayAction::NextFocus},
        {{K::BackTab, K::PadLeftShoulder}, PlayAction::PrevFocus},
        {{K::Escape, K::PadB}, PlayAction::Back},
        {{K::PadStart}, PlayAction::Menu},
        {{'x', K::PadY, K::Backspace}, PlayAction::None},
    };
    for (const auto& c : cases)
        for (int key : c.keys)
            EXPECT_EQ(InputBindings::Of(key), c.action) << key;
}

// Each window opened in front takes the keys: its first control (not its close button) has the focus, Tab
// visits every control once before coming back, Shift+Tab goes back, and Escape leaves it (by its close
// button, or its back button).
TEST_F(KeyControlTest, EveryWindowTakesTheFocusInItsOrderAndEscapeLeavesIt) {
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<void()> close; // how it is left where Escape does not leave it
    } windows[] = {
        {"main menu", [this] { ui->CreateGameMenu(); }, [this] { ui->CloseGameMenu(); }},
        {"settings", [this] { ui->CreateGameSetting(); }, nullptr},
        {"hero menu", [this] { ui->CreateHeroMenu(); }, nullptr},
        {"new game", [this] { ui->CreateGameMaker(); }, nullptr},
        {"codex", [this] { ui->CreatePokedex(); }, nullptr},
        {"souls", [this] { ui->CreateSoulBag(); }, nullptr},
        {"warning",
         [this] {
             ui->CreateWarning(
                 7, [] {}, [] {});
         },
         nullptr},
        {"leaderboard", [this] { ui->CreateRank(); }, nullptr},
        {"key legend", [this] { ui->CreateKeyLegend(); }, nullptr},
        {"game over", [this] { ui->CreateGameOver(); }, [] {}},
    };
    engine::Input::KeyDown(engine::Key::Down); // the player is on the keys
    for (const auto& w : windows) {
        const size_t before = Windows();
        w.open();
        ASSERT_EQ(Windows(), before + 1) << w.name;
        engine::GameObject* window = Top();
        engine::Loop::Run(1.0f); // the main menu shows its buttons once the store platform allows play
        const auto targets = engine::KeyFocus::Targets(window);

        ASSERT_FALSE(targets.empty()) << w.name;
        if (targets.size() > 1) {
            EXPECT_NE(Focused(), "close") << w.name;
        }
        // The windows' own first focus: the run's start, the way back from the run's end.
        if (std::string(w.name) == "hero menu") {
            EXPECT_EQ(Focused(), "start");
        }
        if (std::string(w.name) == "game over") {
            EXPECT_EQ(Focused(), "back");
        }
        EXPECT_NE(engine::KeyFocus::Current(window), nullptr) << w.name;
        std::set<engine::Selectable*> seen;
        engine::Selectable* first = engine::KeyFocus::Current();
        for (size_t i = 0; i < targets.size(); ++i) {
            seen.insert(engine::KeyFocus::Current());
            Press(engine::Key::Tab);
        }
        EXPECT_EQ(seen.size(), targets.size()) << w.name;
        EXPECT_EQ(engine::KeyFocus::Current(), first) << w.name;
        Press(engine::Key::BackTab);
        Press(engine::Key::Tab);
        EXPECT_EQ(engine::KeyFocus::Current(), first) << w.name;
        if (w.close) {
            w.close();
            continue;
        }
        Press(engine::Key::Escape);
        EXPECT_TRUE(Windows() == 0 || Top() != window) << w.name;
    }
}

// Enter presses the focused button: from the main menu to the new-game window by keys alone.
TEST_F(KeyControlTest, EnterPressesTheFocusedButtonAndTheNextWindowTakesTheFocus) {
    engine::Input::KeyDown(engine::Key::Down);
    ui->CreateGameMenu();
    engine::Loop::Run(1.0f);
    engine::GameObject* menu = Top();
    for (int i = 0; i < 20 && Focused() != "newGame"; ++i)
        Press(engine::Key::Tab);
    ASSERT_EQ(Focused(), "newGame");
    Press(engine::Key::Enter);
    engine::Loop::Run(0.5f);
    EXPECT_NE(Top(), menu);
    EXPECT_NE(engine::KeyFocus::Current(Top()), nullptr);
}

// A text field takes the keyboard with Enter: letters (W A S D too) are typed, not moves; Tab leaves it.
TEST_F(KeyControlTest, ATextFieldTakesLettersAndTabLeavesIt) {
    engine::Input::KeyDown(engine::Key::Down);
    ui->CreateGameSetting();
    engine::Loop::Tick(1.0f / 60);
    for (int i = 0; i < 30 && Focused() != "inputField"; ++i) Press(engine::Key::Tab);
    ASSERT_EQ(Focused(), "inputField");
    Press(engine::Key::Enter);
    ASSERT_NE(engine::Input::focused(), nullptr);
    for (int key : {'w', 'a', 's', 'd'}) Press(key);
    EXPECT_EQ(Focused(), "inputField");
    Press(engine::Key::Tab);
    EXPECT_EQ(engine::Input::focused(), nullptr);
    EXPECT_NE(Focused(), "inputField");
}
