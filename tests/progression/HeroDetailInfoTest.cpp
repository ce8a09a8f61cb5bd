/*
 * Opens the hero's sheet three times in one run: with no book, with a book whose conditions are
 * partly met, and with all of them met. Souls are added to the live hero between openings, so each
 * opening has to read the run's state afresh.
 */
#include "../ui/RunEndFixture.h"

#include "actors/Hero.h"
#include "progression/BookDetail.h"
#include "progression/HeroDetailInfo.h"
#include "ui/HeroInfoBoard.h"

// The hero board's detail button opens the hero's sheet: eight stat lines, the talents, and the book whose
// extra effect is lit once the run holds the souls its conditions ask for.
TEST_F(RunEndTest, TheHeroSheetShowsStatsTalentsAndTheBook) {
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    board->OpenDetailInfo();
    auto* sheet = Top() ? Top()->GetComponent<HeroDetailInfo>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title->text, texts->heroDetailInfo[0]);
    const std::string& props = sheet->propContent->text;
    // Eight lines have seven breaks, as the last one ends without a newline.
    EXPECT_EQ(std::count(props.begin(), props.end(), '\n'), 7);
    EXPECT_EQ(props.substr(0, props.find('\n')), texts->heroDetailInfo[4] + "1");
    EXPECT_EQ(sheet->bookTitle->text, texts->heroDetailInfo[3]);
    EXPECT_EQ(sheet->bookExtraAffixContent->text, "");
    sheet->Close();
    EXPECT_TRUE(ui->popUpwindowParent->children().empty());

    PlayerDataManager* player = PlayerDataManager::instance();
    player->money(4000);
    ASSERT_EQ(player->StudyBook(1, 0), Result::success);
    BookData& book = player->heroDatas.at(0)->bookData;
    // Fixed conditions replace the studied book's own: two of soul 3 and one of soul 14. The
    // AddSoul below meets only the first, so the effect must stay unlit.
    book.currCondition = {{3, 2}, {14, 1}};
    Hero* hero = engine::Scene::Current().FindWithTag("hero")->GetComponent<Hero>();
    hero->AddSoul(3, 2);
    ui->CreateHeroDetailInfo();
    sheet = Top()->GetComponent<HeroDetailInfo>();
    EXPECT_EQ(sheet->bookTitle->text, parts.game->languages.GetBookName(1));
    EXPECT_NE(sheet->bookConditionContent->text.find(BookDetail::GetBookConditionDes(book.currCondition, hero)),
              std::string::npos);
    EXPECT_NE(sheet->bookExtraAffixContent->color.g, 1.0f);
    sheet->Close();
    hero->AddSoul(14, 1);
    ui->CreateHeroDetailInfo();
    // The pointer is not fetched again, which relies on the closed sheet being the one reopened.
    // Red is checked as well because white also has green at 1.
    EXPECT_EQ(sheet->bookExtraAffixContent->color.r, 0.0f);
    EXPECT_EQ(sheet->bookExtraAffixContent->color.g, 1.0f);
}
