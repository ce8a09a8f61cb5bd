#include "online/RewardVideoAdExample.h"
#include "OnlineFixture.h"
#include "online/AdCard.h"
#include "online/AdStandIn.h"
#include "ui/CustomButton.h"
#include "engine/Log.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The game's screen with the ad stand-in started as at game start.
class RewardVideoAdTest : public OnlineTest {
  protected:
    // The base setup comes first because it provides the game object. The platform must be
    // assigned before PlatformInit starts it.
    void SetUp() override {
        OnlineTest::SetUp();
        platform = parts.game->gameObject->AddComponent<AdStandIn>();
        parts.game->adPlatform = platform;
        parts.game->PlatformInit();
    }
    // The wrapper, once the platform's start answer has come.
    RewardVideoAdExample* Started() {
        // The start answer needs one frame to arrive. Before that the wrapper is null.
        Frame();
        return parts.game->rewardVideoAd;
    }
    // A request as the places that offer a video make it.
    void Request(RewardVideoAdExample* ad) {
        // The callback is set before loading and only counts, so a reward paid twice would show as
        // 2.
        ad->onAdComplete = [this] { ++rewards; };
        ad->LoadReward();
    }
    static std::vector<AdCard*> Cards() { return engine::Scene::Current().FindObjectsOfType<AdCard>(); }

    AdStandIn* platform = nullptr;
    int rewards = 0;
};

// The start is told in the log, never by a reminder over the first window.
TEST_F(RewardVideoAdTest, TheStartAnswerIsLoggedAndMakesTheWrapperFromTheDeploymentsValues) {
    EXPECT_EQ(parts.game->rewardVideoAd, nullptr) << "no video before the platform has answered";
    std::vector<std::string> logged;
    // The sink writes to a local vector, so it is removed right after the start and cannot outlive
    // it.
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    RewardVideoAdExample* ad = Started();
    engine::Log::SetSink(nullptr);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->platform, platform);
    EXPECT_EQ(Reminder(), "");
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                            [](const std::string& line) { return line.starts_with("video service started"); }));
    const AdPlatform::Config& c = platform->config();
    EXPECT_EQ(c.appId, "0000001");
    EXPECT_EQ(c.appName, "Soulstair");
    EXPECT_TRUE(c.useMediation);
    EXPECT_FALSE(c.debug);
    EXPECT_EQ(c.userInfo.age, 18);
    EXPECT_EQ(c.userInfo.customInfos.at("customKey"), "customValue");
    EXPECT_FALSE(c.privacy.canUseLocation);
    const AdPlatform::Slot slot = RewardVideoAdExample::BuildSlot();
    EXPECT_EQ(slot.codeId, "000000001");
    EXPECT_EQ(slot.userId, "user123");
    EXPECT_EQ(slot.scenarioId, "reward-m-scenarioId");
}

TEST_F(RewardVideoAdTest, TheChineseRemindersAreShownAsGiven) {
    parts.game->languages.SetLanguageId(1);
    RewardVideoAdExample* ad = Started();
    // No frame runs between the two requests, so the second finds the first still loading.
    Request(ad);
    Request(ad);
    EXPECT_EQ(Reminder(), "正在加载广告，请勿重复点击");
}

TEST_F(RewardVideoAdTest, ASecondPressWhileLoadingRemindsAndOneVideoPlaysToItsReward) {
    RewardVideoAdExample* ad = Started();
    Request(ad);
    EXPECT_TRUE(ad->loadLock);
    Request(ad);
    EXPECT_EQ(Reminder(), "The video is loading, please do not press again");
    // The second press shows a reminder but adds no load to the platform.
    EXPECT_EQ(platform->PendingLoads(), 1u);
    engine::Loop::Run(0.6f);
    EXPECT_FALSE(ad->loadLock);
    ASSERT_EQ(Cards().size(), 1u);
    AdCard* card = Cards()[0];
    EXPECT_NE(ad->rewardAd, nullptr);

    // Before the countdown ends its button does nothing.
    engine::Loop::Run(4.5f);
    EXPECT_FALSE(card->bt->interactable);
    EXPECT_EQ(card->btText->text, "Reward in 1 s");
    // Calling Determine directly bypasses the disabled button, so the card itself must refuse to
    // pay early.
    card->Determine();
    EXPECT_EQ(rewards, 0);
    engine::Loop::Run(0.6f);
    EXPECT_TRUE(card->bt->interactable);
    EXPECT_EQ(card->btText->text, "Collect reward");
    card->bt->Press();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(ad->rewardAd, nullptr) << "the video is released when it closes";
    EXPECT_TRUE(ui->popUpwindowParent->children().empty());
}

TEST_F(RewardVideoAdTest, AVideoClosedEarlyGrantsNothingAndTheNextRequestLoadsAfresh) {
    RewardVideoAdExample* ad = Started();
    Request(ad);
    engine::Loop::Run(0.6f);
    ASSERT_EQ(Cards().size(), 1u);
    // Kept to compare with the next card, which must offer something else.
    const std::string firstShown = Cards()[0]->itemName->text;
    engine::Loop::Run(2);
    Cards()[0]->Close();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ad->rewardAd, nullptr);
    EXPECT_TRUE(Cards().empty());
    // Longer than the rest of the countdown, so a timer still running after the close would have
    // paid by now.
    engine::Loop::Run(6);
    EXPECT_EQ(rewards, 0) << "a closed video never pays later";

    Request(ad);
    EXPECT_TRUE(ad->loadLock) << "a fresh load, not the old video";
    EXPECT_EQ(platform->PendingLoads(), 1u);
    engine::Loop::Run(0.6f);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_NE(Cards()[0]->itemName->text, firstShown) << "the next card shows another hero or book";
    engine::Loop::Run(5.1f);
    Cards()[0]->Close(); // after the countdown, closing collects too
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardVideoAdTest, ALoadFailureRemindsWithItsCodeAndMessageAndANewRequestMayFollow) {
    DeploymentSettings::Set("adMode", "fail");
    DeploymentSettings::Set("adFailCode", 5);
    DeploymentSettings::Set("adFailMessage", "x");
    RewardVideoAdExample* ad = Started();
    Request(ad);
    engine::Loop::Run(0.6f);
    // The reminder is built from the platform's code and message, here 5 and "x". The failure also
    // releases the lock.
    EXPECT_EQ(Reminder(), "code:5,msg:x");
    EXPECT_FALSE(ad->loadLock);
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(rewards, 0);

    // Changing the mode after the start is enough for the next load to succeed, so it is not fixed
    // when the platform starts.
    DeploymentSettings::Set("adMode", "video");
    Request(ad);
    engine::Loop::Run(0.6f);
    EXPECT_EQ(Cards().size(), 1u);
}

TEST_F(RewardVideoAdTest, APlatformThatNeverAnswersKeepsTheLoadingGuard) {
    DeploymentSettings::Set("adMode", "silent");
    RewardVideoAdExample* ad = Started();
    Request(ad);
    // Even after 10 s the lock holds: the wrapper has no timeout of its own, and a further request
    // only brings the reminder.
    engine::Loop::Run(10);
    EXPECT_TRUE(ad->loadLock);
    EXPECT_TRUE(Cards().empty());
    Request(ad);
    EXPECT_EQ(Reminder(), "The video is loading, please do not press again");
    EXPECT_EQ(platform->PendingLoads(), 1u);
}

TEST_F(RewardVideoAdTest, EscapeClosesTheCardWithoutAReward) {
    RewardVideoAdExample* ad = Started();
    Request(ad);
    engine::Loop::Run(0.6f);
    ASSERT_EQ(Cards().size(), 1u);
    // The key goes through the UI manager, which reports it as handled. The effect is that of
    // closing early: no reward, and the video is released.
    EXPECT_TRUE(ui->HandleKey(engine::Key::Escape));
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ad->rewardAd, nullptr);
}

} // namespace
