#include "UiSceneFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ScreenshotScenes.h"
#include "online/Watch.h"
#include "online/WatchSession.h"
#include "ui/Tutorials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A control that takes a press, and its rectangle on the screen in points.
struct Control {
    std::string name;
    engine::Rect points;  // the part in view
    const engine::GameObject* object;
    bool clipped;  // partly scrolled out of its list's view
};

// Whether `inner` is part of `outer` (a button inside a row that takes a press of its own).
bool Inside(const engine::GameObject* inner, const engine::GameObject* outer) {
    for (const engine::GameObject* g = inner; g; g = g->parent())
        if (g == outer) return true;
    return false;
}

// The interactable controls under `window`, as the phone's screen shows them.
std::vector<Control> ControlsUnder(engine::GameObject* window) {
    std::vector<Control> out;
    const float toPoints = engine::Canvas::ScaleFactor() / engine::Screen::pixelsPerPoint();
    for (engine::Selectable* s : engine::Scene::Current().FindObjectsOfType<engine::Selectable>()) {
        if (!s->interactable || !s->gameObject->activeInHierarchy()) continue;
        if (!Inside(s->gameObject, window)) continue;
        const engine::RectTransform* rect = engine::RectTransform::Of(s->gameObject);
        const engine::Rect r = rect->VisibleCanvasRect();
        if (r.w <= 0 || r.h <= 0) continue;  // scrolled out of view
        out.push_back({s->gameObject->name, {r.x * toPoints, r.y * toPoints, r.w * toPoints, r.h * toPoints},
                       s->gameObject, !(r == rect->CanvasRect())});
    }
    return out;
}

// The window a scene opened (the top pop-up, else the watch bar, else a hint's bubble).
engine::GameObject* OpenedWindow() {
    UIManager* ui = GameManager::instance()->uIManager;
    engine::GameObject* top = nullptr;
    for (engine::GameObject* w : ui->popUpwindowParent->children())
        if (w->activeSelf()) top = w;
    if (top) return top;
    if (Watch* bar = engine::Scene::Current().FindObjectOfType<Watch>()) return bar->gameObject;
    Tutorials* bubble = engine::Scene::Current().FindObjectOfType<Tutorials>();
    return bubble ? bubble->chatRect->gameObject : nullptr;
}

// Where a text's words stand on the canvas: its laid-out size (at most its rectangle's) placed in its
// rectangle by its alignment.
engine::Rect Ink(engine::Text* text) {
    const engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject);
    const engine::Rect box = rect->CanvasRect();
    const engine::Vec2 scale = rect->LossyScale(), laid = text->PreferredSize();
    const float w = std::min(laid.x * scale.x, box.w), h = std::min(laid.y * scale.y, box.h);
    const int anchor = static_cast<int>(text->alignment);
    const float across = static_cast<float>(anchor % 3) / 2, down = static_cast<float>(anchor / 3) / 2;
    return {box.x + (box.w - w) * across, box.y + (box.h - h) * (1 - down), w, h};
}

// The words shown under `window` outside its controls (a control's caption is its own).
std::vector<std::pair<engine::Text*, engine::Rect>> WordsUnder(engine::GameObject* window,
                                                                const std::vector<Control>& controls) {
    std::vector<std::pair<engine::Text*, engine::Rect>> out;
    const float toPoints = engine::Canvas::ScaleFactor() / engine::Screen::pixelsPerPoint();
    for (engine::Text* t : engine::Scene::Current().FindObjectsOfType<engine::Text>()) {
        if (t->text.empty() || !t->gameObject->activeInHierarchy() || !Inside(t->gameObject, window)) continue;
        if (std::any_of(controls.begin(), controls.end(),
                        [t](const Control& c) { return Inside(t->gameObject, c.object); }))
            continue;
        const engine::Rect r = Ink(t);
        out.push_back({t, {r.x * toPoints, r.y * toPoints, r.w * toPoints, r.h * toPoints}});
    }
    return out;
}

// Every control of the window `scene` opens on a phone of `w` x `h` points at `density` pixels a point is at
// least 44 points in its smaller side, 8 points from its neighbours, and clear of the window's words.
void ExpectThumbSized(const char* scene, int w, int h, float density) {
    // A run watched in the last scene ends first (its session outlives the scene).
    if (WatchSession* watched = WatchSession::Current()) {
        watched->Close();
        engine::Loop::Tick(1 / 60.f);
    }
    ResetEngineForScene();
    engine::Screen::SetSize(static_cast<int>(w * density), static_cast<int>(h * density));
    engine::Screen::SetPixelsPerPoint(density);
    ASSERT_TRUE(ScreenshotScenes::Build(scene));
    for (int i = 0; i < 10; ++i) engine::Loop::Tick(1 / 60.f);
    engine::BeforeDraw::Run();  // the lists lay out what the last frame added
    engine::GameObject* window = OpenedWindow();
    ASSERT_NE(window, nullptr);
    const std::vector<Control> controls = ControlsUnder(window);
    ASSERT_FALSE(controls.empty());
    for (const Control& a : controls) {
        if (!a.clipped) EXPECT_GE(std::min(a.points.w, a.points.h), 44) << a.name;
        for (const Control& b : controls) {
            if (&a == &b || Inside(a.object, b.object) || Inside(b.object, a.object)) continue;
            const float gap = std::max({b.points.x - a.points.xMax(), a.points.x - b.points.xMax(),
                                        b.points.y - a.points.yMax(), a.points.y - b.points.yMax()});
            EXPECT_GE(gap, 8) << a.name << " / " << b.name;
        }
        // No word of the window stands under a control (a point's touch allowed).
        for (const auto& [text, ink] : WordsUnder(window, controls)) {
            const engine::Rect over = ink.Intersect(a.points);
            EXPECT_TRUE(over.w <= 1 || over.h <= 1) << a.name << " over '" << text->text << "'";
        }
    }
}

} // namespace

// On both phone shapes held sideways, every control of these windows is at least 44 points in its smaller
// side and 8 points from its neighbours (a button inside a row is no neighbour of its row; a row partly
// scrolled out of view counts with its part in view).
TEST(ThumbSizeTest, TheWindowsControlsFitAThumbOnBothPhones) {
    const struct {
        int w, h;
        float density;
    } phones[] = {{800, 360, 3}, {667, 375, 2}};
    const char* scenes[] = {"settings", "settings-zh", "rank", "deepest-zh", "tutorial", "herodetail", "keys", "ad",
                            "menu", "chest", "buy", "bag", "copy", "tombstone", "sell", "exchange", "ban", "codex",
                            "gameover", "ending-zh", "bookdetail", "bookbag", "bookstore", "warning", "store", "heromenu",
                            "history", "history-zh", "replay", "replay-zh", "daily", "daily-zh", "daily-offline-zh",
                            "dailyboard", "dailyboard-zh", "deepest", "gameover-zh", "rank-zh"};
    for (const auto& phone : phones) {
        for (const char* scene : scenes) {
            SCOPED_TRACE(std::to_string(phone.w) + "x" + std::to_string(phone.h) + " " + scene);
            ExpectThumbSized(scene, phone.w, phone.h, phone.density);
        }
    }
    if (WatchSession* watched = WatchSession::Current()) watched->Close();
    engine::Loop::Tick(1 / 60.f);
    WatchSession::makeSource = nullptr;
    engine::Screen::Reset();
}

// On both phones the danger tab docked on the hero board's top left stands on the screen, its left edge on the
// board (where the boards leave out their portraits it ran off the screen's left edge).
TEST(ThumbSizeTest, TheDangerTabStaysOnTheHeroBoardOnBothPhones) {
    const struct {
        int w, h;
        float density;
    } phones[] = {{800, 360, 3}, {667, 375, 2}};
    for (const auto& phone : phones) {
        SCOPED_TRACE(std::to_string(phone.w) + "x" + std::to_string(phone.h));
        ResetEngineForScene();
        engine::Screen::SetSize(static_cast<int>(phone.w * phone.density), static_cast<int>(phone.h * phone.density));
        engine::Screen::SetPixelsPerPoint(phone.density);
        ASSERT_TRUE(ScreenshotScenes::Build("danger"));
        for (int i = 0; i < 10; ++i) engine::Loop::Tick(1 / 60.f);
        engine::GameObject* tab = engine::Scene::Current().Find("dangerTab");
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->activeInHierarchy());
        const engine::Rect shown = engine::RectTransform::Of(tab)->CanvasRect();
        const engine::Rect board = engine::RectTransform::Of(tab->parent())->CanvasRect();
        EXPECT_GE(shown.x, -engine::Canvas::Size().x / 2);
        EXPECT_GE(shown.x, board.x);
        EXPECT_LE(shown.x, board.x + 40);
    }
    engine::Screen::Reset();
}
