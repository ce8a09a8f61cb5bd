#include "ui/UiFixture.h"

#include "engine/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Records what reaches it: the board's touch surface in these tests.
struct Surface : Component, PointerHandler {
    std::vector<std::string>* log = nullptr;
    bool OnPointerDown(const PointerEvent&) override {
        log->push_back("surface down");
        return true;
    }
    void OnPointerUp(const PointerEvent&) override { log->push_back("surface up"); }
};
} // namespace

class InputTest : public UiFixture {
protected:
    // A 400 x 300 scroll view in the middle of the canvas over a 900-tall list, its top at the view's top.
    ScrollRect* ScrollList() {
        auto* view = Widget("view", canvasObj, {400, 300});
        view->AddComponent<RectMask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        auto* crt = RectTransform::Of(Widget("content", view, {400, 900}));
        crt->anchorMin = crt->anchorMax = {0.5f, 1};
        crt->pivot = {0.5f, 1};
        scroll->content = crt;
        return scroll;
    }
    void SetUp() override {
        UiFixture::SetUp();
        // The board's surface lies on a canvas below the interface.
        auto* boardCanvas = Scene::Current().Create("BoardCanvas");
        boardCanvas->AddComponent<Canvas>()->sortingOrder = -1;
        boardCanvas->AddComponent<RectTransform>()->Stretch();
        auto* surface = Widget("surface", boardCanvas, {1920, 1080});
        surface->GetComponent<Image>()->color.a = 0;
        surface->AddComponent<Surface>()->log = &log;
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 at) {
        auto* b = Widget(name, parent, {200, 80}, at)->AddComponent<Button>();
        b->onClick.AddListener([this, name] { log.push_back(name); });
        return b;
    }
    std::vector<std::string> log;
};

TEST_F(InputTest, TheTopmostWindowTakesThePressAndTheBoardGetsTheRest) {
    auto* lower = Widget("lower", canvasObj, {600, 400});
    MakeButton("lower button", lower, {0, 0});
    auto* upper = Widget("upper", canvasObj, {600, 400}, {100, 0});
    MakeButton("upper button", upper, {-100, 0});

    Input::ClickCanvas({0, 0});        // inside both windows: the upper one is drawn last
    Input::ClickCanvas({-250, 0});     // only the lower window: its panel catches it, no button
    Input::ClickCanvas({-900, 500});   // nothing of the interface: the board
    upper->SetActive(false);
    Input::ClickCanvas({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"upper button", "surface down", "surface up", "lower button"}));
}

TEST_F(InputTest, AButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    auto* b = MakeButton("ok", canvasObj, {0, 0});
    Input::PointerDownCanvas({0, 0});
    EXPECT_TRUE(b->pressed());
    Input::PointerUpCanvas({500, 300});  // slid off: no press
    b->SetInteractable(false);
    Input::ClickCanvas({0, 0});          // disabled: swallowed, not passed to the board
    b->SetInteractable(true);
    Input::ClickCanvas({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"ok"}));
    EXPECT_FALSE(b->pressed());
}

TEST_F(InputTest, DraggingAScrollViewCancelsTheButtonPressedInIt) {
    ScrollRect* scroll = ScrollList();
    RectTransform* crt = scroll->content;
    GameObject* content = crt->gameObject;
    MakeButton("item", content, {0, 300});  // near the content's top, visible
    auto* hidden = MakeButton("hidden", content, {0, -200});  // below the viewport: clipped

    Input::ClickCanvas({0, -500});  // over the hidden button but outside the viewport: the board
    EXPECT_EQ(log.size(), 2u);
    Input::PointerDownCanvas({0, 0});
    Input::PointerMoveCanvas({0, 100});
    Input::PointerUpCanvas({0, 200});
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(content->transform.localPosition.y, 200);
    // Dragged far down past its end, the content stops at its bottom edge.
    Input::PointerDownCanvas({0, 0});
    Input::PointerUpCanvas({0, 5000});
    EXPECT_FLOAT_EQ(crt->CanvasRect().y, -150);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    Input::ClickCanvas(RectTransform::Of(hidden->gameObject)->CanvasRect().center());
    EXPECT_EQ(log, (std::vector<std::string>{"surface down", "surface up", "hidden"}));
}

TEST_F(InputTest, SliderToggleAndTextInput) {
    auto* slider = Widget("slider", canvasObj, {400, 40}, {0, 300})->AddComponent<Slider>();
    float reported = -1;
    slider->onValueChanged.AddListener([&](float v) { reported = v; });
    Input::PointerDownCanvas({100, 300});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Input::PointerMoveCanvas({-300, 300});
    Input::PointerUpCanvas({-300, 300});
    EXPECT_FLOAT_EQ(reported, 0);

    auto* toggle = Widget("toggle", canvasObj, {80, 80}, {0, 100})->AddComponent<Toggle>();
    toggle->graphic = Widget("check", toggle->gameObject, {60, 60});
    Input::ClickCanvas({0, 100});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->activeSelf());

    auto* fieldObj = Widget("field", canvasObj, {400, 80}, {0, -200});
    auto* field = fieldObj->AddComponent<InputField>();
    field->textComponent = Widget("text", fieldObj, {400, 80}, {}, false)->AddComponent<Text>();
    field->characterLimit = 4;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    int started = 0, stopped = 0;
    Input::SetTextInputHooks([&] { ++started; }, [&] { ++stopped; });
    Input::TextInput("ignored");
    Input::ClickCanvas({0, -200});
    EXPECT_TRUE(field->isFocused());
    Input::TextInput("ab\xe4\xb8\xad");
    Input::TextInput("cd");
    EXPECT_EQ(field->text(), "ab\xe4\xb8\xad" "c");  // four characters at most
    Input::KeyDown(Key::Backspace);
    EXPECT_EQ(field->text(), "ab\xe4\xb8\xad");
    Input::TextInput("!");
    Input::KeyDown(Key::Enter);
    EXPECT_EQ(ended, "ab\xe4\xb8\xad!");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);

    // A field for codes keeps letters a-z as capitals, and shows so as they are typed.
    field->upperCase = true;
    field->characterLimit = 0;
    field->SetText("web-100 Ã¤z");
    EXPECT_EQ(field->text(), "WEB-100 Ã¤Z");
}

TEST_F(InputTest, KeysGoToTheFocusedFieldFirstThenTheShortcuts) {
    std::vector<int> keys;
    Input::AddKeyHandler([&](int k) {
        keys.push_back(k);
        return k == 'r';
    });
    const int second = Input::AddKeyHandler([&](int k) {
        keys.push_back(-k);
        return true;
    });
    Input::KeyDown('r');
    Input::KeyDown('d');
    Input::RemoveKeyHandler(second);
    Input::KeyDown('s');
    EXPECT_EQ(keys, (std::vector<int>{'r', 'd', -'d', 's'}));
}

// The mouse wheel scrolls the list under the pointer, a notch at a time, and stops at its ends; over no list
// it does nothing.
TEST_F(InputTest, TheWheelScrollsTheListUnderThePointer) {
    ScrollRect* scroll = ScrollList();
    RectTransform* crt = scroll->content;
    GameObject* content = crt->gameObject;
    Input::PointerMoveCanvas({0, 600});  // away from the list
    Input::Wheel(-1);
    EXPECT_FLOAT_EQ(content->transform.localPosition.y, 0);
    Input::PointerMoveCanvas({0, 0});
    Input::Wheel(-2);  // toward the player: further down the list
    EXPECT_FLOAT_EQ(content->transform.localPosition.y, 2 * scroll->wheelStep);
    Input::Wheel(1);
    EXPECT_FLOAT_EQ(content->transform.localPosition.y, scroll->wheelStep);
    Input::Wheel(-50);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    Input::Wheel(50);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

// A press lands on the widget whose drawn rectangle holds it, however deep it sits: under stretched and
// scaled parents, beside a group without a rectangle of its own, inside a mask that cuts it.
TEST_F(InputTest, APressFindsTheWidgetWhereItsRectangleIs) {
    auto* panel = Widget("panel", canvasObj, {600, 400}, {-100, 50});
    panel->transform.localScale = {1.5f, 0.75f, 1};
    auto* prt = RectTransform::Of(panel);
    prt->pivot = {0.25f, 0.75f};
    auto* strip = Widget("strip", panel, {-40, 60});
    auto* srt = RectTransform::Of(strip);
    srt->anchorMin = {0, 1};
    srt->anchorMax = {1, 1};
    srt->pivot = {0.5f, 1};
    auto* deep = Widget("deep", strip, {120, 30}, {150, -10});
    deep->transform.localScale = {0.5f, 2, 1};
    auto* group = Scene::Current().Create("group", panel);
    group->transform.localScale = {2, 2, 1};
    auto* loose = Widget("loose", group, {50, 50}, {300, -200});
    auto* window = Widget("window", canvasObj, {200, 100}, {500, -300});
    window->AddComponent<RectMask>();
    auto* cut = Widget("cut", window, {400, 60}, {150, 0});

    for (GameObject* g : {panel, strip, deep, loose, cut}) {
        const Rect r = RectTransform::Of(g)->CanvasRect();
        const Rect shown = g == cut ? r.Intersect(RectTransform::Of(window)->CanvasRect()) : r;
        const Vec2 centre{shown.x + shown.w / 2, shown.y + shown.h / 2};
        EXPECT_EQ(Input::Raycast(centre), g) << g->name;
        for (const Vec2 outside : {Vec2{shown.x - 1, centre.y}, Vec2{shown.xMax() + 1, centre.y},
                                   Vec2{centre.x, shown.y - 1}, Vec2{centre.x, shown.yMax() + 1}})
            EXPECT_NE(Input::Raycast(outside), g) << g->name << " at " << outside.x << "," << outside.y;
    }
}
