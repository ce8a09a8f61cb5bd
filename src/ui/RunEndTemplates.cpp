/*
 * Builds the node trees of the two run-end windows in code and hands their builders to the UI
 * manager through Bind. Each builder adds the window's component to the root first, then stores
 * the created texts and buttons in its fields, which its methods later work through. The text
 * lines start empty, so the component has to fill them.
 */
#include "ui/RunEndTemplates.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CustomButton.h"
#include "ui/Ending.h"
#include "ui/GameOver.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <functional>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {
// Keys and pads start on the way back to the main menu, not on the video.
void StartFocus(engine::Text* caption) {
    // The caption's parent is the button's own node; a null caption or a parent without a
    // CustomButton leaves the focus alone.
    if (auto* b = caption ? caption->gameObject->parent()->GetComponent<CustomButton>() : nullptr) b->firstFocus = true;
}

engine::Text* Line(const char* name, GameObject* root, int fontSize, Vec2 size, Vec2 pos, engine::Color color) {
    auto* t = UiKit::Label(name, root, "", fontSize, size, pos, TextAnchor::MiddleCenter, color);
    t->shadow = true;
    return t;
}
} // namespace

void RunEndTemplates::Bind(UIManager& ui) {
    ui.gameOverPfb = GameOver;
    ui.endingPfb = Ending;
}

GameObject* RunEndTemplates::GameOver(GameObject* parent) {
    // The floor reached and the soul score over the prize, the button row below as on the ending.
    const Vec2 size{1240, 760};
    GameObject* root = UiKit::Node("GameOver", parent, size);
    // The leading :: is needed: inside this class's members the bare name finds the static
    // builder, not the component class.
    auto* w = root->AddComponent<::GameOver>();
    w->title = UiKit::WindowFrame(root, size, 60);
    w->title->color = {0.92f, 0.45f, 0.45f, 1};
    w->floor = Line("floor", root, 60, {1000, 90}, {0, 150}, UiKit::gold);
    w->score = Line("score", root, 40, {900, 70}, {0, 55}, UiKit::textColor);
    UiKit::Picture("emblem", root, "UI/Counters/money.png", {72, 72}, {0, -45})->preserveAspect = true;
    w->prize = Line("prize", root, 44, {800, 70}, {0, -125}, UiKit::gold);

    // Positions count from the window's centre, so the row sits 92 units above the bottom edge:
    // -760 / 2 + 92 = -288.
    const float y = -size.y / 2 + 92;
    w->ad = UiKit::ActionButton("adBt", root, {360, 104}, {-400, y}, "UI/button_blue.png", [w] { w->WatchAD(); });
    // ActionButton returns the caption, so its parent is kept as the node that SetADBt shows and a
    // paid reward hides.
    w->adBt = w->ad->gameObject->parent();
    w->uploadBt = UiKit::ActionButton("upload", root, {360, 104}, {0, y}, "UI/button_blue.png", [w] { w->UploadRun(); });
    w->bt = UiKit::ActionButton("back", root, {360, 104}, {400, y}, "UI/button.png", [w] { w->BackStartMenu(); });
    StartFocus(w->bt);
    return root;
}

GameObject* RunEndTemplates::Ending(GameObject* parent) {
    // The total, its three parts and the prize stand between the title and the button row.
    const Vec2 size{1240, 800};
    GameObject* root = UiKit::Node("Ending", parent, size);
    auto* w = root->AddComponent<::Ending>();
    w->title = UiKit::WindowFrame(root, size, 60);
    w->totalScore = Line("totalScore", root, 60, {1000, 90}, {0, 180}, UiKit::gold);
    // Shares its centre with the score text below, leaving 30 units free at each side of it and 5
    // above and below; move or resize the two together.
    auto* lines = UiKit::Panel("scoreBack", root, {760, 200}, {0, 20}, "UI/panel_light.png");
    lines->border = 14;
    lines->color = {1, 1, 1, 0.16f};
    w->score = Line("score", root, 36, {700, 190}, {0, 20}, UiKit::textColor);
    w->score->lineSpacing = 1.2f;
    w->prize = Line("prize", root, 42, {800, 70}, {0, -135}, UiKit::gold);

    // With this window's height of 800 the row lands at -308.
    const float y = -size.y / 2 + 92;
    w->ad = UiKit::ActionButton("adBt", root, {360, 104}, {-400, y}, "UI/button_blue.png", [w] { w->WatchAD(); });
    w->adBt = w->ad->gameObject->parent();
    w->uploadScoreBt = UiKit::ActionButton("upload", root, {360, 104}, {0, y}, "UI/button_blue.png", [w] { w->UploadScore(); });
    w->backBt = UiKit::ActionButton("back", root, {360, 104}, {400, y}, "UI/button.png", [w] { w->BackStartMenu(); });
    StartFocus(w->backBt);
    return root;
}
