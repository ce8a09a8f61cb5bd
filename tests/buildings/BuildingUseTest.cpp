#include "BuildingFixture.h"

#include "buildings/BanSoul.h"
#include "buildings/BuySoul.h"
#include "buildings/ChestDetail.h"
#include "buildings/CopyPillar.h"
#include "buildings/ExchangeSoul.h"
#include "buildings/SellSoul.h"
#include "buildings/Tombstone.h"
#include "online/AdCard.h"
#include "online/AdStandIn.h"
#include "online/RewardVideoAdExample.h"
#include "ui/CustomButton.h"
#include "ui/Warning.h"
#include "replay/WindowAnswers.h"

#include <algorithm>

class BuildingUseTest : public BuildingFixture {
  protected:
    // Uses the building with a continuation that counts how often the hero's action was ended.
    void Use(Building* b) {
        b->Use([this] { ++ended; });
    }
    // Counts over the whole test, so tests that loop over cases set it back to 0 for each.
    int ended = 0;
};

// Every type: what opens, whether the building leaves and whether the hero's action ends at once.
TEST_F(BuildingUseTest, EachTypeOpensItsWindowOrActsAndLeavesAsItShould) {
    struct Case {
        BuildingType type;
        const char* window; // the component of the window on top, or "" for none
        bool removed;
        int ended;
    };
    const Case cases[] = {
        {BuildingType::fountainOfLife, "", true, 1},
        {BuildingType::fountainOfExchange, "ExchangeSoul", false, 0},
        {BuildingType::well, "BanSoul", false, 0},
        {BuildingType::chestPillar, "", true, 1},
        {BuildingType::herbs, "", true, 1},
        {BuildingType::tombstone, "Tombstone", false, 0},
        {BuildingType::copyPillar, "CopyPillar", false, 0},
        {BuildingType::stone, "", true, 1},
        {BuildingType::ore, "Warning", false, 0},
        {BuildingType::chest, "ChestDetail", false, 0},
        {BuildingType::store, "Warning", false, 0},
        {BuildingType::casino, "Warning", false, 0},
    };
    // A window of none of these kinds yields its object name, so a failed comparison shows what
    // opened instead.
    auto windowName = [this]() -> std::string {
        engine::GameObject* top = Top();
        if (!top) return "";
        if (top->GetComponent<Warning>()) return "Warning";
        if (top->GetComponent<ExchangeSoul>()) return "ExchangeSoul";
        if (top->GetComponent<CopyPillar>()) return "CopyPillar";
        if (top->GetComponent<BanSoul>()) return "BanSoul";
        if (top->GetComponent<ChestDetail>()) return "ChestDetail";
        if (top->GetComponent<Tombstone>()) return "Tombstone";
        return top->name;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ended = 0;
        Building* b = Place(c.type);
        Use(b);
        EXPECT_EQ(windowName(), c.window);
        EXPECT_EQ(OnFloor(b), !c.removed);
        EXPECT_EQ(ended, c.ended);
        // Closing without a choice leaves the building and the hero's action open.
        if (auto* w = TopAs<Warning>())
            w->Close();
        else if (auto* t = TopAs<Tombstone>())
            t->Close();
        else if (auto* s = TopAs<SoulBag>())
            s->Close();
        else if (auto* o = TopAs<ChestDetail>())
            o->Close();
        // ExchangeSoul, CopyPillar and BanSoul have no branch of their own above and are closed
        // through a type they share, SoulBag or ChestDetail. A window that no branch matched would
        // still be counted here.
        EXPECT_EQ(Windows(), 0u);
        EXPECT_EQ(ended, c.ended);
        // The next case is placed on the same default cell (2, 1), so a building that stayed must
        // be taken away first.
        if (OnFloor(b)) b->Recover();
    }
}

TEST_F(BuildingUseTest, FountainsHealAndBlessingsBecomeRunBuffsWithTheirDescription) {
    // Starting at a quarter leaves room for the whole heal, so the difference in health is the
    // heal itself.
    hero->hpRate(0.25f);
    const float before = HP();
    Use(Place(BuildingType::fountainOfLife));
    EXPECT_NEAR(HP() - before, 15, 0.5f);

    Use(Place(BuildingType::herbs));
    EXPECT_EQ(Reminder(), gm->GetAffixDes(59, 5.0f));
    Use(Place(BuildingType::chestPillar));
    EXPECT_EQ(Reminder(), gm->GetAffixDes(58, 1.0f));
    // Both blessings are kept in the order they were used, herbs first.
    ASSERT_EQ(map->mapData.buffs.size(), 2u);
    EXPECT_EQ(map->mapData.buffs[0].id, 59);
    EXPECT_EQ(map->mapData.buffs[1].id, 58);
    // The herbs add to the next fountain: 15 + 5.
    hero->hpRate(0.25f);
    const float again = HP();
    Use(Place(BuildingType::fountainOfLife));
    EXPECT_NEAR(HP() - again, 20, 0.5f);
}

TEST_F(BuildingUseTest, OnlyAStoneBreaksUnderABlow) {
    Building* stone = Place(BuildingType::stone);
    Building* chest = Place(BuildingType::chest, 3, 1);
    // Strikes the building directly rather than using it, so the chest must neither break nor open
    // its window.
    chest->BeAttacked(hero);
    EXPECT_TRUE(OnFloor(chest));
    EXPECT_EQ(Windows(), 0u);
    stone->BeAttacked(hero);
    EXPECT_FALSE(OnFloor(stone));
}

TEST_F(BuildingUseTest, TheExitWaitsForTheLastEnemyThenLeadsDownOrToTheEnding) {
    Building* exit = Place(BuildingType::exit, 5, 5);
    // One living enemy is enough to hold the exit shut: the level stays at 49 and a reminder
    // appears instead.
    map->CreateEnemy(0, MapPos(8, 3));
    map->mapData.level = 49;
    Use(exit);
    EXPECT_EQ(Reminder(), texts->remind[1]);
    EXPECT_EQ(map->mapData.level, 49);
    EXPECT_TRUE(OnFloor(exit));

    map->GetElement(8, 3)->GetComponent<Actor>()->Recover();
    Use(exit);
    EXPECT_EQ(map->mapData.level, 50);
    EXPECT_EQ(ended, 0); // the next floor starts its own rounds

    // The last floor: the ending, and the run stays on it.
    map->RecoverMapElements();
    map->CreateHero();
    // The floor was emptied and a new hero created, so the old pointer must be looked up again
    // before Use and the checks rely on it.
    hero = map->GetElement(1, 1)->GetComponent<Hero>();
    // Drops the entries made while going down, so the count below covers this last use alone.
    CallLog::Clear();
    Use(Place(BuildingType::exit, 5, 5));
    EXPECT_EQ(map->mapData.level, 50);
    EXPECT_EQ(std::count(CallLog::Entries().begin(), CallLog::Entries().end(), "UIManager.CreateEnding"), 1);
}

TEST_F(BuildingUseTest, AChestOffersDistinctUnbannedSoulsFromSeededDraws) {
    // Every soul but two banned: a chest that would offer three offers exactly those two.
    for (int id : AllSouls())
        if (id != 4 && id != 9) map->mapData.banList.push_back(id);
    Building* chest = Place(BuildingType::chest);
    // Read after placing, because choosing a building's record can itself take a seeded draw.
    const int32_t draws = map->mapData.rndTimes;
    Use(chest);
    auto* offer = TopAs<ChestDetail>();
    ASSERT_NE(offer, nullptr);
    // Sorts a copy: the order of the offer depends on the draws, and only its content matters
    // here.
    std::vector<int> ids = offer->soulIds;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{4, 9}));
    // One draw for each soul offered, and none wasted on a third that does not exist.
    EXPECT_EQ(map->mapData.rndTimes, draws + 2);

    // Closing and using it again draws a fresh offer with further seeded draws.
    offer->Close();
    EXPECT_TRUE(OnFloor(chest));
    Use(chest);
    EXPECT_EQ(map->mapData.rndTimes, draws + 4);
    offer = TopAs<ChestDetail>();
    // Remembered before Determine, which closes the window.
    const int taken = offer->currItemId;
    offer->Determine();
    EXPECT_EQ(hero->GetSoul(taken).amount, 1);
    EXPECT_FALSE(OnFloor(chest));
    // Exactly one: closing the first offer did not end the action, taking a soul did.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Windows(), 0u);
}

TEST_F(BuildingUseTest, AChestWithEverySoulBannedOpensEmptyAndStays) {
    map->mapData.banList = AllSouls();
    Building* chest = Place(BuildingType::chest);
    Use(chest);
    auto* offer = TopAs<ChestDetail>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->soulIds.empty());
    EXPECT_EQ(offer->currItemId, -1);
    // With -1 selected there is nothing to take, so confirming must leave the window, the chest
    // and the action as they were.
    offer->Determine();
    EXPECT_EQ(TopAs<ChestDetail>(), offer);
    EXPECT_TRUE(OnFloor(chest));
    EXPECT_EQ(ended, 0);
}

TEST_F(BuildingUseTest, GamblingPaysFirstWithoutACheckThenDrawsUnseeded) {
    struct Case {
        float roll; // the platform draw that picks the outcome of four
        int remind;
        int gold;
        int clovers;
    };
    // The rolls fall one in each quarter of 0 to 1, so the four outcomes come up in turn. The
    // price takes the 40 gold down to 0, never below, which is why the winning case ends at
    // exactly 666.
    const Case cases[] = {{0.1f, 16, 0, 0}, {0.3f, 17, 666, 0}, {0.6f, 18, 0, 1}, {0.9f, 19, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remind);
        ended = 0;
        hero->gold(40);
        hero->hpRate(0.5f);
        // The clover won in the third case would otherwise still be counted in the fourth.
        map->mapData.souls.clear();
        Building* casino = Place(BuildingType::casino);
        const int32_t draws = map->mapData.rndTimes;
        Use(casino);
        // Injected only after the window is open, so the roll is there for the draw made on
        // confirming.
        engine::Random::Inject({c.roll});
        TopAs<Warning>()->Determine();
        EXPECT_EQ(Reminder(), texts->remind[static_cast<size_t>(c.remind)]);
        EXPECT_EQ(hero->gold(), c.gold);
        EXPECT_EQ(hero->GetSoul(10).amount, c.clovers);
        if (c.remind == 19) {
            // The healing outcome lifts health from a half to three quarters.
            EXPECT_NEAR(hero->hpRate(), 0.75f, 0.02f);
        }
        EXPECT_FALSE(OnFloor(casino));
        EXPECT_EQ(ended, 1);
        // The seeded counter has not moved, so gambling does not shift the later draws of the run.
        EXPECT_EQ(map->mapData.rndTimes, draws);
    }
}

// A video watched to its end is noted in the run's record; a replay, which shows none, gives it to the ore.
TEST_F(BuildingUseTest, AWatchedVideoIsRecordedAndAReplayGivesItWithoutOne) {
    auto* ad = gm->gameObject->AddComponent<RewardVideoAdExample>();
    gm->rewardVideoAd = ad;
    map->recorder.Begin(map->mapData);
    const int32_t start = map->money();
    Building* ore = Place(BuildingType::ore);
    hero->usedBuilding = ore;
    Use(ore);
    TopAs<Warning>()->Determine();
    ASSERT_TRUE(ad->onAdComplete);
    ad->onAdComplete();
    ASSERT_FALSE(map->recorder.Record().commands.empty());
    const RecordedCommand watched = map->recorder.Record().commands.back();
    EXPECT_EQ(watched.Token(), "wvd");
    EXPECT_EQ(ended, 1);

    gm->rewardVideoAd = nullptr;
    Building* second = Place(BuildingType::ore, 3, 1);
    hero->usedBuilding = second;
    Use(second);
    TopAs<Warning>()->Determine();
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(WindowAnswers::Give(nullptr, watched));
    EXPECT_NEAR(map->money(), start + 8000, 1);
    EXPECT_FALSE(OnFloor(second));
    EXPECT_EQ(ended, 2);
    // Without the ore in use there is nothing to give it to.
    hero->usedBuilding = nullptr;
    EXPECT_FALSE(WindowAnswers::Give(nullptr, watched));
}

TEST_F(BuildingUseTest, DecliningTheCasinoLeavesIt) {
    hero->gold(500);
    Building* casino = Place(BuildingType::casino);
    Use(casino);
    // The price is taken on confirming, so cancelling costs nothing.
    TopAs<Warning>()->Cancel();
    EXPECT_EQ(hero->gold(), 500);
    EXPECT_TRUE(OnFloor(casino));
    EXPECT_EQ(ended, 0);
}

TEST_F(BuildingUseTest, TheOrePaysAtOnceOrThroughARewardedVideo) {
    auto* ad = gm->gameObject->AddComponent<RewardVideoAdExample>();
    // Set directly, so the test itself decides when the reward arrives by calling the stored
    // callback.
    gm->rewardVideoAd = ad;
    const int32_t start = map->money();

    // Watching: without a valid reward nothing happens.
    Building* ore = Place(BuildingType::ore);
    Use(ore);
    TopAs<Warning>()->Determine();
    EXPECT_TRUE(OnFloor(ore));
    EXPECT_EQ(map->money(), start);
    EXPECT_EQ(ended, 0);
    // The reward arrives: 4000 and the ore leaves.
    ASSERT_TRUE(ad->onAdComplete);
    ad->onAdComplete();
    // Run money is kept in single precision: sums may read back one above.
    EXPECT_NEAR(map->money(), start + 4000, 1);
    EXPECT_FALSE(OnFloor(ore));
    EXPECT_EQ(ended, 1);

    // Declining the video: the plain 2000 at once.
    Building* second = Place(BuildingType::ore, 3, 1);
    Use(second);
    // On the ore's window Determine means watching and Cancel means taking the smaller sum, so
    // Cancel also pays and removes the ore: 4000 + 2000 = 6000.
    TopAs<Warning>()->Cancel();
    EXPECT_NEAR(map->money(), start + 6000, 1);
    EXPECT_FALSE(OnFloor(second));
    EXPECT_EQ(ended, 2);
}

TEST_F(BuildingUseTest, TheOresVideoPlaysOnTheAdStandInAndPaysOnlyWhenWatchedToTheEnd) {
    gm->adPlatform = gm->gameObject->AddComponent<AdStandIn>();
    // Here the ad object is made by the platform setup, not by the test, and is looked for after
    // one frame.
    gm->PlatformInit();
    engine::Loop::Tick(1 / 60.f);
    ASSERT_NE(gm->rewardVideoAd, nullptr);
    const int32_t start = map->money();
    Building* ore = Place(BuildingType::ore);

    // Closed after two seconds: nothing paid, the ore stays for another try.
    Use(ore);
    TopAs<Warning>()->Determine();
    // The card is not expected at once; by 0.6 seconds it must be on screen.
    engine::Loop::Run(0.6f);
    ASSERT_NE(TopAs<AdCard>(), nullptr);
    engine::Loop::Run(2);
    TopAs<AdCard>()->Close();
    EXPECT_EQ(map->money(), start);
    EXPECT_TRUE(OnFloor(ore));
    EXPECT_EQ(ended, 0);

    Use(ore);
    TopAs<Warning>()->Determine();
    // Long enough for the card to appear and the video to run to its end, so pressing the card's
    // button now earns the reward.
    engine::Loop::Run(5.7f);
    ASSERT_NE(TopAs<AdCard>(), nullptr);
    TopAs<AdCard>()->bt->Press();
    EXPECT_NEAR(map->money(), start + 4000, 1);
    EXPECT_FALSE(OnFloor(ore));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Windows(), 0u);
}

TEST_F(BuildingUseTest, AVideoRewardPaysTheOreOnceAndNeverAfterItHasGone) {
    auto* ad = gm->gameObject->AddComponent<RewardVideoAdExample>();
    gm->rewardVideoAd = ad;
    const int32_t start = map->money();
    Building* ore = Place(BuildingType::ore);
    Use(ore);
    TopAs<Warning>()->Determine();
    // A copy, so the callback can be called again whatever the ad object does with its own.
    const auto reward = ad->onAdComplete;
    reward();
    reward(); // the same reward reported twice
    EXPECT_NEAR(map->money(), start + 4000, 1);
    EXPECT_EQ(ended, 1);

    // A video started at an ore whose floor was left: the object, reused for a fountain, is left alone.
    Building* second = Place(BuildingType::ore, 3, 1);
    Use(second);
    TopAs<Warning>()->Determine();
    const auto late = ad->onAdComplete;
    second->Recover();
    // The pool hands back its objects in turn: fountains on free cells until the ore's object comes back.
    Building* fountain = nullptr;
    // Starts at row 2 to keep clear of the hero at (1, 1). Both conditions compare the pointer, so
    // the search stops as soon as the ore's old object comes back.
    for (int y = 2; y <= 6 && fountain != second; ++y)
        for (int x = 1; x <= 16 && fountain != second; ++x)
            fountain = Place(BuildingType::fountainOfLife, x, y);
    ASSERT_EQ(fountain, second) << "the pooled object is reused";
    late();
    // Still 4000, not 8000: the late reward must notice that its ore is gone even though the same
    // object is active on the floor again.
    EXPECT_NEAR(map->money(), start + 4000, 1);
    EXPECT_TRUE(OnFloor(fountain));
    EXPECT_EQ(ended, 1);
}

TEST_F(BuildingUseTest, TheStoreStaysAndCanBeUsedAgainAfterItsWindowsClose) {
    Building* store = Place(BuildingType::store);
    Use(store);
    // Determine leads to buying, Cancel to selling; neither counts as finishing with the store.
    TopAs<Warning>()->Determine();
    ASSERT_NE(TopAs<BuySoul>(), nullptr);
    TopAs<BuySoul>()->Close();
    Use(store);
    TopAs<Warning>()->Cancel();
    ASSERT_NE(TopAs<SellSoul>(), nullptr);
    TopAs<SellSoul>()->Close();
    EXPECT_EQ(Windows(), 0u);
    EXPECT_TRUE(OnFloor(store));
    EXPECT_EQ(ended, 0);
}

TEST_F(BuildingUseTest, BanningAtTheWellRemovesItAndKeepsTheSoulOutOfChests) {
    Building* well = Place(BuildingType::well);
    Use(well);
    auto* ban = TopAs<BanSoul>();
    ASSERT_NE(ban, nullptr);
    // Read before Determine, since banning closes the window.
    const int first = ban->currItemId;
    ban->Determine();
    EXPECT_EQ(map->mapData.banList, std::vector<int32_t>{first});
    EXPECT_FALSE(OnFloor(well));
    EXPECT_EQ(ended, 1);
    // The next well no longer offers it.
    Use(Place(BuildingType::well, 3, 1));
    const auto& offered = TopAs<BanSoul>()->soulIds;
    EXPECT_EQ(std::find(offered.begin(), offered.end(), first), offered.end());
    // One fewer and no more: the ban removes that soul alone from the offer.
    EXPECT_EQ(offered.size(), AllSouls().size() - 1);
}
