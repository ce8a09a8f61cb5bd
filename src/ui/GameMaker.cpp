/*
 * Shows the credits and lets them glide down by themselves. Init puts the list at the top and
 * fills in the texts, then Update moves it a little each frame towards position 0, the bottom,
 * until Animating reports it settled.
 */
#include "ui/GameMaker.h"

#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/Clock.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Smoothing.h"
#include "engine/ui/Text.h"
#include "ui/WindowStack.h"
#include "ui/UiKit.h"

#include <cmath>

void GameMaker::Init() {
    // Speed left over from an earlier opening would otherwise carry into this one.
    yVelocity = 0;
    if (scroll) scroll->SetVerticalNormalizedPosition(1);
    DrawText();
}

void GameMaker::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& list = gm->languages.GetLanguageText().gameMaker;
    UiKit::SetText(programmer, list, 0);
    UiKit::SetText(artist, list, 1);
    UiKit::SetText(testPlayer, list, 2);
    UiKit::SetText(music, list, 3);
    UiKit::SetText(thank, list, 4);
    UiKit::SetText(closeDes, list, 5);
    // The names under each heading are content of the language document, after the headings.
    UiKit::SetText(programmerCnt, list, 6);
    UiKit::SetText(artistCnt, list, 7);
    UiKit::SetText(testPlayerCnt, list, 8);
    UiKit::SetText(musciCnt, list, 9);
    UiKit::SetText(thankCnt, list, 10);
}

void GameMaker::Update() {
    if (!scroll) return;
    const float now = scroll->verticalNormalizedPosition();
    // The position is read fresh each frame while yVelocity carries the speed between frames, so
    // both are needed for an even glide.
    const float next =
        engine::Smoothing::SmoothDamp(now, 0, yVelocity, smoothTime, engine::Clock::DeltaTime());
    if (next != now) scroll->SetVerticalNormalizedPosition(next);
}

bool GameMaker::Animating() const {
    return scroll && std::abs(scroll->verticalNormalizedPosition()) > settled;
}

void GameMaker::Close() {
    WindowStack* ui = Windows();
    if (!ui) return;
    ui->gameMakerPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
