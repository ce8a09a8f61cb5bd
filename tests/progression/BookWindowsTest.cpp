#include "../ui/RunEndFixture.h"

#include "actors/Hero.h"
#include "progression/BookBag.h"
#include "progression/BookDetail.h"
#include "progression/BookStore.h"
#include "ui/Warning.h"

// A hero at level 4 with money, and the book windows opened for it.
class BookWindowsTest : public RunEndTest {
protected:
    void SetUp() override {
        RunEndTest::SetUp();
        map->Exit();
        player = PlayerDataManager::instance();
        player->heroDatas.at(0)->level = 4;
        player->money(50000);
    }
    HeroData& Hero0() const { return *player->heroDatas.at(0); }
    template <class W> W* TopWindow() const { return Top() ? Top()->GetComponent<W>() : nullptr; }
    bool Shown(engine::GameObject* obj) const { return obj && obj->activeInHierarchy(); }
    PlayerDataManager* player = nullptr;
};

// The library studies the chosen book for its price and calls back; without money it stays with remind[0].
TEST_F(BookWindowsTest, TheLibraryStudiesTheChosenBook) {
    int studied = 0;
    player->money(3999);
    ui->CreateBookStore(0, [&] { ++studied; });
    auto* store = TopWindow<BookStore>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->books.items.size(), parts.game->configManager.bookInfos.size());
    store->books.At(3)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(store->BtTt->text, texts->bookStore[2] + "4000");
    CallLog::Clear();
    Press(store->gameObject, "determine");
    EXPECT_EQ(TopWindow<BookStore>(), store);
    EXPECT_EQ(studied, 0);
    player->money(4000);
    Press(store->gameObject, "determine");
    EXPECT_EQ(studied, 1);
    EXPECT_EQ(TopWindow<BookStore>(), nullptr);
    EXPECT_TRUE(Hero0().studied);
    EXPECT_EQ(Hero0().bookData.id, 3);
}

// The cost line of an upgrade, and the reroll proposal shown only while its option is chosen: switching
// away hides it without losing it, and accepting makes it the book's conditions.
TEST_F(BookWindowsTest, TheRerollProposalShowsOnlyUnderItsOption) {
    ASSERT_EQ(player->StudyBook(0, 0), Result::success);
    const int money = PlayerMoney();
    ui->CreateBookDetail(0, [] {}, Hero0().bookData);
    auto* detail = TopWindow<BookDetail>();
    ASSERT_NE(detail, nullptr);
    const int cost = PlayerDataManager::GetBookUpgradeCost(0, 1);
    EXPECT_EQ(cost, parts.game->configManager.bookInfos[0].cost * 2);
    EXPECT_EQ(detail->cost->text, texts->bookDetail[10] + std::to_string(cost) + " / " + std::to_string(money));
    EXPECT_FALSE(Shown(detail->replaceCdtBt));

    Press(detail->gameObject, "currOpt");
    Press(detail->options, "resetCondition");
    EXPECT_FALSE(Shown(detail->options));
    Press(detail->gameObject, "determine");
    ASSERT_FALSE(Hero0().bookData.tempCondition.empty());
    const auto proposal = Hero0().bookData.tempCondition;
    EXPECT_TRUE(Shown(detail->replaceCdtBt));
    EXPECT_TRUE(Shown(detail->tempCdt->gameObject));
    EXPECT_EQ(detail->tempCdt->text, BookDetail::GetBookConditionDes(proposal));

    detail->ReplceOption(static_cast<int>(BookDetail::Option::upgrade));
    EXPECT_FALSE(Shown(detail->replaceCdtBt));
    EXPECT_FALSE(Shown(detail->tempCdt->gameObject));
    EXPECT_FALSE(Hero0().bookData.tempCondition.empty());
    detail->ReplceOption(static_cast<int>(BookDetail::Option::resetCdt));
    EXPECT_TRUE(Shown(detail->replaceCdtBt));
    Press(detail->gameObject, "replaceCdtBt");
    EXPECT_EQ(Hero0().bookData.currCondition.size(), proposal.size());
    EXPECT_EQ(Hero0().bookData.currCondition[0].id, proposal[0].id);
    EXPECT_TRUE(Hero0().bookData.tempCondition.empty());
    EXPECT_FALSE(Shown(detail->replaceCdtBt));
}

// The bag lists the equipped book first with its sign; equipping moves the sign and keeps the order, and
// forgetting from a bag book's detail forgets the equipped book, not the one shown.
TEST_F(BookWindowsTest, TheBagEquipsAndForgetRemovesTheEquippedBook) {
    ASSERT_EQ(player->StudyBook(0, 0), Result::success);
    ASSERT_EQ(player->StudyBook(4, 0), Result::success);
    ASSERT_EQ(player->StudyBook(7, 0), Result::success);
    int changes = 0;
    ui->CreateBookBag(0, [&] { ++changes; });
    auto* bag = TopWindow<BookBag>();
    ASSERT_NE(bag, nullptr);
    auto sign = [bag](int position) { return bag->aObj.At(position)->Find("EquipSign")->activeSelf(); };
    ASSERT_EQ(bag->aObj.items.size(), 3u);
    EXPECT_TRUE(sign(0));
    EXPECT_FALSE(sign(1));

    bag->aObj.At(2)->GetComponent<engine::Button>()->Press();
    Press(bag->gameObject, "equip");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Hero0().bookData.id, 7);
    EXPECT_FALSE(sign(0));
    EXPECT_TRUE(sign(2));
    // The positions on screen still show their books.
    EXPECT_EQ(bag->itemName->text, parts.game->languages.GetBookName(7));
    bag->aObj.At(0)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(bag->itemName->text, parts.game->languages.GetBookName(0));

    // Position 1 (book 4, in the bag): its detail, forget, confirm.
    bag->aObj.At(1)->GetComponent<engine::Button>()->Press();
    Press(bag->gameObject, "detail");
    auto* detail = TopWindow<BookDetail>();
    ASSERT_NE(detail, nullptr);
    detail->ReplceOption(static_cast<int>(BookDetail::Option::forget));
    Press(detail->gameObject, "determine");
    auto* warning = TopWindow<Warning>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->warningContIdx, 7);
    warning->Determine();
    EXPECT_FALSE(Hero0().studied);
    ASSERT_EQ(Hero0().bookBag.size(), 2u);
    EXPECT_EQ(Hero0().bookBag[0].id, 4);
    EXPECT_EQ(Hero0().bookBag[1].id, 0);
    // Back in the bag, rebuilt: the two bag books, neither signed.
    EXPECT_EQ(TopWindow<BookBag>(), bag);
    ASSERT_EQ(bag->aObj.items.size(), 2u);
    EXPECT_FALSE(sign(0));
    EXPECT_FALSE(sign(1));

    // With no book equipped, equipping a bag book takes it out of the bag and puts nothing back.
    bag->aObj.At(1)->GetComponent<engine::Button>()->Press();
    Press(bag->gameObject, "equip");
    EXPECT_TRUE(Hero0().studied);
    EXPECT_EQ(Hero0().bookData.id, 0);
    ASSERT_EQ(Hero0().bookBag.size(), 1u);
    EXPECT_TRUE(sign(1));
    EXPECT_FALSE(sign(0));
}

// The condition lines set the soul's name, the amount and the word apart in both languages; in a run the
// held amount stands in fullwidth brackets.
TEST_F(BookWindowsTest, ConditionLinesReadWellInBothLanguages) {
    LanguageManager& languages = parts.game->languages;
    const std::vector<BookCondition> conditions{{3, 4}, {14, 6}};
    engine::GameObject* heroObj = nullptr;
    map->StartNewGame(0, Difficulty::Normal);
    engine::Loop::Run(2);
    heroObj = engine::Scene::Current().FindWithTag("hero");
    ASSERT_NE(heroObj, nullptr);
    heroObj->GetComponent<Hero>()->AddSoul(3, 2);
    const struct {
        int language;
        const char* plain;
        const char* run;
    } cases[] = {{0, "%s 4 required", "%s\xEF\xBC\x88" "2 / 4\xEF\xBC\x89required"},
                 {1, "%s 4 \xE4\xB8\xAA", "%s\xEF\xBC\x88" "2 / 4\xEF\xBC\x89\xE4\xB8\xAA"}};
    for (const auto& c : cases) {
        languages.SetLanguageId(c.language);
        const std::string name = languages.GetSoulName(3);
        char plain[128], run[128];
        std::snprintf(plain, sizeof plain, c.plain, name.c_str());
        std::snprintf(run, sizeof run, c.run, name.c_str());
        const std::string lines = BookDetail::GetBookConditionDes(conditions);
        EXPECT_EQ(lines.substr(0, lines.find('\n')), plain);
        EXPECT_EQ(lines.substr(lines.find('\n') + 1), languages.GetSoulName(14) + " 6" + (c.language ? " \xE4\xB8\xAA" : " required"));
        const std::string held = BookDetail::GetBookConditionDes(conditions, heroObj->GetComponent<Hero>());
        EXPECT_EQ(held.substr(0, held.find('\n')), run);
    }
    languages.SetLanguageId(0);
}
