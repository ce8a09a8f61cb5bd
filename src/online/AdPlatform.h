#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

// The rewarded-video advertising platform, told by its operations only: configure and start it, load a
// video for an ad slot, attach listeners to a loaded video, show it and dispose of it. Behind it sits an
// advertising network's client, or the game's own stand-in (AdStandIn). Every callback comes on the main
// thread.
class AdPlatform {
  public:
    // Who watches, as the mediation layer is told.
    struct UserInfo {
        int age = 18;
        std::string gender = "male";
        std::string channel, subChannel, userId, userValueGroup;
        std::map<std::string, std::string> customInfos;
    };
    // What the platform may use of the device.
    struct Privacy {
        bool canUsePhoneState = false;
        bool canUseLocation = false;
        double latitude = 0, longitude = 0;
        bool canUseOaid = false;
        bool limitPersonalAds = false;
        bool programmaticRecommend = false;
        bool forbiddenCaid = false;
    };
    struct Config {
        std::string appId, appName;
        bool useMediation = true;
        bool debug = false;
        UserInfo userInfo;
        Privacy privacy;
    };
    // Where and how a rewarded video is asked for.
    struct Slot {
        std::string codeId, userId, mediaExtra, scenarioId;
        bool horizontal = true;
        std::map<std::string, std::string> mediationExtras; // for the mediation layer and the ad network
        bool bidNotify = true;
        bool useSurfaceView = false;
    };

    // The events of a shown video.
    class InteractionListener {
      public:
        virtual ~InteractionListener() = default;
        virtual void OnAdShow() {}
        virtual void OnAdVideoBarClick() {}
        virtual void OnAdClose() {}
        virtual void OnVideoComplete() {}
        virtual void OnVideoError() {}
        virtual void OnRewardArrived(bool isRewardValid, int rewardType,
                                     const std::map<std::string, std::string>& extraInfo) = 0;
        virtual void OnSkippedVideo() {}
    };
    // Asked whether a play-again video may follow; answering is optional.
    class PlayAgainController {
      public:
        virtual ~PlayAgainController() = default;
        virtual void GetPlayAgainCondition(int nextPlayAgainCount, std::function<void(bool)> callback) = 0;
    };
    // A loaded video.
    class Video {
      public:
        virtual ~Video() = default;
        virtual void SetRewardAdInteractionListener(std::shared_ptr<InteractionListener> listener) = 0;
        virtual void SetRewardAgainAdInteractionListener(std::shared_ptr<InteractionListener> listener) = 0;
        virtual void SetRewardPlayAgainController(std::shared_ptr<PlayAgainController> controller) = 0;
        virtual void ShowRewardVideoAd() = 0;
        virtual void Dispose() = 0;
    };
    // The result of a load.
    class LoadListener {
      public:
        virtual ~LoadListener() = default;
        virtual void OnError(int code, const std::string& message) = 0;
        virtual void OnRewardVideoAdLoad(std::shared_ptr<Video> video) = 0;
        virtual void OnRewardVideoCached() = 0;
        virtual void OnRewardVideoCached(std::shared_ptr<Video> video) = 0;
    };

    using StartCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~AdPlatform() = default;
    virtual void Init(const Config& config) = 0;
    virtual void Start(StartCallback callback) = 0;
    // Asks for a rewarded video; the listener hears the result once (or never, if the network is silent).
    virtual void LoadRewardVideoAd(const Slot& slot, std::shared_ptr<LoadListener> listener) = 0;
};
