// The offer family: a chest's offer, buying at the store and banning at the well.
#include "BuildingFixture.h"

#include "buildings/BanSoul.h"
#include "buildings/BuySoul.h"
#include "buildings/ChestDetail.h"
#include "buildings/SoulBag.h"
#include "engine/ui/Button.h"

class ChestDetailTest : public BuildingFixture {};

TEST_F(ChestDetailTest, TakingASoulClosesThenContinues) {
    int ended = 0;
    // 99 tells a continuation that never ran from one that ran with no window left. The 0 expected
    // below means the window closes before the continuation is called, so that may open another
    // window.
    size_t windowsAtEnd = 99;
    ui->CreateChestDetial({5, 12, 22}, [&] {
        ++ended;
        windowsAtEnd = Windows();
    });
    auto* chest = TopAs<ChestDetail>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->title->text, texts->chestDetail[0]);
    EXPECT_EQ(chest->determineBt->text, texts->chestDetail[1]);
    EXPECT_EQ(chest->des->text, texts->chestDetail[2]);
    EXPECT_EQ(chest->currItemId, 5);
    EXPECT_FALSE(chest->souls.icons.at(5)->Find("Amount")->activeSelf());
    // Goes through the icon's button, so the wiring from a press to the selection is covered too.
    chest->souls.icons.at(22)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(chest->itemDes->text, texts->chestDetail[3] + SoulBag::GetSoulDes({22, 1}));
    chest->Determine();
    EXPECT_EQ(hero->GetSoul(22).amount, 1);
    EXPECT_EQ(hero->GetSoul(5).amount, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(windowsAtEnd, 0u);
}

TEST_F(ChestDetailTest, ClosingTheChestInvokesNothing) {
    int ended = 0;
    ui->CreateChestDetial({1, 2}, [&] { ++ended; });
    TopAs<ChestDetail>()->Close();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(map->mapData.souls.empty());
    // The closed window goes back to its pool for reuse.
    EXPECT_EQ(ui->chestDetailPool.Size(), 1);
}

TEST_F(ChestDetailTest, BuyingNeedsTheGoldAndStaysOpen) {
    const int q2 = SoulOfQuality(2);
    ui->CreateBuySoul();
    auto* buy = TopAs<BuySoul>();
    ASSERT_NE(buy, nullptr);
    // The store lists every soul in the game data, unlike a chest, which offers a few.
    EXPECT_EQ(buy->soulIds, AllSouls());
    buy->SelectSoul(q2);
    EXPECT_EQ(buy->determineBt->text, texts->buySoul[1] + "500");
    // One short of the price of 500: refused with a reminder and nothing taken. With 1200 the
    // purchase goes through and leaves 700.
    hero->gold(499);
    buy->Determine();
    EXPECT_EQ(Reminder(), texts->remind[6]);
    EXPECT_EQ(hero->gold(), 499);
    EXPECT_TRUE(map->mapData.souls.empty());
    hero->gold(1200);
    buy->Determine();
    EXPECT_EQ(hero->gold(), 700);
    EXPECT_EQ(hero->GetSoul(q2).amount, 1);
    EXPECT_EQ(buy->des->text, texts->buySoul[2] + "700");
    EXPECT_EQ(TopAs<BuySoul>(), buy);
}

TEST_F(ChestDetailTest, BuyingIgnoresTheBanAndAReopenedWindowKeepsItsSelection) {
    map->mapData.banList = {3};
    ui->CreateBuySoul();
    auto* buy = TopAs<BuySoul>();
    EXPECT_EQ(buy->currItemId, 0); // a new window starts on the first soul
    EXPECT_EQ(buy->soulIds.size(), AllSouls().size());
    buy->SelectSoul(7);
    buy->Close();
    ui->CreateBuySoul();
    auto* again = TopAs<BuySoul>();
    // The pool returns the same window object, which is why the selection of soul 7 survives
    // closing.
    EXPECT_EQ(again, buy);
    EXPECT_EQ(again->currItemId, 7);
    EXPECT_TRUE(again->souls.icons.at(7)->Find("rect")->activeSelf());
    // The highlight must agree with the kept selection, so the first icon is not marked again.
    EXPECT_FALSE(again->souls.icons.at(0)->Find("rect")->activeSelf());
}

TEST_F(ChestDetailTest, TheWellWithEverySoulBannedShowsNothingToBan) {
    map->mapData.banList = AllSouls();
    int ended = 0;
    ui->CreateBanSoul([&] { ++ended; });
    auto* ban = TopAs<BanSoul>();
    ASSERT_NE(ban, nullptr);
    EXPECT_TRUE(ban->soulIds.empty());
    EXPECT_TRUE(ban->scrContent->children().empty());
    EXPECT_EQ(ban->title->text, texts->banSoul[0]);
    // Nothing is selected, so confirming adds no entry to the ban list, does not continue and
    // leaves the window open.
    ban->Determine();
    EXPECT_EQ(map->mapData.banList.size(), AllSouls().size());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(TopAs<BanSoul>(), ban);
}
