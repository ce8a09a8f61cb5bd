/*
 * Runs one showing of the counter. Init places the board beyond the left edge and starts Show,
 * which waits, sets the count going, then sends the board away and returns it to the pool. Show
 * only writes targetX; Update eases the board towards it, so slide and count run independently.
 */
#include "ui/NumberBoard.h"

#include "core/GameParts.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Smoothing.h"
#include "engine/ui/Text.h"
#include "ui/Tween.h"
#include "ui/InterfaceSize.h"
#include "ui/WindowStack.h"

#include <cmath>
#include <string>

Tween* NumberBoard::CounterTween() const { return currNum ? currNum->gameObject->GetComponent<Tween>() : nullptr; }

float NumberBoard::Reach() { return margin + width * InterfaceSize::WindowScale(width, height); }

void NumberBoard::Init(bool money, int32_t origin, int32_t target) {
    if (moneyIcon) moneyIcon->SetActive(money);
    if (goldIcon) goldIcon->SetActive(!money);
    originNum = origin;
    targetNum = target;
    if (Tween* tween = CounterTween()) {
        engine::Text* text = currNum;
        tween->tweenTime = 0;
        // Starting and ending at origin holds the count still until Show, after its first wait,
        // gives the tween the real target.
        tween->Init(static_cast<float>(origin), static_cast<float>(origin),
                    [text](float v) { text->text = std::to_string(engine::Mathf::CeilToInt(v)); }, [] {});
    }
    const engine::RectTransform* own = engine::RectTransform::Of(gameObject);
    const WindowStack* ui = Windows();
    const engine::RectTransform* whole = ui ? engine::RectTransform::Of(ui->gameObject) : nullptr;
    // Drawn at the interface's size.
    const float scale = own ? InterfaceSize::WindowScale(own->width(), own->height()) : 1;
    gameObject->transform.localScale = {scale, scale, 1};
    const float wb = own ? own->width() * scale : 0, hb = own ? own->height() * scale : 0;
    const float wc = whole ? whole->width() : 0, hc = whole ? whole->height() : 0;
    // It slides in from beyond the left edge to stand `margin` from the left and the top edges.
    gameObject->transform.localPosition = {-wb / 2 - wc / 2, hc / 2 - (hb / 2 + margin), 0};
    // With a scaled width of 380 in a parent 1920 wide, x starts at -1150 and the target is -760,
    // so the left edge stops at -950, 10 inside the parent's edge at -960.
    targetX = gameObject->transform.localPosition.x + wb + margin;
    xVelocity = 0;
    // Widened first, as the difference of two int32_t values can overflow. Going from 500 to 350
    // shows -150; no change shows +0.
    const int64_t diff = static_cast<int64_t>(target) - origin;
    if (addNum) addNum->text = diff >= 0 ? "+" + std::to_string(diff) : std::to_string(diff);
    if (currNum) currNum->text = std::to_string(origin);
    StartCoroutine(Show());
}

engine::Routine NumberBoard::Show() {
    co_await engine::Wait(1);
    if (Tween* tween = CounterTween()) tween->SetTargetValue(static_cast<float>(targetNum));
    co_await engine::Wait(3);
    const engine::RectTransform* own = engine::RectTransform::Of(gameObject);
    targetX = gameObject->transform.localPosition.x - (own ? own->width() : 0) - margin;
    co_await engine::Wait(1);
    if (WindowStack* ui = Windows()) ui->numberBoardPool.Put(gameObject);
}

void NumberBoard::Update() {
    // Held by reference, so the assignment below moves the board itself.
    float& x = gameObject->transform.localPosition.x;
    x = engine::Smoothing::SmoothDamp(x, targetX, xVelocity, smoothTime, engine::Clock::DeltaTime());
}

bool NumberBoard::Animating() const {
    return std::abs(targetX - gameObject->transform.localPosition.x) > 0.01f;
}
