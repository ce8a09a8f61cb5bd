/*
 * Plays the ad platform inside the game. A load waits for a configured delay, then gives its
 * listener either an error or a CardVideo. Showing that video takes an AdCard from the window pool
 * and turns the card's callbacks into listener events. The video only borrows the card, and lets
 * go of it on close or disposal. The adMode setting is read twice: "silent" when the load is
 * requested, "fail" after the delay.
 */
#include "online/AdStandIn.h"

#include "core/DeploymentSettings.h"
#include "engine/GameObject.h"
#include "engine/MainQueue.h"
#include "online/AdCard.h"
#include "ui/UIManager.h"

#include <algorithm>

// A loaded stand-in video: showing it opens the card, whose countdown and buttons become the video's
// events for the listeners attached.
class AdStandIn::CardVideo : public AdPlatform::Video, public std::enable_shared_from_this<CardVideo> {
  public:
    CardVideo(int show, float seconds) : _show(show), _seconds(seconds) {}

    void SetRewardAdInteractionListener(std::shared_ptr<InteractionListener> listener) override {
        _listener = std::move(listener);
    }
    void SetRewardAgainAdInteractionListener(std::shared_ptr<InteractionListener> listener) override {
        _again = std::move(listener);
    }
    void SetRewardPlayAgainController(std::shared_ptr<PlayAgainController> controller) override {
        _controller = std::move(controller);
    }

    void ShowRewardVideoAd() override {
        UIManager* ui = UIManager::Current();
        // A second show while the card is open does nothing. After a close _card is null again, so
        // the same video can be shown once more unless it was disposed of.
        if (_disposed || _card || !ui) return;
        engine::GameObject* obj = ui->TakeWindow(ui->adCardPool, ui->adCardPfb);
        _card = obj ? obj->GetComponent<AdCard>() : nullptr;
        if (!_card) return;
        // The card may outlive this video (pooled): it reaches it only while the video is alive.
        std::weak_ptr<CardVideo> self = weak_from_this();
        _card->onComplete = [self] {
            if (auto v = self.lock(); v && v->_listener) v->_listener->OnVideoComplete();
        };
        _card->onClose = [self](bool rewarded) {
            if (auto v = self.lock()) v->Closed(rewarded);
        };
        _card->Init(_show, _seconds);
        ui->UpdatePopUpwindowChildren();
        if (_listener) _listener->OnAdShow();
    }

    void Dispose() override {
        _disposed = true;
        if (_card) {
            // Cleared before Recover so that the card can no longer report to this video;
            // disposing sends no skip or close event.
            _card->onClose = nullptr;
            _card->onComplete = nullptr;
            _card->Recover();
            _card = nullptr;
        }
        _listener.reset();
        _again.reset();
        _controller.reset();
    }

  private:
    void Closed(bool rewarded) {
        // Let go first, as the card is already back in its pool: a Dispose called from the
        // listener must not recover a card that may be in use again. The reward or skip is
        // reported before the close.
        _card = nullptr;
        // Held here: the close may dispose of this video and drop the listener.
        std::shared_ptr<InteractionListener> listener = _listener;
        if (!listener) return;
        if (rewarded)
            listener->OnRewardArrived(true, 0, {});
        else
            listener->OnSkippedVideo();
        listener->OnAdClose();
    }

    int _show;
    float _seconds;
    bool _disposed = false;
    AdCard* _card = nullptr;
    std::shared_ptr<InteractionListener> _listener, _again;
    std::shared_ptr<PlayAgainController> _controller;
};

void AdStandIn::Init(const Config& config) {
    _config = config;
}

void AdStandIn::Start(StartCallback callback) {
    // Ready at once; the answer comes on a later frame, as a network's would.
    engine::MainQueue::Post([callback] {
        if (callback) callback(true, "ready");
    });
}

void AdStandIn::LoadRewardVideoAd(const Slot& /*slot*/, std::shared_ptr<LoadListener> listener) {
    if (!listener) return;
    // In silent mode no Answer is started, so the listener stays in this list and hears nothing.
    _pending.push_back(listener);
    if (DeploymentSettings::String("adMode", "video") == "silent") return;
    const float delay = static_cast<float>(std::max(0.0, DeploymentSettings::Number("adLoadSeconds", 0.5)));
    StartCoroutine(Answer(std::move(listener), delay));
}

engine::Routine AdStandIn::Answer(std::shared_ptr<LoadListener> listener, float delay) {
    co_await engine::WaitRealtime(delay);
    std::erase(_pending, listener);
    if (DeploymentSettings::String("adMode", "video") == "fail") {
        listener->OnError(DeploymentSettings::Int("adFailCode", 5),
                          DeploymentSettings::String("adFailMessage", "no video available"));
        co_return;
    }
    const float seconds = static_cast<float>(std::max(0.0, DeploymentSettings::Number("adVideoSeconds", 5)));
    // The counter moves on only for a successful load, so each new video shows the next picture
    // and a failed one skips none.
    auto video = std::make_shared<CardVideo>(_shown++, seconds);
    listener->OnRewardVideoAdLoad(video);
    listener->OnRewardVideoCached(video);
}
