/*
 * Runs one rewarded video at a time through load, show and release. LoadReward takes loadLock,
 * drops the old video and asks the platform for a new one; the load listener stores the answer,
 * frees the lock and calls ShowReward, which attaches the listeners of the shown video. A valid
 * reward runs onAdComplete, and closing the video releases it.
 */
#include "online/RewardVideoAdExample.h"

#include "core/DeploymentSettings.h"
#include "core/GameManager.h"
#include "ui/UIManager.h"

namespace {
void Remind(const std::string& text) {
    if (UIManager* ui = UIManager::Current()) ui->CreateRemindBoard(text);
}
} // namespace

void RewardVideoAdExample::Init(AdPlatform* adPlatform) {
    platform = adPlatform;
}

// A request made during a load gets a reminder and changes nothing. Without a platform it ends
// silently before the lock is taken, since no answer would come to free it.
void RewardVideoAdExample::LoadReward() {
    if (loadLock) {
        Remind(Text(1));
        return;
    }
    if (!platform) return;
    // Taken before the platform is asked, so that an answer arriving inside the call below frees
    // the lock and is not overwritten by it.
    loadLock = true;
    Release();
    platform->LoadRewardVideoAd(BuildSlot(), std::make_shared<RewardVideoAdListener>(this));
}

void RewardVideoAdExample::ShowReward() {
    if (!rewardAd) {
        LoadReward();
        return;
    }
    // The listeners go on before the show call, so the events of the video find them in place.
    rewardAd->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(this));
    rewardAd->SetRewardAgainAdInteractionListener(std::make_shared<RewardAgainAdInteractionListener>(this));
    rewardAd->SetRewardPlayAgainController(std::make_shared<RewardAdPlayAgainController>());
    rewardAd->ShowRewardVideoAd();
}

void RewardVideoAdExample::Release() {
    if (!rewardAd) return;
    // Cleared first: disposing may report the close, which releases again.
    std::shared_ptr<AdPlatform::Video> video = std::move(rewardAd);
    rewardAd.reset();
    video->Dispose();
}

AdPlatform::Slot RewardVideoAdExample::BuildSlot() {
    AdPlatform::Slot slot;
    slot.codeId = DeploymentSettings::String("adRewardSlotId");
    slot.userId = "user123";
    slot.horizontal = true;
    slot.mediaExtra = "media_extra";
    // The keys come from the settings too; if both key settings held the same string, the second
    // value would replace the first.
    slot.mediationExtras[DeploymentSettings::String("adMediationExtraKey")] =
        DeploymentSettings::String("adMediationExtraValue");
    slot.mediationExtras[DeploymentSettings::String("adNetworkExtraKey")] =
        DeploymentSettings::String("adNetworkExtraValue");
    slot.scenarioId = "reward-m-scenarioId";
    slot.bidNotify = true;
    slot.useSurfaceView = false;
    return slot;
}

std::string RewardVideoAdExample::Text(int idx) {
    GameManager* gm = GameManager::instance();
    if (!gm) return {};
    const auto& list = gm->languages.GetLanguageText().rewardVideoAd;
    return idx >= 0 && static_cast<size_t>(idx) < list.size() ? list[static_cast<size_t>(idx)]
                                                              : std::string();
}

std::string RewardVideoAdExample::FailureText(int code, const std::string& message) {
    return "code:" + std::to_string(code) + ",msg:" + message;
}

void RewardVideoAdExample::RewardVideoAdListener::OnError(int code, const std::string& message) {
    example->loadLock = false;
    Remind(FailureText(code, message));
}

void RewardVideoAdExample::RewardVideoAdListener::OnRewardVideoAdLoad(
    std::shared_ptr<AdPlatform::Video> video) {
    example->rewardAd = std::move(video);
    example->loadLock = false;
    example->ShowReward();
}

void RewardVideoAdExample::RewardVideoAdListener::OnRewardVideoCached() {
    example->loadLock = false;
}

// Caching shows nothing, and the video passed here is not kept; the show starts from
// OnRewardVideoAdLoad.
void RewardVideoAdExample::RewardVideoAdListener::OnRewardVideoCached(std::shared_ptr<AdPlatform::Video>) {
    example->loadLock = false;
}

void RewardVideoAdExample::RewardAdInteractionListener::OnAdClose() {
    example->Release();
}

void RewardVideoAdExample::RewardAdInteractionListener::OnRewardArrived(
    bool isRewardValid, int, const std::map<std::string, std::string>&) {
    if (isRewardValid && example->onAdComplete) example->onAdComplete();
}

// Runs the same callback as the main video. It stays set after a reward, so a further valid reward
// runs it again.
void RewardVideoAdExample::RewardAgainAdInteractionListener::OnRewardArrived(
    bool isRewardValid, int, const std::map<std::string, std::string>&) {
    if (isRewardValid && example->onAdComplete) example->onAdComplete();
}

void RewardVideoAdExample::RewardAdPlayAgainController::GetPlayAgainCondition(int,
                                                                              std::function<void(bool)>) {}
