/*
 * Plays game screens through a SleepingLoop without input and checks both sides of its sleeping:
 * behaviour driven by time must still happen, and a still screen must leave the loop stalled. The
 * first test runs a table of cases, each of which sets up a scene and hands back a condition that
 * the loop plays towards within a time limit. The second plays quiet screens for a fixed time and
 * then asks whether the loop stalled. Both rebuild the fixture and replace the loop between
 * situations, so no scene or stall carries over.
 */
#include "../SleepingLoop.h"
#include "../online/OnlineFixture.h"
#include "actors/Hero.h"
#include "core/PPKey.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "map/MapManager.h"
#include "online/AdCard.h"
#include "online/AdStandIn.h"
#include "online/Rank.h"
#include "online/RewardVideoAdExample.h"
#include "ui/CustomButton.h"
#include "ui/GameMaker.h"
#include "ui/GameSetting.h"
#include "ui/TutorialManager.h"
#include "ui/Tutorials.h"

#include <functional>
#include <string>

namespace {

// What the game does by itself, with no input, played through the loop that sleeps as the desktop's does.
class SleepingLoopTest : public OnlineTest {
  protected:
    template <class T> static T* Shown() { return engine::Scene::Current().FindObjectOfType<T>(false); }
    // Looked up by tag on each call, because the fixture is rebuilt within a test and a kept
    // pointer would go stale; null while no hero stands in the scene.
    static Hero* TheHero() {
        engine::GameObject* hero = engine::Scene::Current().FindWithTag("hero");
        return hero ? hero->GetComponent<Hero>() : nullptr;
    }
    // Both conditions count: the hero must be the map's current actor and also be waiting for a
    // command.
    bool HerosTurn() const {
        Hero* hero = TheHero();
        return hero && parts.game->map->currActor == hero->gameObject && hero->waitCmd;
    }
    // A new run; the loop plays until the hero's first turn.
    void StartRun() {
        parts.game->map->StartNewGame(0, Difficulty::Normal);
        ASSERT_TRUE(loop.PlayUntil(10, [this] { return HerosTurn(); }));
    }
    SleepingLoop loop;
};

// One row of the table: start runs once on a fresh scene, and the condition it returns is then
// polled for at most the given seconds.
struct TimeDriven {
    const char* name;
    // Sets the scene up and says what shows that the behaviour happened.
    std::function<std::function<bool()>()> start;
    float seconds;
};

TEST_F(SleepingLoopTest, TimeDrivenBehaviourHappensWithoutInput) {
    const TimeDriven cases[] = {
        {"a hint after the enemies' turn",
         [this]() -> std::function<bool()> {
             // Of the ids 0 to 10 only 2 is left out, so that hint alone is still to be shown. The
             // ids are stored before AddTutorials, and Rest spends the hero's turn so that the
             // enemies move.
             engine::Prefs::SetString(PPKey::tutorialIds, "{\"tutorialIds\":[0,1,3,4,5,6,7,8,9,10]}");
             GameScene::AddTutorials(parts.game);
             StartRun();
             TheHero()->Rest();
             return [] { return TutorialManager::BubbleOnScreen(); };
         },
         30},
        {"the credits scroll",
         [this]() -> std::function<bool()> {
             ui->CreateGameMaker();
             GameMaker* credits = Shown<GameMaker>();
             return [credits] { return credits->scroll->verticalNormalizedPosition() < 0.5f; };
         },
         30},
        {"a reminder fades",
         [this]() -> std::function<bool()> {
             ui->CreateRemindBoard("Saved.");
             return [] { return Shown<RemindBoard>() == nullptr; };
         },
         10},
        {"the caret blinks",
         [this]() -> std::function<bool()> {
             ui->CreateGameSetting();
             engine::InputField* field = Shown<GameSetting>()->inputField;
             engine::Input::SetFocus(field);
             // Shared, since the count must outlive this lambda and stay common to all copies of
             // the returned condition. Bit 1 records a frame with the caret and bit 2 one without:
             // a text ending in "|" gives 1, a later one without it gives 3, so both phases were
             // seen.
             auto seen = std::make_shared<int>(0);
             return [field, seen] {
                 const bool caret = field->textComponent->text.ends_with("|");
                 *seen |= caret ? 1 : 2;
                 return *seen == 3;
             };
         },
         3},
        {"the leaderboard lists its rows",
         [this]() -> std::function<bool()> {
             ui->CreateRank();
             // The answer is in before the loop plays, so listing the rows is left to the loop's
             // own frames.
             transport->Answer(0, 200,
                                 R"({"data":[{"id":"a","score":9,"nickname":"Ann","heroId":"0","souls":[]},)"
                                 R"({"id":"b","score":5,"nickname":"Bo","heroId":"0","souls":[]}]})");
             Rank* rank = Shown<Rank>();
             return [rank] { return rank->loadComplete; };
         },
         3},
        {"the video counts down",
         [this]() -> std::function<bool()> {
             auto* platform = parts.game->gameObject->AddComponent<AdStandIn>();
             parts.game->adPlatform = platform;
             parts.game->PlatformInit();
             // The wrapper appears only after some play; if it doesn't within 5 seconds, a
             // condition that is never true makes the case fail below instead of dereferencing
             // null.
             if (!loop.PlayUntil(5, [this] { return parts.game->rewardVideoAd != nullptr; }))
                 return [] { return false; };
             parts.game->rewardVideoAd->LoadReward();
             return [] {
                 // Searched for at each poll, as the card may not be up yet; its button becoming
                 // pressable marks the end of the countdown.
                 AdCard* card = Shown<AdCard>();
                 return card && card->bt->interactable;
             };
         },
         60},
    };
    for (const TimeDriven& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, so each case swaps the fixture by hand; the
        // last SetUp here is paired with the framework's own TearDown. The cases capture this
        // rather than scene objects, so they see the new scene.
        TearDown();
        SetUp();
        loop = SleepingLoop();
        const std::function<bool()> happened = c.start();
        EXPECT_TRUE(loop.PlayUntil(c.seconds, happened)) << (loop.stalled() ? "the loop slept until input" : "");
    }
}

// Safe by default does not mean awake for ever: a screen where nothing moves lets the loop sleep until input.
TEST_F(SleepingLoopTest, StillScreensSleepUntilInput) {
    StartRun();
    loop.Play(30);
    EXPECT_TRUE(loop.stalled()) << "the floor";
    TearDown();
    SetUp();
    loop = SleepingLoop();
    ui->CreateGameMenu();
    loop.Play(30);
    EXPECT_TRUE(loop.stalled()) << "the main menu";
    ui->CreateGameSetting();
    loop.Play(30);
    EXPECT_TRUE(loop.stalled()) << "the settings";
    // The hints watch ten times a second only while some are left to show and they are on.
    TearDown();
    SetUp();
    loop = SleepingLoop();
    // Here id 2 is listed too, unlike in the hint case above, so nothing is left to show.
    engine::Prefs::SetString(PPKey::tutorialIds, "{\"tutorialIds\":[0,1,2,3,4,5,6,7,8,9,10]}");
    GameScene::AddTutorials(parts.game);
    StartRun();
    loop.Play(30);
    EXPECT_TRUE(loop.stalled()) << "every hint shown";
    TearDown();
    SetUp();
    loop = SleepingLoop();
    // No shown ids are stored in this part, so the switch is what has to let the loop sleep.
    engine::Prefs::SetInt(PPKey::hintsOff, 1);
    GameScene::AddTutorials(parts.game);
    StartRun();
    loop.Play(30);
    EXPECT_TRUE(loop.stalled()) << "hints off";
}

} // namespace
