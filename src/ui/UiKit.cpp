/*
 * Builds widgets by stacking helpers: Node creates the object and places its rectangle, Picture
 * and Label add a component to a Node, and panels, buttons and window frames are composed from
 * those. Builders other than Node return the component a caller is likely to adjust next, so
 * settings made here can still be overridden afterwards. The remaining functions work on widgets
 * that already exist: two convert between world points and interface coordinates through the main
 * camera, and two fill or fit a text. No state is kept between calls.
 */
#include "ui/UiKit.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "ui/CustomButton.h"
#include "ui/InterfaceSize.h"

using engine::GameObject;
using engine::Vec2;

GameObject* UiKit::Node(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos, Vec2 anchor,
                        Vec2 pivot) {
    GameObject* g = engine::Scene::Current().Create(name, parent);
    g->AddComponent<engine::RectTransform>()->Place(anchor, size, pos, pivot);
    return g;
}

engine::Image* UiKit::Panel(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos,
                            const std::string& address) {
    auto* img = Picture(name, parent, address, size, pos);
    img->type = engine::Image::Type::Sliced;
    img->border = 20;
    img->borderScale = 2.0f; // a chunky, rounded frame at every panel size
    return img;
}

engine::Image* UiKit::Picture(const std::string& name, GameObject* parent, const std::string& address,
                              Vec2 size, Vec2 pos) {
    auto* img = Node(name, parent, size, pos)->AddComponent<engine::Image>();
    if (!address.empty()) img->Load(address);
    return img;
}

engine::Text* UiKit::Label(const std::string& name, GameObject* parent, const std::string& text, int fontSize,
                           Vec2 size, Vec2 pos, engine::TextAnchor align, engine::Color color) {
    auto* t = Node(name, parent, size, pos)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    return t;
}

CustomButton* UiKit::Button(const std::string& name, GameObject* parent, const std::string& caption,
                            Vec2 size, Vec2 pos, const std::string& address) {
    // A thumb tall (and wide) on a phone.
    size = {std::max(size.x, InterfaceSize::ThumbUnits(0)), InterfaceSize::ThumbUnits(size.y)};
    auto* img = Panel(name, parent, size, pos, address);
    // Replaces the border of 20 that Panel has just set, so this must come after the Panel call.
    img->border = 18;
    auto* b = img->gameObject->AddComponent<CustomButton>();
    b->targetGraphic = img;
    // The caption sits on the raised face, above the button's bottom edge.
    auto* t = Label("Text", img->gameObject, caption, 34, size, {0, size.y * 0.05f});
    t->shadow = true;
    return b;
}

CustomButton* UiKit::IconButton(const std::string& name, GameObject* parent, const std::string& icon,
                                float size, Vec2 pos) {
    auto* img = Picture(name, parent, icon, {size, size}, pos);
    img->preserveAspect = true;
    auto* b = img->gameObject->AddComponent<CustomButton>();
    b->targetGraphic = img;
    return b;
}

CustomButton* UiKit::CloseButton(GameObject* root, Vec2 windowSize) {
    // The inset keeps the button's outer edge 22 units inside the window: a side of 84 gives 22 +
    // 42 = 64, and a side of 120 gives 82. For smaller sides the minimums of 64 and 62 below take
    // over.
    const float side = InterfaceSize::ThumbUnits(84), inset = 22 + side / 2;
    return IconButton("close", root, "UI/close.png", side,
                      {windowSize.x / 2 - std::max(64.f, inset), windowSize.y / 2 - std::max(62.f, inset)});
}

engine::Text* UiKit::WindowFrame(GameObject* root, Vec2 size, int titleSize) {
    Panel("frame", root, size);
    // The title's box leaves 120 units free at each side, clear of an 84 unit close button, which
    // reaches 106 units in from the right edge.
    auto* title = Label("title", root, "", titleSize, {size.x - 240, 86}, {0, size.y / 2 - 70},
                        engine::TextAnchor::MiddleCenter, gold);
    title->shadow = true;
    // With no address nothing is loaded, so the image is a plain strip tinted by its colour. Its
    // centre lies 124 units below the top edge, just under the title's box, which ends at 70 + 43
    // = 113.
    Picture("rule", root, "", {size.x - 140, 3}, {0, size.y / 2 - 124})->color = {1, 0.83f, 0.38f, 0.35f};
    return title;
}

engine::Text* UiKit::ActionButton(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos,
                                  const std::string& address, std::function<void()> press, int fontSize) {
    // The caption starts empty; the caller writes it through the returned text.
    CustomButton* b = Button(name, parent, "", size, pos, address);
    b->onClick.AddListener(std::move(press));
    // Relies on Button naming its caption "Text"; the two names must change together.
    GameObject* caption = b->gameObject->Find("Text");
    // Taken from the size asked for, not the one Button may have widened: 300 by 80 gives a
    // caption box of 260 by 66.
    engine::RectTransform::Of(caption)->sizeDelta = {size.x - 40, size.y - 14};
    auto* text = caption->GetComponent<engine::Text>();
    text->fontSize = fontSize;
    return text;
}

Vec2 UiKit::WorldToLocal(const GameObject* layer, engine::Vec3 world) {
    const engine::Camera* cam = engine::Camera::main();
    // Without a main camera the world x and y are used as canvas coordinates unchanged. In the
    // same way, a layer that is null or has no rectangle gets the canvas point back unconverted.
    const Vec2 canvas = cam ? engine::Canvas::ScreenToCanvas(cam->WorldToScreenPoint(world)) : Vec2{world.x, world.y};
    const engine::RectTransform* rect = layer ? engine::RectTransform::Of(layer) : nullptr;
    return rect ? rect->CanvasToLocal(canvas) : canvas;
}

// Runs the conversion the other way, from the widget's centre on the canvas through the screen to
// the world. A null widget, or one without a rectangle, counts as the canvas point (0, 0).
engine::Vec3 UiKit::WorldPointOf(const GameObject* widget) {
    const engine::RectTransform* rect = widget ? engine::RectTransform::Of(widget) : nullptr;
    const Vec2 canvas = rect ? rect->CanvasRect().center() : Vec2{};
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return {canvas.x, canvas.y, 0};
    engine::Vec3 world = cam->ScreenToWorldPoint(engine::Canvas::CanvasToScreen(canvas));
    // The camera's depth is dropped, so the point lies on the plane z = 0.
    world.z = 0;
    return world;
}

// An index past the end clears the field rather than leaving its earlier text standing; a null
// field is ignored.
void UiKit::SetText(engine::Text* field, const std::vector<std::string>& list, size_t i) {
    if (field) field->text = i < list.size() ? list[i] : std::string();
}

void UiKit::FitOneLine(engine::Text* field, int largest, int smallest, float margin) {
    const engine::RectTransform* box = field ? engine::RectTransform::Of(field->gameObject) : nullptr;
    if (!box) return;
    const float room = box->sizeDelta.x - 2 * margin;
    const bool wrap = field->wrap;
    field->wrap = false;  // measured on one line
    // Starts from the largest size, not the current one, so a shorter text set later can grow
    // again. A box 200 wide with a margin of 10 leaves room for 180, and the size drops by one
    // until the text is no wider. At the smallest size the loop stops even if the text is still
    // too wide.
    field->fontSize = largest;
    while (field->fontSize > smallest && field->PreferredSize().x > room) --field->fontSize;
    field->wrap = wrap;
}
