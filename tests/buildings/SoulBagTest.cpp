// The bag family: the soul list with amounts, selling, exchanging and copying.
#include "BuildingFixture.h"

#include "buildings/BuySoul.h"
#include "buildings/CopyPillar.h"
#include "buildings/ExchangeSoul.h"
#include "buildings/SellSoul.h"
#include "engine/ui/Button.h"

#include <algorithm>

using engine::GameObject;

// The ids are looked up anew for each test. -1 means not set, and Shown prints the same -1 for an
// icon that the window's map does not know.
class SoulBagTest : public BuildingFixture {
  protected:
    void SetUp() override {
        BuildingFixture::SetUp();
        q0 = SoulOfQuality(0);
        q1 = SoulOfQuality(1);
        q2 = SoulOfQuality(2);
    }
    // The icons of a window's list in display order, as "id:amount".
    static std::vector<std::string> Shown(const SoulBag* w) {
        std::vector<std::string> out;
        // The order comes from the scroll content's children. The map goes from soul id to icon,
        // so each id is found by comparing pointers.
        for (GameObject* icon : w->scrContent->children()) {
            int id = -1;
            for (const auto& [key, obj] : w->souls.icons)
                if (obj == icon) id = key;
            out.push_back(std::to_string(id) + ":" +
                          icon->Find("Amount")->GetComponent<engine::Text>()->text);
        }
        return out;
    }
    // False covers two cases, an id with no icon and an icon whose rect is inactive, so a false
    // answer alone does not prove that the icon is listed.
    static bool Marked(const SoulBag* w, int id) {
        const auto it = w->souls.icons.find(id);
        return it != w->souls.icons.end() && it->second->Find("rect")->activeSelf();
    }
    int q0 = -1, q1 = -1, q2 = -1;
};

TEST_F(SoulBagTest, TheBagListsTheRunsSoulsInOrderAndSelectsByPress) {
    // q2 goes in before q0, so the expected list follows the order of adding and not the quality.
    hero->AddSoul(q2, 2);
    hero->AddSoul(q0, 1);
    ui->CreateSoulBag();
    auto* bag = TopAs<SoulBag>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->title->text, texts->soulBag[0]);
    EXPECT_EQ(Shown(bag), (std::vector<std::string>{std::to_string(q2) + ":2", std::to_string(q0) + ":1"}));
    EXPECT_EQ(bag->currSoulId, q2);
    EXPECT_TRUE(Marked(bag, q2));
    EXPECT_EQ(bag->itemDes->text, texts->soulBag[2] + SoulBag::GetSoulDes({q2, 2}));
    // Pressing the button covers the wiring from icon to selection, which a direct SelectSoul call
    // would skip.
    bag->souls.icons.at(q0)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(bag->currSoulId, q0);
    EXPECT_FALSE(Marked(bag, q2));
    EXPECT_TRUE(Marked(bag, q0));
    EXPECT_EQ(bag->itemName->text, gm->languages.GetSoulName(q0));
    // Closing hands every icon back to the shared pool.
    bag->Close();
    EXPECT_EQ(Windows(), 0u);
    // Two icons come back for two kinds of soul; the three units held are not counted singly.
    EXPECT_EQ(ui->soulPool.Size(), 2);
}

TEST_F(SoulBagTest, AnEmptyBagAndAGivenListShowWhatTheyHold) {
    ui->CreateSoulBag();
    auto* bag = TopAs<SoulBag>();
    EXPECT_EQ(bag->currSoulId, -1);
    EXPECT_EQ(bag->itemName->text, texts->soulBag[1]);
    EXPECT_EQ(bag->itemDes->text, "");
    bag->Close();
    // The given list is only displayed: the run's own souls stay empty, as the last check shows.
    ui->CreateSoulBag({{q1, 3}});
    bag = TopAs<SoulBag>();
    EXPECT_EQ(Shown(bag), std::vector<std::string>{std::to_string(q1) + ":3"});
    EXPECT_TRUE(map->mapData.souls.empty());
}

TEST_F(SoulBagTest, PricesAndCostsFollowTheQuality) {
    // Selling pays half the buying price, so 500 gives 250 for q2. Copy costs are fractions of the
    // maximum hit points.
    EXPECT_EQ(BuySoul::GetPrice(q0), 300);
    EXPECT_EQ(BuySoul::GetPrice(q2), 500);
    EXPECT_EQ(SellSoul::GetPrice(q2), 250);
    EXPECT_EQ(SellSoul::GetPrice(q1), 200);
    EXPECT_FLOAT_EQ(CopyPillar::GetCopyCost(q2), 0.3f);
    EXPECT_FLOAT_EQ(CopyPillar::GetCopyCost(q0), 0.2f);
}

TEST_F(SoulBagTest, SellingTheLastUnitMovesTheSelectionToTheRunsFirstSoul) {
    hero->AddSoul(q0, 1);
    hero->AddSoul(q2, 2);
    // Starting from zero makes the later gold totals the sum of the sales alone.
    hero->gold(0);
    ui->CreateSellSoul();
    auto* sell = TopAs<SellSoul>();
    // q0 stands first in the list, so q2 has to be selected before the sale.
    sell->SelectSoul(q2);
    EXPECT_EQ(sell->bt->text, texts->sellSoul[1] + "250");
    sell->Determine();
    EXPECT_EQ(hero->gold(), 250);
    EXPECT_EQ(Shown(sell), (std::vector<std::string>{std::to_string(q0) + ":1", std::to_string(q2) + ":1"}));
    // This sells the second and last q2, so its icon goes and the selection falls back to q0.
    sell->Determine();
    EXPECT_EQ(Shown(sell), std::vector<std::string>{std::to_string(q0) + ":1"});
    EXPECT_EQ(sell->currSoulId, q0);
    EXPECT_TRUE(Marked(sell, q0));
    // The run's last soul: no selection, an empty list, and a confirm that does nothing.
    sell->Determine();
    // 250 + 250 for the two q2 and 150 for q0, half of its price of 300.
    EXPECT_EQ(hero->gold(), 650);
    EXPECT_TRUE(Shown(sell).empty());
    EXPECT_EQ(sell->currSoulId, -1);
    sell->Determine();
    EXPECT_EQ(hero->gold(), 650);
    EXPECT_EQ(TopAs<SellSoul>(), sell);
}

TEST_F(SoulBagTest, ExchangingTheOnlyUnitPutsTheNewSoulAtTheEnd) {
    // q1 is added first and so is the soul selected on opening; its single unit is what the
    // exchange uses up.
    hero->AddSoul(q1, 1);
    hero->AddSoul(q0, 2);
    hero->hpRate(1);
    ui->CreateExchangeSoul();
    auto* ex = TopAs<ExchangeSoul>();
    EXPECT_EQ(ex->bt->text, texts->exchangeSoul[1] + "10");
    // The candidates are every other soul in order; pin the draw to the last one.
    const int last = static_cast<int>(AllSouls().size()) - 1;
    // (Losing hit points may roll its own chances first: every roll gets the same value.)
    engine::Random::Inject({0.9999f, 0.9999f, 0.9999f, 0.9999f});
    const float before = HP();
    ex->Determine();
    EXPECT_NEAR(before - HP(), 10, 0.5f);
    // The new soul is appended and does not take q1's place at the front. `last` serves as a soul
    // id here, which holds while ids run from 0 without gaps.
    EXPECT_EQ(Shown(ex), (std::vector<std::string>{std::to_string(q0) + ":2", std::to_string(last) + ":1"}));
    EXPECT_EQ(hero->GetSoul(q1).amount, 0);
    EXPECT_EQ(hero->GetSoul(last).amount, 1);
    EXPECT_EQ(ex->currSoulId, q0);
    EXPECT_EQ(Reminder(),
              gm->languages.GetSoulName(q1) + texts->exchangeSoul[2] + gm->languages.GetSoulName(last));
    EXPECT_EQ(TopAs<ExchangeSoul>(), ex);
}

TEST_F(SoulBagTest, ExchangingIntoAShownSoulRaisesItsAmount) {
    hero->AddSoul(q0, 2);
    hero->AddSoul(q1, 1);
    ui->CreateExchangeSoul();
    auto* ex = TopAs<ExchangeSoul>();
    // Candidates without q0: pick q1's place among them.
    std::vector<int> candidates;
    for (int id : AllSouls())
        if (id != q0) candidates.push_back(id);
    // The roll aims at the middle of q1's slot, so float rounding cannot push it into a neighbour:
    // with 10 candidates and place 3 it is 0.35, and 0.35 * 10 = 3.5 falls in slot 3.
    const size_t at =
        static_cast<size_t>(std::find(candidates.begin(), candidates.end(), q1) - candidates.begin());
    const float roll = (static_cast<float>(at) + 0.5f) / static_cast<float>(candidates.size());
    engine::Random::Inject({roll, roll, roll, roll});
    ex->Determine();
    // One unit moves from q0 to q1; both icons keep their places and no second q1 icon appears.
    EXPECT_EQ(Shown(ex), (std::vector<std::string>{std::to_string(q0) + ":1", std::to_string(q1) + ":2"}));
}

TEST_F(SoulBagTest, AnExchangeThatKillsTheHeroClosesWithoutExchanging) {
    hero->AddSoul(q0, 1);
    // The rate that leaves 5 hit points, less than the 10 an exchange costs.
    hero->hpRate(5 / hero->GetMaxHP());
    ui->CreateExchangeSoul();
    TopAs<ExchangeSoul>()->Determine();
    EXPECT_EQ(hero->hpRate(), 0);
    EXPECT_EQ(TopAs<ExchangeSoul>(), nullptr);
    // Death stops the exchange before any soul changes hands.
    EXPECT_EQ(hero->GetSoul(q0).amount, 1);
    EXPECT_EQ(map->mapData.souls.size(), 1u);
}

TEST_F(SoulBagTest, CopyingAddsTheSoulPaysHitPointsAndEndsTheUse) {
    hero->AddSoul(q2, 1);
    hero->hpRate(1);
    int ended = 0;
    // The use starts from a placed pillar, so the test also covers its removal from the floor,
    // which opening the window directly would not.
    Building* pillar = Place(BuildingType::copyPillar);
    pillar->Use([&] { ++ended; });
    auto* copy = TopAs<CopyPillar>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bt->text, texts->copyPillar[1] + "30%");
    copy->Determine();
    EXPECT_EQ(hero->GetSoul(q2).amount, 2);
    // 30 % of the maximum (as it is with the copy) in whole hit points.
    EXPECT_NEAR(hero->hpRate(), 0.7f, 1.0f / hero->GetMaxHP());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(OnFloor(pillar));
    EXPECT_EQ(Windows(), 0u);
}

TEST_F(SoulBagTest, ACopyThatKillsTheHeroIsStillMade) {
    hero->AddSoul(q0, 1);
    // A tenth of the hit points is less than the 0.2 that copying q0 costs.
    hero->hpRate(0.1f);
    int ended = 0;
    ui->CreateCopyPillar([&] { ++ended; });
    TopAs<CopyPillar>()->Determine();
    EXPECT_EQ(hero->hpRate(), 0);
    // Unlike an exchange, the copy is kept when paying for it kills the hero, and the use still
    // ends once.
    EXPECT_EQ(hero->GetSoul(q0).amount, 2);
    EXPECT_EQ(ended, 1);
}

TEST_F(SoulBagTest, CopyingWithNoSoulDoesNothing) {
    int ended = 0;
    ui->CreateCopyPillar([&] { ++ended; });
    auto* copy = TopAs<CopyPillar>();
    // With no soul selected there is no cost to append, so the button shows its bare text.
    EXPECT_EQ(copy->bt->text, texts->copyPillar[1]);
    copy->Determine();
    EXPECT_EQ(TopAs<CopyPillar>(), copy);
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(hero->hpRate(), 1, 1e-6);
}
