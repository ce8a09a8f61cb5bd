#include "ui/Tutorials.h"

#include "core/GameManager.h"
#include "core/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Routines.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/HeroInfoBoard.h"
#include "ui/InterfaceSize.h"
#include "ui/UiKit.h"

#include <algorithm>
#include <cmath>

void Tutorials::Init(int id, engine::Vec3 worldPos, std::optional<engine::Vec3> clear) {
    tutorialId = id;
    wPos = worldPos;
    keepClear = clear;
    DrawText();
    // Hidden until placed, so the bubble never shows for a frame where it does not belong.
    if (chatRect) chatRect->gameObject->SetActive(false);
    if (arrowRect) arrowRect->gameObject->SetActive(false);
    StartCoroutine(WaitInit());
}

namespace {
// The text at `idx` of one of the current language's lists (empty when it has none there).
std::string TextAt(std::vector<std::string> Language::*list, int idx) {
    // The list is chosen by member pointer, so one bounds check serves both the close caption and
    // the hint texts.
    GameManager* gm = GameManager::instance();
    if (!gm || idx < 0) return "";
    const auto& texts = gm->languages.GetLanguageText().*list;
    return static_cast<size_t>(idx) < texts.size() ? texts[static_cast<size_t>(idx)] : "";
}
} // namespace

void Tutorials::DrawText() {
    if (closeTt) closeTt->text = TextAt(&Language::tutorial, 0);
    if (content) content->text = TextAt(&Language::tutorials, tutorialId);
    FitText();
}

// The bubble grows by what its text needs beyond the template's room, the text staying above the button.
void Tutorials::FitText() {
    auto* text = content ? engine::RectTransform::Of(content->gameObject) : nullptr;
    if (!text || !chatRect) return;
    if (_contentHeight == 0) _contentHeight = text->sizeDelta.y;
    const float grow = std::max(_contentHeight, content->PreferredSize().y + 8) - text->sizeDelta.y;
    text->sizeDelta.y += grow;
    chatRect->sizeDelta.y += grow;
    content->gameObject->transform.localPosition.y += grow / 2;
    if (closeTt && closeTt->gameObject->parent()) closeTt->gameObject->parent()->transform.localPosition.y -= grow / 2;
}

float Tutorials::Scale() const {
    const engine::Vec2 size = chatRect ? chatRect->size() : engine::Vec2{};
    const float wanted = InterfaceSize::WindowScale(size.x, size.y);
    // No larger than fits, with the arrow's gap, on the roomier side of its point (at normal size it always
    // does).
    const engine::Vec2 p = LocalPoint(), window = WindowSize();
    const float room = std::max(window.y / 2 - p.y, p.y + window.y / 2);
    return std::max(0.5f, std::min(wanted, room / (size.y + chatGap)));
}

engine::Vec2 Tutorials::ChatSize() const {
    const float scale = Scale();
    const engine::Vec2 size = chatRect->size();
    return {size.x * scale, size.y * scale};
}

engine::Routine Tutorials::WaitInit() {
    co_await engine::Wait(placeDelay);
    // The world point is converted to local space here and not in Init, so the placement uses the
    // view as it is after the delay.
    SetChatPosition();
    SetArrowPosition();
}

engine::Vec2 Tutorials::LocalPoint() const {
    return UiKit::WorldToLocal(gameObject->parent(), wPos);
}

engine::Vec2 Tutorials::WindowSize() const {
    const engine::RectTransform* own = engine::RectTransform::Of(gameObject);
    return own ? own->size() : engine::Vec2{};
}

void Tutorials::SetChatPosition() {
    if (!chatRect) return;
    chatRect->gameObject->SetActive(true);
    const float scale = Scale(), gap = chatGap * scale;
    chatRect->gameObject->transform.localScale = {scale, scale, 1};
    const engine::Vec2 p = LocalPoint(), window = WindowSize(), chat = ChatSize();
    const float reach = std::max(0.0f, window.x / 2 - chat.x / 2);
    float x = std::clamp(p.x, -reach, reach);
    const float y = ClearOfDock(x, p.y > window.y / 2 - (chat.y + gap) ? p.y - (chat.y / 2 + gap) : p.y + (chat.y / 2 + gap));
    if (keepClear) x = ClearOf(UiKit::WorldToLocal(gameObject->parent(), *keepClear), x, y, reach);
    chatRect->gameObject->transform.localPosition = {x, y, 0};
}

// The bubble's x moved aside, right or else left, so it leaves `clear` uncovered while still standing over
// the point it is about (its arrow must meet it); `x` where no such place is.
float Tutorials::ClearOf(engine::Vec2 clear, float x, float y, float reach) const {
    const engine::Vec2 p = LocalPoint(), chat = ChatSize();
    const float halfW = chat.x / 2, halfH = chat.y / 2;
    if (std::abs(clear.x - x) >= halfW + clearMargin || std::abs(clear.y - y) >= halfH + clearMargin) return x;
    for (const float side : {1.0f, -1.0f}) {
        const float moved = clear.x + side * (halfW + clearMargin);
        if (std::abs(moved) <= reach && std::abs(p.x - moved) <= halfW) return moved;
    }
    return x;
}

namespace {
// The buttons docked on the hero board's top edge that are on screen, as canvas rectangles.
std::vector<engine::Rect> DockedButtons() {
    std::vector<engine::Rect> out;
    const HeroInfoBoard* board = engine::Scene::Current().FindObjectOfType<HeroInfoBoard>(false);
    if (!board) return out;
    std::vector<const engine::GameObject*> buttons{board->gameObject->Find(HeroInfoBoard::soulsPath)};
    if (board->foldBt) buttons.push_back(board->foldBt->gameObject);
    for (const engine::RectTransform* b : board->groupOfBts)
        buttons.push_back(b->gameObject);
    for (const engine::GameObject* b : buttons)
        if (b && b->activeInHierarchy()) out.push_back(engine::RectTransform::Of(b)->CanvasRect());
    return out;
}
} // namespace

// The bubble's y moved further off the point, past every docked button it would cover at (x, y) (a bubble
// above the point rises over them, one below it goes under them); `y` where that would leave the window.
float Tutorials::ClearOfDock(float x, float y) const {
    const engine::RectTransform* layer = engine::RectTransform::Of(gameObject->parent());
    if (!layer) return y;
    const engine::Vec2 chat = ChatSize(), window = WindowSize();
    const bool above = y > LocalPoint().y;
    float moved = y;
    for (const engine::Rect& canvas : DockedButtons()) {
        const engine::Vec2 a = layer->CanvasToLocal({canvas.x, canvas.y});
        const engine::Vec2 b = layer->CanvasToLocal({canvas.xMax(), canvas.yMax()});
        const engine::Rect button{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        const engine::Rect bubble{x - chat.x / 2, moved - chat.y / 2, chat.x, chat.y};
        const engine::Rect meet = bubble.Intersect(button);
        if (meet.w <= 0 || meet.h <= 0) continue;
        moved = above ? button.yMax() + dockMargin + chat.y / 2 : button.y - dockMargin - chat.y / 2;
    }
    return std::abs(moved) + chat.y / 2 <= window.y / 2 ? moved : y;
}

void Tutorials::SetArrowPosition() {
    if (!arrowRect || !chatRect) return;
    arrowRect->gameObject->SetActive(true);
    const float scale = Scale();
    arrowRect->gameObject->transform.localScale = {scale, scale, 1};
    const engine::Vec2 p = LocalPoint(), window = WindowSize(),
                       arrow = {arrowRect->size().x * scale, arrowRect->size().y * scale};
    const float d = p.y - chatRect->gameObject->transform.localPosition.y;
    arrowRect->gameObject->transform.rotation = d >= 0 ? 90.0f : -90.0f;
    const float reach = std::max(0.0f, window.x / 2 - arrow.x / 2);
    const float x = std::clamp(p.x, -reach, reach);
    const float y = d >= 0 ? p.y - (arrow.y / 2 + arrowGap) : p.y + (arrow.y / 2 + arrowGap);
    arrowRect->gameObject->transform.localPosition = {x, y, 0};
}

void Tutorials::Close() {
    if (chatRect) chatRect->gameObject->SetActive(false);
    if (arrowRect) arrowRect->gameObject->SetActive(false);
    if (putAway) putAway(gameObject);
}
