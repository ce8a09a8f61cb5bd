/*
 * Opens the tombstone window, picks a blessing and confirms it, then checks what reached the run's
 * buffs. The window lists the configured blessings as rows with one marked; pressing a row or
 * calling SelectBuff moves the choice, and Determine grants it. A granted blessing closes the
 * window and runs the end callback, while a refusal or a plain close does neither of these two
 * things together: a refusal leaves the window open, and a close grants nothing.
 */
#include "BuildingFixture.h"

#include "buildings/Tombstone.h"
#include "engine/ui/Button.h"

class TombstoneTest : public BuildingFixture {
  protected:
    // Each call passes a callback that adds to the fixture's `ended`, so a test that opens the
    // window twice counts both uses together.
    Tombstone* Open() {
        ui->CreateTombstone([this] { ++ended; });
        return TopAs<Tombstone>();
    }
    const std::vector<AffixValue>& Blessings() const { return gm->configManager.buff; }
    int ended = 0;
};

TEST_F(TombstoneTest, RowsDescribeEachBlessingAndAPressMovesTheMark) {
    Tombstone* t = Open();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->title->text, texts->tombstone[0]);
    ASSERT_EQ(t->buffs.size(), Blessings().size());
    const AffixValue first = Blessings()[0], second = Blessings()[1];
    EXPECT_EQ(t->currBuffId, first.id);
    EXPECT_EQ(t->buffs.at(first.id)->GetComponentInChildren<engine::Text>(true)->text,
              gm->GetAffixDes(first.id, first.value));
    EXPECT_TRUE(t->buffs.at(first.id)->Find("Mark")->activeSelf());
    t->buffs.at(second.id)->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(t->buffs.at(first.id)->Find("Mark")->activeSelf());
    EXPECT_TRUE(t->buffs.at(second.id)->Find("Mark")->activeSelf());
    t->Determine();
    ASSERT_EQ(map->mapData.buffs.size(), 1u);
    EXPECT_EQ(map->mapData.buffs[0].id, second.id);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Windows(), 0u);
}

TEST_F(TombstoneTest, ALevelAtTheActionPointLimitRefusesOnlyItsOwnBlessing) {
    // Attack level raised to the AP limit by run buffs of affix 56.
    const int32_t limit = hero->GetAPLimit();
    // The loop ends only because each buff of affix 56 raises the attack level.
    while (hero->GetAttackLevel() < limit)
        hero->AddBuff({56, 1});
    // Counted after the loop, so the buffs added to reach the limit are not mistaken for a grant.
    const size_t buffsBefore = map->mapData.buffs.size();
    Tombstone* t = Open();
    t->SelectBuff(56);
    t->Determine();
    EXPECT_EQ(Reminder(), texts->remind[7]);
    EXPECT_EQ(map->mapData.buffs.size(), buffsBefore);
    EXPECT_EQ(TopAs<Tombstone>(), t);
    EXPECT_EQ(ended, 0);
    // Any blessing outside the four level ones is still granted.
    t->SelectBuff(Blessings()[0].id);
    t->Determine();
    EXPECT_EQ(ended, 1);
}

TEST_F(TombstoneTest, TheSameBlessingTwiceAddsIntoOneBuffAndIsPreselectedAgain) {
    // The third blessing is not the default choice, so finding it selected on reopening shows that
    // the choice was remembered.
    const AffixValue k = Blessings()[2];
    Tombstone* t = Open();
    t->SelectBuff(k.id);
    t->Determine();
    Tombstone* again = Open();
    EXPECT_EQ(again, t);
    EXPECT_EQ(again->currBuffId, k.id);
    EXPECT_TRUE(again->buffs.at(k.id)->Find("Mark")->activeSelf());
    EXPECT_FALSE(again->buffs.at(Blessings()[0].id)->Find("Mark")->activeSelf());
    EXPECT_EQ(again->scrContent->children().size(), Blessings().size()); // rows reused, not added
    again->Determine();
    // The second grant is added to the first: one entry with twice the value, not two entries.
    ASSERT_EQ(map->mapData.buffs.size(), 1u);
    EXPECT_FLOAT_EQ(map->mapData.buffs[0].value, 2 * k.value);
}

TEST_F(TombstoneTest, ClosingKeepsTheTombstoneAndTheHerosAction) {
    // This local hides the fixture's counter; the use starts from the building here and not
    // through Open.
    int ended = 0;
    Building* stone = Place(BuildingType::tombstone);
    stone->Use([&] { ++ended; });
    TopAs<Tombstone>()->Close();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(OnFloor(stone));
    EXPECT_TRUE(map->mapData.buffs.empty());
}
