/*
 * Drives a player's progress through PlayerDataManager: money, hero levels, and the books that
 * heroes study, reroll and equip. The manager comes into being at the first Manager() call;
 * operations change playerData and write it as text under PPKey::playerData, so the tests compare
 * the returned Result, the fields in memory and the stored text. Loading checks a document's form
 * and, once a GameManager exists, its content, and moves a rejected one to a backup key. A stored
 * document is therefore put in place before the access that should read it.
 */
#include "progression/PlayerDataManager.h"

#include "core/GameManager.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "../FailingStore.h"
#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

using engine::Prefs;

namespace {

// Three heroes, two books (maximum levels 2 and 5, costs 1000 and 300), four souls, three book affixes.
class PlayerDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Scene::Current().Clear();
        Prefs::UseMemory();
        engine::Random::InitState(7);
        engine::Random::ClearInjected();
        // The instance outlives a single test, so it is dropped before the new game data is built;
        // otherwise progress from the previous test would carry over.
        PlayerDataManager::ResetInstance();
        auto* game = engine::Scene::Current().Create("GameManager")->AddComponent<GameManager>();
        ConfigManager& c = game->configManager;
        // Three entries make 0, 1 and 2 the valid hero ids; the tests use 3 and 7 as ids the game
        // does not know.
        c.heroInfos.resize(3);
        c.bookInfos = {BookInfo{0, 2, 1000, {}}, BookInfo{1, 5, 300, {}}};
        for (int32_t i = 0; i < 4; ++i) c.soulInfos.push_back(SoulInfo{i, 0, {}});
        c.affixInfos.resize(81);
        c.bookAffix = {{10, 1.5f}, {20, 2}, {30, 3}};
    }
    void TearDown() override {
        // A test's sink captures a local vector by reference, and that vector is gone by now. The
        // sink is removed first so that nothing in the rest of the teardown can log into it.
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
        PlayerDataManager::ResetInstance();
        engine::Scene::Current().Clear();
        engine::Random::ClearInjected();
        Prefs::UseMemory();
    }
    PlayerDataManager& Manager() { return *PlayerDataManager::instance(); }
    // A player with `amount` money, saved.
    PlayerDataManager& WithMoney(int32_t amount) {
        // The setter saves at once, so a stored document exists after this call even when the
        // amount is 0.
        Manager().money(amount);
        return Manager();
    }
    std::string Stored() { return Prefs::GetString(PPKey::playerData); }
    // Loads the stored document again, as a new start of the game would.
    PlayerDataManager& Reloaded() {
        // Dropping the instance forces the next access to parse the stored text. Manager
        // references and hero pointers taken earlier belong to the old instance and are not used
        // after this.
        PlayerDataManager::ResetInstance();
        return Manager();
    }
};

} // namespace

TEST_F(PlayerDataManagerTest, FirstStartHasHeroZeroAndWritesNothing) {
    PlayerDataManager& m = Manager();
    EXPECT_EQ(m.money(), 0);
    ASSERT_EQ(m.playerData.heroDatas.size(), 1u);
    const HeroData& hero = m.playerData.heroDatas[0];
    EXPECT_EQ(hero.id, 0);
    EXPECT_EQ(hero.level, 0);
    EXPECT_FALSE(hero.studied);
    // heroDatas maps an id to a pointer into the playerData vector, not to a copy, so a change
    // made through either is seen in both.
    EXPECT_EQ(m.heroDatas.at(0), &m.playerData.heroDatas[0]);
    EXPECT_FALSE(Prefs::HasKey(PPKey::playerData));
}

TEST_F(PlayerDataManagerTest, MoneyIsClampedSavedAndReadBackRoundedUp) {
    struct Case {
        int32_t set, read;
    };
    // Money is held as a fraction, and converting it back rounds up: 31 reads as 32, while 2000
    // comes back exactly. The limits are 0 and 9999999, so -5 and 10000000 are pulled to them. The
    // reload must give the same number, which shows that saving adds no further rounding.
    for (const Case& c : {Case{-5, 0}, Case{10000000, 9999999}, Case{31, 32}, Case{2000, 2000}}) {
        WithMoney(c.set);
        EXPECT_EQ(Manager().money(), c.read) << "set " << c.set;
        EXPECT_EQ(Reloaded().money(), c.read) << "reloaded after setting " << c.set;
    }
}

TEST_F(PlayerDataManagerTest, AbsoluteMoneyIsReadAsAnAmount) {
    // A stored value above 1 is taken as an amount of money, whereas the 0.5 in other documents
    // here is a fraction. The next save turns 2500 into the fractional form, hence the check
    // against 1.0 below.
    Prefs::SetString(PPKey::playerData, R"({"money":2500,"heroDatas":[{"id":0,"level":1}]})");
    PlayerDataManager& m = Manager();
    EXPECT_EQ(m.money(), 2500);
    EXPECT_EQ(m.heroDatas.at(0)->level, 1);
    m.SaveData();
    EXPECT_LE(Reloaded().playerData.money, 1.0f);
    EXPECT_EQ(Manager().money(), 2500);
}

TEST_F(PlayerDataManagerTest, ADocumentWithoutTheStarterHeroGetsItBackAndKeepsTheOthers) {
    Prefs::SetString(PPKey::playerData, R"({"money":0.5,"heroDatas":[{"id":2,"level":3}]})");
    PlayerDataManager& m = Manager();
    ASSERT_EQ(m.playerData.heroDatas.size(), 2u);
    // The missing hero 0 goes to the front of the list, before hero 2, at level 0.
    EXPECT_EQ(m.playerData.heroDatas[0].id, 0);
    EXPECT_EQ(m.heroDatas.at(0)->level, 0);
    EXPECT_EQ(m.heroDatas.at(2)->level, 3);
}

TEST_F(PlayerDataManagerTest, Prices) {
    // The price is 2500 * (level + 1), where level is the one the hero has now: level 3 costs 2500
    // * 4 = 10000.
    const int32_t heroLevels[] = {2500, 5000, 7500, 10000};
    for (int32_t level = 0; level < 4; ++level)
        EXPECT_EQ(PlayerDataManager::GetHeroUpgradeCost(level), heroLevels[level]);
    Manager();
    // Level 0 means the book is not learned yet and gives the flat study price of 4000. From level
    // 1 on the price is the book's cost times the next level: 1000 * 2 = 2000 for book 0, and 300
    // * 5 = 1500 for book 1 at level 4.
    EXPECT_EQ(PlayerDataManager::GetBookUpgradeCost(0, 0), 4000);
    EXPECT_EQ(PlayerDataManager::GetBookUpgradeCost(0, 1), 2000);
    EXPECT_EQ(PlayerDataManager::GetBookUpgradeCost(1, 4), 1500);
    // 300 * (INT32_MAX + 1) does not fit in 32 bits. The price stops at INT32_MAX instead of
    // wrapping to a small or negative number that a player could pay.
    EXPECT_EQ(PlayerDataManager::GetBookUpgradeCost(1, INT32_MAX), INT32_MAX) << "a stored level far too high";
    EXPECT_EQ(PlayerDataManager::GetHeroUnlockCost(), 2000);
    EXPECT_EQ(PlayerDataManager::GetHeroLvMaxLimit(), 4);
    EXPECT_EQ(PlayerDataManager::GetBookResetEACost(), 4000);
    EXPECT_EQ(PlayerDataManager::GetBookResetCdtCost(), 600);
}

// Each operation against the money it needs: one short of the price is refused and changes nothing stored,
// the exact price succeeds and leaves 0.
TEST_F(PlayerDataManagerTest, OperationsChargeTheirPriceOrRefuse) {
    struct Case {
        const char* name;
        int32_t price;
        // The lambdas capture nothing, so they convert to plain function pointers. They look up
        // hero 0 when they are called, since the list that the pointers lead into can grow.
        Result (*run)(PlayerDataManager&);
    };
    const Case cases[] = {
        {"unlock", 2000, [](PlayerDataManager& m) { return m.UnlockHero(2); }},
        {"upgrade hero", 2500, [](PlayerDataManager& m) { return m.UpgradeHeroLevel(0); }},
        {"study", 4000, [](PlayerDataManager& m) { return m.StudyBook(1, 0); }},
        {"reset affix", 4000, [](PlayerDataManager& m) { return m.ResetBookExtraAffix(m.heroDatas.at(0)->bookData); }},
        {"reset conditions", 600,
         [](PlayerDataManager& m) { return m.ResetBookCondition(m.heroDatas.at(0)->bookData); }},
        {"upgrade book", 600, [](PlayerDataManager& m) { return m.UpgradeBookLevel(m.heroDatas.at(0)->bookData); }},
    };
    for (const Case& c : cases) {
        // Each case gets an empty store and a new instance; a hero unlocked or a book studied by
        // an earlier case would change the outcome of the next.
        PlayerDataManager::ResetInstance();
        Prefs::UseMemory();
        // Hero 0 holds book 1 at level 1 (upgrading it costs 300 * 2).
        PlayerDataManager& m = WithMoney(4000);
        ASSERT_EQ(m.StudyBook(1, 0), Result::success);
        WithMoney(c.price - 1);
        // The text is taken after the money is set, so a difference afterwards can come only from
        // the refused operation.
        const std::string before = Stored();
        EXPECT_EQ(c.run(m), Result::moneyNotEnough) << c.name;
        EXPECT_EQ(Stored(), before) << c.name;
        WithMoney(c.price);
        EXPECT_EQ(c.run(m), Result::success) << c.name;
        EXPECT_EQ(m.money(), 0) << c.name;
        // Equal texts show that the charge and its effect were saved together. Had the save come
        // between the two, the stored text would lack one of them.
        EXPECT_EQ(Stored(), RecordWriter::ToText(m.playerData)) << c.name << ": saved with the change";
    }
}

TEST_F(PlayerDataManagerTest, UnlockedHeroIsSavedAndIndexed) {
    PlayerDataManager& m = WithMoney(5000);
    ASSERT_EQ(m.UnlockHero(2), Result::success);
    ASSERT_EQ(m.UnlockHero(1), Result::success);
    // 3000 after the first unlock is kept as a fraction that reads back as 3001.
    EXPECT_EQ(m.money(), 1001);
    EXPECT_EQ(m.heroDatas.at(2)->id, 2);
    // Adding heroes can move the vector's elements in memory, which would leave the old pointers
    // dangling. The index has to be rebuilt after each growth.
    EXPECT_EQ(m.heroDatas.at(0), &m.playerData.heroDatas[0]) << "the index follows the list after it grows";
    PlayerDataManager& again = Reloaded();
    ASSERT_EQ(again.playerData.heroDatas.size(), 3u);
    EXPECT_EQ(again.playerData.heroDatas[1].id, 2) << "unlock order";
    EXPECT_EQ(again.heroDatas.at(1)->id, 1);
}

TEST_F(PlayerDataManagerTest, UnknownOrRepeatedTargetsChangeNothing) {
    // With the highest possible amount, no refusal below can be due to the price.
    PlayerDataManager& m = WithMoney(9999999);
    const std::string before = Stored();
    EXPECT_EQ(m.UnlockHero(0), Result::levelLimit) << "already unlocked";
    EXPECT_EQ(m.UnlockHero(3), Result::levelLimit) << "not in the game data";
    EXPECT_EQ(m.UpgradeHeroLevel(1), Result::levelLimit) << "locked";
    EXPECT_EQ(m.StudyBook(2, 0), Result::levelLimit) << "unknown book";
    // The argument is a hero id, and hero 2 is still locked.
    EXPECT_EQ(m.ForgetBook(2), Result::levelLimit);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(m.playerData.heroDatas.size(), 1u);
}

TEST_F(PlayerDataManagerTest, HeroLevelStopsAtFour) {
    PlayerDataManager& m = WithMoney(9999999);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(m.UpgradeHeroLevel(0), Result::success);
    // The four steps cost 2500 + 5000 + 7500 + 10000 = 25000.
    EXPECT_EQ(m.money(), 9999999 - 25000);
    EXPECT_EQ(m.UpgradeHeroLevel(0), Result::levelLimit);
    WithMoney(0);
    EXPECT_EQ(m.UpgradeHeroLevel(0), Result::levelLimit) << "the limit comes before the price";
    EXPECT_EQ(m.heroDatas.at(0)->level, 4);
}

TEST_F(PlayerDataManagerTest, BookAtMaximumChecksMoneyFirst) {
    PlayerDataManager& m = WithMoney(4000);
    ASSERT_EQ(m.StudyBook(0, 0), Result::success);
    BookData& book = m.heroDatas.at(0)->bookData;
    WithMoney(2000);
    ASSERT_EQ(m.UpgradeBookLevel(book), Result::success);
    EXPECT_EQ(book.level, 2);
    WithMoney(2500);
    // At the maximum level both refusals apply, and for books the money check wins: 1000 * 3 =
    // 3000 is more than 2500. Hero upgrades test the level limit first, so the two methods answer
    // differently for a poor player at the limit.
    EXPECT_EQ(m.UpgradeBookLevel(book), Result::moneyNotEnough) << "the next level would cost 3000";
    WithMoney(4000);
    EXPECT_EQ(m.UpgradeBookLevel(book), Result::levelLimit);
    EXPECT_EQ(m.money(), 4000);
}

TEST_F(PlayerDataManagerTest, StudyingASecondBookFillsTheBag) {
    PlayerDataManager& m = WithMoney(8000);
    ASSERT_EQ(m.StudyBook(0, 0), Result::success);
    ASSERT_EQ(m.StudyBook(1, 0), Result::success);
    const HeroData& hero = *m.heroDatas.at(0);
    EXPECT_TRUE(hero.studied);
    // Studying does not displace the equipped book; the newcomer goes to the bag. 8000 pays for
    // exactly two studies.
    EXPECT_EQ(hero.bookData.id, 0);
    ASSERT_EQ(hero.bookBag.size(), 1u);
    const BookData& bagged = hero.bookBag[0];
    EXPECT_EQ(bagged.id, 1);
    EXPECT_EQ(bagged.level, 1);
    EXPECT_TRUE(bagged.tempCondition.empty());
}

TEST_F(PlayerDataManagerTest, NewBooksDrawFromThePlatformSource) {
    // Affix pool position 0.7 * 3 -> 2 (id 30); souls: 0.5 * 4 -> 2, amount 0.99 * 7 + 4 -> 10;
    // then from {0, 1, 3}: 0.0 -> soul 0, amount 0.0 -> 4.
    engine::Random::Inject({0.7f, 0.5f, 0.99f, 0.0f, 0.0f});
    PlayerDataManager& m = WithMoney(4000);
    ASSERT_EQ(m.StudyBook(1, 0), Result::success);
    const BookData& book = m.heroDatas.at(0)->bookData;
    EXPECT_EQ(book.extraAffix.id, 30);
    EXPECT_EQ(book.extraAffix.value, 3.0f);
    ASSERT_EQ(book.currCondition.size(), 2u);
    EXPECT_EQ(book.currCondition[0].id, 2);
    EXPECT_EQ(book.currCondition[0].amount, 10);
    EXPECT_EQ(book.currCondition[1].id, 0);
    EXPECT_EQ(book.currCondition[1].amount, 4);
    EXPECT_EQ(engine::Random::InjectedLeft(), 0u);
}

TEST_F(PlayerDataManagerTest, DrawsStayInTheirRanges) {
    for (int i = 0; i < 200; ++i) {
        const auto conditions = PlayerDataManager::CreateBookConditions();
        ASSERT_EQ(conditions.size(), 2u);
        // The second soul is drawn from those left after the first is removed, so a repeat cannot
        // occur.
        EXPECT_NE(conditions[0].id, conditions[1].id);
        for (const BookCondition& c : conditions) {
            EXPECT_GE(c.amount, 4);
            EXPECT_LE(c.amount, 10);
        }
        // The argument is the affix to leave out. With 20 excluded, only 10 and 30 remain in the
        // pool.
        EXPECT_NE(PlayerDataManager::CreateExtraAffix(20).id, 20);
    }
}

TEST_F(PlayerDataManagerTest, ConditionRerollsWaitForAcceptance) {
    PlayerDataManager& m = WithMoney(5200);
    ASSERT_EQ(m.StudyBook(1, 0), Result::success);
    BookData& book = m.heroDatas.at(0)->bookData;
    // A copy, because ReplaceBookCondition later overwrites the vector it is taken from.
    const std::vector<BookCondition> active = book.currCondition;
    EXPECT_EQ(m.ReplaceBookCondition(book), Result::levelLimit) << "no proposal yet";
    ASSERT_EQ(m.ResetBookCondition(book), Result::success);
    // A second reroll is allowed while a proposal is waiting. It replaces the proposal rather than
    // adding to it, so two conditions remain, and it is charged again.
    ASSERT_EQ(m.ResetBookCondition(book), Result::success);
    EXPECT_EQ(m.money(), 0) << "two rerolls cost 1200";
    ASSERT_EQ(book.tempCondition.size(), 2u);
    EXPECT_EQ(book.currCondition.size(), 2u);
    EXPECT_EQ(book.currCondition[0].id, active[0].id);
    const std::vector<BookCondition> proposal = book.tempCondition;
    ASSERT_EQ(m.ReplaceBookCondition(book), Result::success);
    EXPECT_TRUE(book.tempCondition.empty());
    EXPECT_EQ(book.currCondition[1].id, proposal[1].id);
    EXPECT_EQ(book.currCondition[1].amount, proposal[1].amount);
    EXPECT_EQ(Stored(), RecordWriter::ToText(m.playerData));
}

TEST_F(PlayerDataManagerTest, ExtraAffixRerollChangesTheAffix) {
    // 4000 for the study and 4000 for the reroll.
    PlayerDataManager& m = WithMoney(8000);
    ASSERT_EQ(m.StudyBook(1, 0), Result::success);
    BookData& book = m.heroDatas.at(0)->bookData;
    const int32_t before = book.extraAffix.id;
    ASSERT_EQ(m.ResetBookExtraAffix(book), Result::success);
    EXPECT_NE(book.extraAffix.id, before);
}

TEST_F(PlayerDataManagerTest, EquippingSwapsWithTheBag) {
    PlayerDataManager& m = WithMoney(8000);
    ASSERT_EQ(m.StudyBook(0, 0), Result::success);
    ASSERT_EQ(m.StudyBook(1, 0), Result::success);
    HeroData& hero = *m.heroDatas.at(0);
    // The argument refers to an element of the very bag that the call changes, so EquipArtifact
    // has to cope with its parameter being overwritten during the swap.
    ASSERT_EQ(m.EquipArtifact(0, hero.bookBag[0]), Result::success);
    EXPECT_EQ(hero.bookData.id, 1);
    ASSERT_EQ(hero.bookBag.size(), 1u);
    EXPECT_EQ(hero.bookBag[0].id, 0);
    EXPECT_EQ(m.EquipArtifact(0, hero.bookData), Result::levelLimit) << "only a book from the bag";

    // Forgetting loses the equipped book only; equipping from the bag afterwards leaves no blank in it.
    ASSERT_EQ(m.ForgetBook(0), Result::success);
    EXPECT_FALSE(hero.studied);
    // Forgetting resets bookData to id 0 and level 0. Since 0 is also a real book's id, only the
    // studied flag tells whether a book is equipped.
    EXPECT_EQ(hero.bookData.id, 0);
    EXPECT_EQ(hero.bookData.level, 0);
    ASSERT_EQ(hero.bookBag.size(), 1u);
    // With nothing equipped there is no book to swap back, so the bag shrinks by one and the
    // passed reference no longer points to a bag entry.
    ASSERT_EQ(m.EquipArtifact(0, hero.bookBag[0]), Result::success);
    EXPECT_TRUE(hero.studied);
    EXPECT_EQ(hero.bookData.id, 0);
    EXPECT_TRUE(hero.bookBag.empty());
    EXPECT_EQ(Reloaded().heroDatas.at(0)->bookData.level, 1);
}

TEST_F(PlayerDataManagerTest, DamagedDocumentsAreKeptAsideNotUsed) {
    const char* documents[] = {
        "{not json",
        "[1, 2]",
        R"({"money":"lots"})",
        R"({"money":0.5,"heroDatas":[{"id":7}]})",
        R"({"money":0.5,"heroDatas":[{"id":0,"level":-1}]})",
        R"({"money":0.5,"heroDatas":[{"id":0,"level":9}]})",
        R"({"money":0.5,"heroDatas":[{"id":0},{"id":0}]})",
        R"({"money":0.5,"heroDatas":[{"id":0,"studied":true,"bookData":{"id":5,"level":1}}]})",
        R"({"money":0.5,"heroDatas":[{"id":1,"bookBag":[{"id":0,"level":1,"currCondition":[{"id":9,"amount":4}]}]}]})",
        R"({"money":-1})",
        R"({"money":0.5,"heroDatas":[{"id":99999999999999999999}]})",
        // Beyond what the game's arithmetic holds, or beyond the content.
        R"({"money":1e30})",
        R"({"money":0.5,"heroDatas":[{"id":0,"studied":true,"bookData":{"id":0,"level":1,"extraAffix":{"id":1,"value":1e10}}}]})",
        R"({"money":0.5,"heroDatas":[{"id":0,"studied":true,"bookData":{"id":0,"level":2000000000}}]})",
        R"({"money":0.5,"heroDatas":[{"id":0,"studied":true,"bookData":{"id":0,"level":1,"currCondition":[{"id":1,"amount":2000000000}]}}]})",
        R"({"money":0.5,"heroDatas":[{"id":0},{"id":1},{"id":2},{"id":3},{"id":4},{"id":5},{"id":6},{"id":7},{"id":8}]})",
    };
    std::vector<std::string> logged;
    engine::Log::SetQuiet(true);
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    for (const char* text : documents) {
        logged.clear();
        // Emptying the store frees the backup key, so each document lands under the same name. The
        // text is stored after the reset and before Manager(), which is the call that reads it.
        Prefs::UseMemory();
        PlayerDataManager::ResetInstance();
        Prefs::SetString(PPKey::playerData, text);
        PlayerDataManager& m = Manager();
        EXPECT_EQ(m.money(), 0) << text;
        ASSERT_EQ(m.playerData.heroDatas.size(), 1u) << text;
        EXPECT_EQ(m.heroDatas.at(0)->level, 0) << text;
        EXPECT_EQ(Prefs::GetString("playerData.damaged"), text);
        // The damaged text is moved, not copied: once the backup exists the original key is gone,
        // and the next start begins from nothing.
        EXPECT_FALSE(Prefs::HasKey(PPKey::playerData)) << text;
        ASSERT_EQ(logged.size(), 1u) << text;
        EXPECT_NE(logged[0].find("'playerData.damaged'"), std::string::npos) << logged[0];
    }
    // A second damaged document does not replace the first backup.
    PlayerDataManager::ResetInstance();
    Prefs::SetString(PPKey::playerData, "{again");
    Manager();
    EXPECT_EQ(Prefs::GetString("playerData.damaged"), documents[std::size(documents) - 1]);
    EXPECT_EQ(Prefs::GetString("playerData.damaged.2"), "{again");
}

// A damaged document the store could not copy aside stays in place; no save may write over it until it is kept.
TEST_F(PlayerDataManagerTest, ADamagedDocumentLeftInPlaceIsNotSavedOver) {
    // The map lives in the test rather than in the store, so its content survives a change of
    // store and can be examined directly.
    std::map<std::string, engine::PrefValue> saved{{PPKey::playerData, std::string("{\"money\":0.5,")}};
    bool failWrites = true;
    const auto useStore = [&] {
        auto store = std::make_unique<FailingStore>();
        store->saved = &saved;
        store->failWrites = &failWrites;
        Prefs::UseStore(std::move(store));
    };
    useStore();
    engine::Log::SetQuiet(true);

    // Writes fail at this point, so loading finds the damage but cannot make the backup; the
    // manager starts with no money and the text stays where it was.
    PlayerDataManager& m = Manager();
    EXPECT_EQ(m.money(), 0);
    failWrites = false;  // the store works again (the other program let go of it)
    // This save first retries the backup and only then writes the new progress over the original
    // key.
    m.money(300);
    EXPECT_EQ(std::get<std::string>(saved.at("playerData.damaged")), "{\"money\":0.5,") << "kept before saving";
    EXPECT_NE(std::get<std::string>(saved.at(PPKey::playerData)).find("heroDatas"), std::string::npos);

    failWrites = true;
    saved = {{PPKey::playerData, std::string("[")}};
    // The instance is not reset here, so the outcome relies on the manager noticing by itself that
    // the store has changed.
    useStore();
    Manager().money(300);
    EXPECT_EQ(std::get<std::string>(saved.at(PPKey::playerData)), "[") << "still failing: left alone";
    failWrites = false;
    Manager().money(300);
    EXPECT_EQ(std::get<std::string>(saved.at("playerData.damaged")), "[");
    // The store holds pointers to saved and failWrites, so it is replaced while both still exist;
    // TearDown runs after they are gone.
    Prefs::UseMemory();
}

TEST_F(PlayerDataManagerTest, SavedDocumentReadsBackEqual) {
    engine::Random::Inject({0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    // The operations cost 2000 + 4000 + 4000 + 600 = 10600. They leave an equipped book, a book in
    // the bag and a waiting proposal, so the document has those nested parts filled.
    PlayerDataManager& m = WithMoney(20000);
    ASSERT_EQ(m.UnlockHero(1), Result::success);
    ASSERT_EQ(m.StudyBook(1, 1), Result::success);
    ASSERT_EQ(m.StudyBook(0, 1), Result::success);
    ASSERT_EQ(m.ResetBookCondition(m.heroDatas.at(1)->bookData), Result::success);
    const std::string saved = Stored();
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(saved.rfind(R"({"money":)", 0), 0u) << "fields in their order: " << saved;
    EXPECT_EQ(RecordWriter::ToText(Reloaded().playerData), saved);
    EXPECT_FALSE(Prefs::HasKey("playerData.damaged"));
}

TEST_F(PlayerDataManagerTest, WithoutGameDataOnlyTheFormIsChecked) {
    // Clearing the scene removes the GameManager, leaving no hero or book lists to check ids
    // against.
    engine::Scene::Current().Clear();
    Prefs::SetString(PPKey::playerData, R"({"money":0.5,"heroDatas":[{"id":0},{"id":2,"level":3}]})");
    EXPECT_EQ(Manager().heroDatas.at(2)->level, 3);
    EXPECT_FALSE(Prefs::HasKey("playerData.damaged"));
}

// Progress read before the settings folder is opened must never be saved over the real progress in it.
TEST_F(PlayerDataManagerTest, DataReadBeforeTheSettingsOpenNeverOverwritesThem) {
    TempFolder folder;
    ASSERT_TRUE(Prefs::Open(folder.path()));
    Prefs::SetString(PPKey::playerData, R"({"money":2500,"heroDatas":[{"id":0,"level":2}]})");
    Prefs::Close();

    PlayerDataManager& early = Manager();
    EXPECT_EQ(early.money(), 0) << "nothing stored in memory yet";
    ASSERT_TRUE(Prefs::Open(folder.path()));
    engine::Log::SetQuiet(true);
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    // The call goes through the old reference on purpose. Manager() would notice the opened
    // settings and load them, and the save of outdated data would not be put to the test.
    early.money(100);
    EXPECT_EQ(logged.size(), 1u) << "the refused save is logged";
    EXPECT_NE(Stored().find("2500"), std::string::npos) << "refused: " << Stored();

    PlayerDataManager& m = Manager();
    EXPECT_EQ(m.money(), 2500) << "the next access reads the opened settings";
    EXPECT_EQ(m.heroDatas.at(0)->level, 2);
    m.money(2000);
    Prefs::Close();
    // Closing and opening again makes the last check read from the folder instead of from what was
    // in memory.
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Manager().money(), 2000);
    Prefs::Close();
}

// Read before the game data was loaded, the document is checked as soon as the game data is there.
TEST_F(PlayerDataManagerTest, DataReadBeforeTheGameDataIsCheckedOnceItComes) {
    engine::Scene::Current().Clear();
    const char* text = R"({"money":0.5,"heroDatas":[{"id":0},{"id":7,"level":3}]})";
    Prefs::SetString(PPKey::playerData, text);
    // Hero 7 is accepted for now, because without game data nothing says that the ids end at 2.
    EXPECT_EQ(Manager().heroDatas.count(7), 1u) << "no game data: only the form is checked";

    auto* game = engine::Scene::Current().Create("GameManager")->AddComponent<GameManager>();
    game->configManager.heroInfos.resize(3);
    engine::Log::SetQuiet(true);
    // This access finds game data that the first one lacked and checks the content again. Hero 7
    // now fails, so the whole document goes to the backup key and the player starts over with hero
    // 0 alone.
    PlayerDataManager& m = Manager();
    EXPECT_EQ(m.heroDatas.count(7), 0u);
    EXPECT_EQ(m.playerData.heroDatas.size(), 1u);
    EXPECT_EQ(Prefs::GetString("playerData.damaged"), text);
}
