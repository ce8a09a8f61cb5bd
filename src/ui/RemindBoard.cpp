#include "ui/RemindBoard.h"

#include "core/GameParts.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Smoothing.h"
#include "engine/ui/Text.h"
#include "ui/InterfaceSize.h"
#include "ui/NumberBoard.h"
#include "ui/WindowStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

void RemindBoard::Init() {
    // It rises into a band at the top of the screen, clear of the board's cells and of any window it may
    // speak about (windows stand in the middle); it ends `top` units below the top edge. It is drawn at the
    // interface's size.
    engine::RectTransform* own = engine::RectTransform::Of(gameObject);
    const WindowStack* ui = Windows();
    const engine::RectTransform* whole = ui ? engine::RectTransform::Of(ui->gameObject) : nullptr;
    float scale = InterfaceSize::WindowScale(width, minTextHeight + 6);
    if (own && whole) {
        own->sizeDelta.x = width;
        const Placement at = Place(scale, TextWidth(), whole->width(), NumberBoard::Reach(),
                                   InterfaceSize::TopBandRightClear(top + (minTextHeight + 6) * scale));
        own->sizeDelta.x = at.width;
        gameObject->transform.localPosition.x = at.x;
        scale = at.scale;
    }
    gameObject->transform.localScale = {scale, scale, 1};
    FitText(own);
    if (own && whole) {
        const float height = own->height() * scale;
        float below = std::min(whole->height() / 2 - top, ClearOfTitle(*whole, whole->height() / 2 - top - height));
        const float halfWidth = own->width() * scale / 2, x = gameObject->transform.localPosition.x;
        below = ClearOfButtons(*whole, below, height, x - halfWidth, x + halfWidth);
        gameObject->transform.localPosition.y = below - height / 2 - 60;
    }
    targetY = gameObject->transform.localPosition.y + 60;
    yVelocity = 0;
    StartCoroutine(Life());
}

namespace {
// A widget's extent in `whole`'s units.
struct Span {
    float left, right, bottom, top;
};
Span SpanIn(const engine::RectTransform& whole, const engine::RectTransform& rect) {
    const engine::Rect on = rect.CanvasRect();
    const engine::Vec2 a = whole.CanvasToLocal({on.x, on.y}), b = whole.CanvasToLocal({on.xMax(), on.yMax()});
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}
} // namespace

const engine::GameObject* RemindBoard::TopWindow() const {
    const WindowStack* ui = Windows();
    const engine::GameObject* layer = ui ? ui->popUpwindowParent : nullptr;
    if (!layer) return nullptr;
    // The last one shown.
    const engine::GameObject* window = nullptr;
    for (const engine::GameObject* child : layer->children())
        if (child->activeSelf()) window = child;
    return window;
}

float RemindBoard::ClearOfButtons(const engine::RectTransform& whole, float topEdge, float height, float left,
                                  float right) const {
    // Only the menu leaves bands free of its buttons (above its row, below it); a window filling the
    // screen has none, there the reminder keeps to the top.
    const engine::GameObject* window = TopWindow();
    if (!window || !window->Find("logo")) return topEdge;
    std::vector<engine::Selectable*> controls;
    window->GetComponentsInChildren<engine::Selectable>(controls);
    std::vector<Span> inColumn;  // the controls across the board's width
    for (const engine::Selectable* control : controls)
        if (const engine::RectTransform* rect = engine::RectTransform::Of(control->gameObject)) {
            const Span span = SpanIn(whole, *rect);
            if (span.left < right && span.right > left) inColumn.push_back(span);
        }
    const auto highestCovered = [&](float at) {
        float highest = -1e6f;
        for (const Span& span : inColumn)
            if (span.bottom < at && span.top > at - height) highest = std::max(highest, span.top);
        return highest;
    };
    if (highestCovered(topEdge) <= -1e6f) return topEdge;
    // Else at the screen's bottom edge, below the row of buttons.
    const float low = -whole.height() / 2 + top + height;
    if (highestCovered(low) <= -1e6f) return low;
    // Where nothing is free, over the lower part of the logo, just above the buttons.
    return std::min(whole.height() / 2 - top, highestCovered(topEdge) + gap + height);
}

float RemindBoard::ClearOfTitle(const engine::RectTransform& whole, float bottom) {
    const engine::GameObject* window = TopWindow();
    if (!window) return bottom + 1e6f;
    // Its title bar's lowest edge (the rule under a title, or the menu's logo), in the interface's units.
    float lowest = bottom + 1e6f, highest = bottom - 1e6f;
    for (const engine::GameObject* part : window->children()) {
        if (!part->activeSelf() || (part->name != "title" && part->name != "rule" && part->name != "logo")) continue;
        const engine::RectTransform* rect = engine::RectTransform::Of(part);
        if (!rect) continue;
        const Span span = SpanIn(whole, *rect);
        lowest = std::min(lowest, span.bottom);
        highest = std::max(highest, span.top);
    }
    // A title bar that stands wholly below the band leaves it be.
    return highest < bottom ? bottom + 1e6f : lowest - gap;
}

float RemindBoard::TextWidth() {
    auto* text = gameObject->GetComponentInChildren<engine::Text>(true);
    auto* textRect = text ? engine::RectTransform::Of(text->gameObject) : nullptr;
    if (!textRect) return width;
    textRect->sizeDelta.x = width - textMargin;
    return text->PreferredSize().x;
}

RemindBoard::Placement RemindBoard::Place(float scale, float textWidth, float bandWidth, float leftClear,
                                          float rightClear) {
    const float right = bandWidth / 2 - std::max(NumberBoard::margin, rightClear);  // its right edge at the most
    const float left = -bandWidth / 2 + leftClear + gap;                              // its left edge at the least
    const float room = right - left;
    if (room <= 0) return {0, width, scale};
    float w = width, s = scale;
    if (w * s > room) {
        w = std::min(width, textWidth + textMargin + 8);  // a little room, so that rounding never wraps it
        s = std::min(scale, std::max(std::min(scale, 1.0f), room / w));
        w = std::min(w, room / s);
    }
    const float x = std::clamp(0.0f, left + w * s / 2, right - w * s / 2);
    return {x, w, s};
}

// The board grows to hold its whole text, wrapped at its width (a long reminder in any language).
void RemindBoard::FitText(engine::RectTransform* own) {
    auto* text = gameObject->GetComponentInChildren<engine::Text>(true);
    auto* textRect = text ? engine::RectTransform::Of(text->gameObject) : nullptr;
    if (!own || !textRect) return;
    textRect->sizeDelta.x = own->sizeDelta.x - textMargin;
    const float height = std::max(minTextHeight, text->PreferredSize().y + 8);
    textRect->sizeDelta.y = height;
    own->sizeDelta.y = height + 6;
}

engine::Routine RemindBoard::Life() {
    co_await engine::Wait(5);
    if (WindowStack* ui = Windows()) ui->remindBoardPool.Put(gameObject);
}

void RemindBoard::Update() {
    float& y = gameObject->transform.localPosition.y;
    y = engine::Smoothing::SmoothDamp(y, targetY, yVelocity, smoothTime, engine::Clock::DeltaTime());
}

bool RemindBoard::Animating() const {
    return std::abs(targetY - gameObject->transform.localPosition.y) > 0.01f;
}
