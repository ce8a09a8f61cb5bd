/*
 * Opens the soul catalogue through the UI manager and checks that one icon per soul is shown, that
 * pressing an icon moves the mark and the texts, and that the selection outlasts closing. The
 * window object is reused, while its icons go back to soulPool on closing.
 */
#include "ui/MenuFixture.h"

#include "buildings/SoulBag.h"
#include "engine/ui/Button.h"
#include "progression/Pokedex.h"

class PokedexTest : public MenuTest {
  protected:
    Pokedex* Open() {
        ui->CreatePokedex();
        return Top()->GetComponent<Pokedex>();
    }
    // The child named "rect" is the selection mark; it is active only on the chosen icon.
    bool Marked(Pokedex* w, int idx) { return w->objDic.at(idx)->Find("rect")->activeSelf(); }
};

TEST_F(PokedexTest, TheFirstOpeningShowsTheFirstSoulAndReopeningKeepsTheSelection) {
    Start();
    Pokedex* w = Open();
    ASSERT_NE(w, nullptr);
    const auto& souls = game->configManager.soulInfos;
    ASSERT_EQ(w->objDic.size(), souls.size());
    EXPECT_EQ(w->scrContent->children().size(), souls.size());
    EXPECT_EQ(w->title->text, texts->pokedex[0]);
    EXPECT_EQ(w->currIdx, 0);
    EXPECT_TRUE(Marked(w, 0));
    EXPECT_EQ(w->itemName->text, game->languages.GetSoulName(souls[0].id));
    EXPECT_EQ(w->itemDes->text, game->GetAffixDes(souls[0].affix.id, souls[0].affix.value));
    EXPECT_FALSE(w->objDic.at(0)->Find("Amount")->activeSelf());

    w->objDic.at(7)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(w->currIdx, 7);
    EXPECT_FALSE(Marked(w, 0));
    EXPECT_TRUE(Marked(w, 7));
    EXPECT_EQ(w->itemDes->text, SoulBag::GetSoulDes({souls[7].id, 1}));
    w->Close();
    EXPECT_EQ(ui->soulPool.Size(), static_cast<int>(souls.size()));
    EXPECT_TRUE(w->objDic.empty());

    Pokedex* again = Open();
    EXPECT_EQ(again, w);
    EXPECT_EQ(again->currIdx, 7);
    EXPECT_EQ(again->itemName->text, game->languages.GetSoulName(souls[7].id));
    // Icons taken from the pool may still carry the mark of their last use, so all of them are
    // counted, not just number 7.
    int marked = 0;
    for (const auto& [idx, icon] : again->objDic)
        marked += icon->Find("rect")->activeSelf();
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(Marked(again, 7));
}

TEST_F(PokedexTest, NoSelectionEmptiesTheTexts) {
    Start();
    Pokedex* w = Open();
    // An index of -1 stands for no selection and must not be looked up in the soul list.
    w->currIdx = -1;
    w->UpdateItemInfo();
    EXPECT_EQ(w->itemName->text, "");
    EXPECT_EQ(w->itemDes->text, "");
}
