/*
 * Checks moving a keyboard focus among the controls of a window and acting on the control that has
 * it. Targets are gathered from the window given and put in reading order, a step moves the focus
 * along them and wraps at the ends, and submitting or stepping sideways does what suits the
 * focused control. The fixture builds a window of four buttons that record their names when
 * pressed, and the tests add other controls or switch some off. The last test covers scrolling a
 * focused row into view.
 */
#include "engine/ui/KeyFocus.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
class KeyFocusTest : public UiFixture {
  protected:
    // A window laid out out of tree order: the reading order is top row left to right, then the next row.
    void SetUp() override {
        UiFixture::SetUp();
        window = Widget("window", canvasObj, {1000, 800});
        // y grows upwards here. topLeft sits 10 units lower than topRight and must still count as
        // the same row; sorting by height alone would put topRight first.
        for (const auto& [name, at] : std::vector<std::pair<std::string, Vec2>>{{"bottom", {0, -300}},
                                                                                {"topRight", {300, 300}},
                                                                                {"topLeft", {-300, 290}},
                                                                                {"middle", {0, 0}}}) {
            auto* b = Widget(name, window, {200, 80}, at)->AddComponent<Button>();
            b->onClick.AddListener([this, name] { pressed.push_back(name); });
        }
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (Selectable* s : KeyFocus::Targets(window))
            names.push_back(s->gameObject->name);
        return names;
    }
    std::string Focused() {
        // An empty name stands for no focus, so tests can compare without checking for null.
        return KeyFocus::Current(window) ? KeyFocus::Current(window)->gameObject->name : "";
    }
    GameObject* window = nullptr;
    std::vector<std::string> pressed;
};
} // namespace

TEST_F(KeyFocusTest, TheFocusGoesInReadingOrderWrapsAndSkipsWhatCannotTakeIt) {
    EXPECT_EQ(Order(), (std::vector<std::string>{"topLeft", "topRight", "middle", "bottom"}));
    window->Find("middle")->GetComponent<Button>()->SetInteractable(false);
    window->Find("topRight")->SetActive(false);
    // Two buttons are left, topLeft and bottom. With no focus yet, a step forward lands on the
    // first; the third step wraps from the end to the start, and the fourth wraps back the other
    // way.
    const struct {
        int step;
        const char* lands;
    } moves[] = {{1, "topLeft"}, {1, "bottom"}, {1, "topLeft"}, {-1, "bottom"}, {-1, "topLeft"}};
    for (const auto& m : moves) {
        ASSERT_TRUE(KeyFocus::Move(window, m.step));
        EXPECT_EQ(Focused(), m.lands) << m.step;
    }
    // A focused control that goes away leaves no focus: Enter then presses nothing.
    window->Find("topLeft")->SetActive(false);
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(KeyFocus::Submit(window));
    EXPECT_TRUE(pressed.empty());
    // A window with nothing to focus reports that the move failed.
    EXPECT_FALSE(KeyFocus::Move(Widget("empty", canvasObj, {10, 10}), 1));
}

TEST_F(KeyFocusTest, EnterPressesTogglesOrTakesTheKeyboardAndTheSideArrowsStepASlider) {
    auto* toggle = Widget("toggle", window, {80, 80}, {0, 200})->AddComponent<Toggle>();
    auto* field = Widget("field", window, {300, 80}, {0, 100})->AddComponent<InputField>();
    auto* slider = Widget("slider", window, {300, 40}, {0, -150})->AddComponent<Slider>();
    slider->SetValue(0.5f);
    KeyFocus::Set(window->Find("topLeft")->GetComponent<Button>());
    EXPECT_TRUE(KeyFocus::Submit(window));
    EXPECT_EQ(pressed, std::vector<std::string>{"topLeft"});
    EXPECT_FALSE(KeyFocus::Step(window, 1)); // a button takes no side arrows
    KeyFocus::Set(toggle);
    KeyFocus::Submit(window);
    EXPECT_TRUE(toggle->isOn());
    KeyFocus::Set(field);
    KeyFocus::Submit(window);
    // Submitting on a field presses nothing; it makes the field the one that receives typed keys.
    EXPECT_EQ(Input::focused(), field);
    Input::KeyDown('w'); // a letter typed into the field is no shortcut
    KeyFocus::Set(slider);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(KeyFocus::Step(window, -1));
    // Three steps to the left take 0.5 to 0.2, so one step is a tenth.
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    // Far more steps than are needed to reach the end: the value must stop at 1 and not run past
    // it.
    for (int i = 0; i < 20; ++i)
        KeyFocus::Step(window, 1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(KeyFocusTest, AFocusedEntryOfAScrollingListIsScrolledIntoView) {
    auto* view = Widget("view", window, {400, 300}, {0, 0});
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = RectTransform::Of(Widget("content", view, {400, 1200}, {}, false));
    // Hangs the content from the top middle of the view, so the list starts at its first row.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    scroll->content = content;
    std::vector<Button*> rows;
    // Ten rows 100 high, 120 apart, fill 1180 of the content's 1200 units, while the view shows
    // 300. Most rows therefore start out of sight.
    for (int i = 0; i < 10; ++i)
        rows.push_back(
            Widget("row" + std::to_string(i), content->gameObject, {380, 100}, {0, 540.0f - 120 * i})
                ->AddComponent<Button>());
    // Taken once before the loop, because scrolling moves the content and leaves the view where it
    // is.
    const Rect v = RectTransform::Of(view)->CanvasRect();
    // The order forces scrolling both ways: down to the last row, back up to the first, then down
    // again to one in the middle.
    for (int i : {9, 0, 5}) {
        KeyFocus::Set(rows[static_cast<size_t>(i)]);
        KeyFocus::Reveal(rows[static_cast<size_t>(i)]);
        const Rect r = RectTransform::Of(rows[static_cast<size_t>(i)]->gameObject)->CanvasRect();
        // Half a unit of slack allows for rounding in the scroll position.
        EXPECT_GE(r.y, v.y - 0.5f) << i;
        EXPECT_LE(r.yMax(), v.yMax() + 0.5f) << i;
    }
}
