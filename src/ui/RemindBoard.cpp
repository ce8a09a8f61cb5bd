#include "ui/RemindBoard.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Smoothing.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

void RemindBoard::Init() {
    // It rises into a band at the top of the screen, clear of the board's cells and of any window it may
    // speak about (windows stand in the middle); it ends 10 units below the top edge.
    engine::RectTransform* own = engine::RectTransform::Of(gameObject);
    FitText(own);
    const UIManager* ui = UIManager::Current();
    const engine::RectTransform* whole = ui ? engine::RectTransform::Of(ui->gameObject) : nullptr;
    if (own && whole) gameObject->transform.localPosition.y = whole->height() / 2 - own->height() / 2 - 10 - 60;
    targetY = gameObject->transform.localPosition.y + 60;
    yVelocity = 0;
    StartCoroutine(Life());
}

// The board grows to hold its whole text, wrapped at its width (a long reminder in any language).
void RemindBoard::FitText(engine::RectTransform* own) {
    auto* text = gameObject->GetComponentInChildren<engine::Text>(true);
    auto* textRect = text ? engine::RectTransform::Of(text->gameObject) : nullptr;
    if (!own || !textRect) return;
    const float height = std::max(minTextHeight, text->PreferredSize().y + 8);
    textRect->sizeDelta.y = height;
    own->sizeDelta.y = height + 6;
}

engine::Routine RemindBoard::Life() {
    co_await engine::Wait(5);
    if (UIManager* ui = UIManager::Current()) ui->remindBoardPool.Put(gameObject);
}

void RemindBoard::Update() {
    float& y = gameObject->transform.localPosition.y;
    y = engine::Smoothing::SmoothDamp(y, targetY, yVelocity, smoothTime, engine::Clock::DeltaTime());
}

bool RemindBoard::Animating() const {
    return std::abs(targetY - gameObject->transform.localPosition.y) > 0.01f;
}
