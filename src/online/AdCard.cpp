/*
 * Runs one showing of a pooled card. Init fills the widgets, locks the button and starts
 * Countdown, which sets _finished, unlocks the button and calls onComplete when time is up.
 * Determine and Close both end in Leave, which returns the card to its pool and then reports
 * through onClose. Leave clears both callbacks, so they have to be set again for each showing,
 * before Init.
 */
#include "online/AdCard.h"

#include "core/GameManager.h"
#include "core/IconPath.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/RewardVideoAdExample.h"
#include "ui/CustomButton.h"
#include "ui/UIManager.h"

#include <cmath>

namespace {
const engine::Material kWaiting{true};

void Ready(AdCard& card, bool ready) {
    if (card.bt) card.bt->interactable = ready;
    if (card.btImage) card.btImage->material = ready ? nullptr : &kWaiting;
}
} // namespace

void AdCard::Init(int show, float seconds) {
    _finished = false;
    GameManager* gm = GameManager::instance();
    const int heroes = gm ? static_cast<int>(gm->configManager.heroInfos.size()) : 0;
    const int books = gm ? static_cast<int>(gm->configManager.bookInfos.size()) : 0;
    const int total = heroes + books;
    // The second remainder brings a negative show into range. With 5 heroes and 3 books, 6 picks
    // book 1, and -1 becomes 7, book 2.
    const int pick = total > 0 ? ((show % total) + total) % total : 0;
    const bool hero = pick < heroes;
    const int id = hero ? pick : pick - heroes;
    if (header) header->text = RewardVideoAdExample::Text(2);
    if (picture) picture->Load(IconPath::Address(hero ? IconPath::player : IconPath::book, id));
    if (itemName && gm) itemName->text = hero ? gm->languages.GetHeroName(id) : gm->languages.GetBookName(id);
    if (tagline) tagline->text = RewardVideoAdExample::Text(hero ? 5 : 6);
    if (progress) progress->fillAmount = 0;
    Ready(*this, false);
    StopAllCoroutines();
    StartCoroutine(Countdown(seconds));
}

engine::Routine AdCard::Countdown(float seconds) {
    // On the real-time clock (a video plays on whatever the game's speed), in whole microseconds; whole
    // seconds on the caption, the bar filling every frame.
    const int64_t length = static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
    const int64_t end = engine::Clock::UnscaledTimeUs() + length;
    for (int64_t left = length; left > 0; left = end - engine::Clock::UnscaledTimeUs()) {
        // Rounds up, so the caption doesn't reach 0 while time is left: 4000001 microseconds show
        // 5, 4000000 show 4.
        ShowRemaining(static_cast<int>((left + 999999) / 1000000));
        if (progress) progress->fillAmount = 1 - static_cast<float>(left) / static_cast<float>(length);
        co_await engine::NextFrame();
    }
    _finished = true;
    if (progress) progress->fillAmount = 1;
    if (btText) btText->text = RewardVideoAdExample::Text(4);
    Ready(*this, true);
    if (onComplete) onComplete();
}

void AdCard::ShowRemaining(int seconds) {
    if (btText) btText->text = LanguageManager::FillNumber(RewardVideoAdExample::Text(3), seconds);
}

void AdCard::Determine() {
    if (_finished) Leave(true);
}

void AdCard::Close() {
    Leave(_finished);
}

void AdCard::Leave(bool rewarded) {
    // Moved out and called last, once the card is back in its pool, so the callback may open a
    // card again or dispose of the video.
    const auto close = std::move(onClose);
    onClose = nullptr;
    onComplete = nullptr;
    Recover();
    if (close) close(rewarded);
}

void AdCard::Recover() {
    StopAllCoroutines();
    UIManager* ui = UIManager::Current();
    // Once only: a card already back in its pool has left the window layer.
    if (!ui || gameObject->parent() != ui->popUpwindowParent) return;
    ui->adCardPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
