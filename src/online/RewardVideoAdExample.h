#pragma once

#include "engine/Component.h"
#include "online/AdPlatform.h"

#include <functional>
#include <memory>
#include <string>

// The rewarded-video wrapper, made once the advertising platform has started. A requester sets
// onAdComplete and calls LoadReward; the video shows as soon as it has loaded, and onAdComplete runs when
// the platform reports a valid reward. A video that ends without one grants nothing.
class RewardVideoAdExample : public engine::Component {
  public:
    // Receives the load results.
    class RewardVideoAdListener : public AdPlatform::LoadListener {
      public:
        explicit RewardVideoAdListener(RewardVideoAdExample* owner) : example(owner) {}
        void OnError(int code, const std::string& message) override;
        void OnRewardVideoAdLoad(std::shared_ptr<AdPlatform::Video> video) override;
        void OnRewardVideoCached() override;
        void OnRewardVideoCached(std::shared_ptr<AdPlatform::Video> video) override;
        RewardVideoAdExample* example;
    };
    // Receives the events of the shown video.
    class RewardAdInteractionListener : public AdPlatform::InteractionListener {
      public:
        explicit RewardAdInteractionListener(RewardVideoAdExample* owner) : example(owner) {}
        void OnAdClose() override;
        void OnRewardArrived(bool isRewardValid, int rewardType,
                             const std::map<std::string, std::string>& extraInfo) override;
        RewardVideoAdExample* example;
    };
    // Receives the events of a play-again extra video.
    class RewardAgainAdInteractionListener : public AdPlatform::InteractionListener {
      public:
        explicit RewardAgainAdInteractionListener(RewardVideoAdExample* owner) : example(owner) {}
        void OnRewardArrived(bool isRewardValid, int rewardType,
                             const std::map<std::string, std::string>& extraInfo) override;
        RewardVideoAdExample* example;
    };
    // Never answers, so no extra video is offered.
    class RewardAdPlayAgainController : public AdPlatform::PlayAgainController {
      public:
        void GetPlayAgainCondition(int nextPlayAgainCount, std::function<void(bool)> callback) override;
    };

    // The platform the videos come from (set when the wrapper is made).
    AdPlatform* platform = nullptr;
    // The loaded video, or none.
    std::shared_ptr<AdPlatform::Video> rewardAd;
    // The reward of the latest request: set by the requester just before LoadReward.
    std::function<void()> onAdComplete;
    // From the start of a load until the platform answers it.
    bool loadLock = false;

    void Init(AdPlatform* adPlatform = nullptr);
    // Loads and then shows a video (the one entry point of requesters).
    void LoadReward();
    // Shows the loaded video, or loads one when none is held.
    void ShowReward();

    // The ad slot asked for at every load, from the deployment settings.
    static AdPlatform::Slot BuildSlot();
    // Text `idx` of the rewardVideoAd list in the player's language (0 the platform started, 1 a load is
    // already running, then the stand-in's card).
    static std::string Text(int idx);
    // The load-failure reminder: "code:5,msg:x".
    static std::string FailureText(int code, const std::string& message);

  private:
    void Release();
};
