#include "ui/RemindBoard.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Smoothing.h"
#include "ui/UIManager.h"

#include <cmath>

void RemindBoard::Init() {
    targetY = gameObject->transform.localPosition.y + 60;
    yVelocity = 0;
    StartCoroutine(Life());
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
