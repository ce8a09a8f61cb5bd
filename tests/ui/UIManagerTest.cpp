/*
 * Exercises the UI scene's pop-up windows, reminders, notices about stored progress, info boards,
 * soul icons and floor banner, calling ui as the game would and reading back texts, active flags
 * and pool sizes. Pop-up windows are children of popUpwindowParent, with the newest last, so the
 * tests take children().back() as the top window. Closing takes a window out of that list and
 * returns it to its pool, which is why the order of closing decides which object comes next. Timed
 * behaviour is checked by running the engine loop for a set number of seconds between checks.
 */
#include "UiSceneFixture.h"
#include "TempFolder.h"
#include "core/LanguageManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "ui/ActorInfoBoard.h"
#include "ui/HeroInfoBoard.h"
#include "ui/RemindBoard.h"
#include "ui/CustomButton.h"
#include "ui/Warning.h"

using engine::GameObject;

namespace {
// The lookup's result is dereferenced unchecked, so g must hold a Text somewhere below it. Where a
// board may be absent, the caller tests for that first.
std::string FirstText(GameObject* g) { return g->GetComponentInChildren<engine::Text>(true)->text; }
} // namespace

class UIManagerTest : public UiSceneTest {
protected:
    // Counts hidden windows too: a warning covered by another stays a child of the layer and only
    // a closed one leaves it.
    size_t Windows() const { return ui->popUpwindowParent->children().size(); }
    bool Blocking() const { return ui->popUpwindowParent->GetComponent<engine::Image>()->raycastTarget; }
};

TEST_F(UIManagerTest, OnlyTheTopWindowShowsAndTheLayerBlocksTouchesWhileAnyIsOpen) {
    EXPECT_FALSE(Blocking());
    ui->CreateWarning(7, [] {}, [] {});
    GameObject* first = ui->popUpwindowParent->children().back();
    ui->CreateWarning(9, [] {}, [] {});
    GameObject* second = ui->popUpwindowParent->children().back();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(Blocking());
    // The store's warning has its own title and captions; closing it shows the first one as it was.
    auto* store = second->GetComponent<Warning>();
    EXPECT_EQ(store->title->text, texts->warning[12]);
    EXPECT_EQ(store->determineTt->text, texts->warning[10]);
    EXPECT_EQ(store->cancelTt->text, texts->warning[11]);
    // Store texts belong to this window alone, so cancelling it must uncover the first with its
    // own content 7 and title 0 untouched.
    store->Cancel();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->GetComponent<Warning>()->content->text, texts->warning[7]);
    EXPECT_EQ(first->GetComponent<Warning>()->title->text, texts->warning[0]);
    first->GetComponent<Warning>()->Determine();
    EXPECT_EQ(Windows(), 0u);
    EXPECT_FALSE(Blocking());
    // Pooled windows are reused first in, first out.
    EXPECT_EQ(ui->warningPool.Size(), 2);
    // The second window was closed first, by Cancel, and the first one after it, by Determine. The
    // front of the queue is therefore the second; a pool that reused the latest return would hand
    // back the first.
    ui->CreateWarning(14, [] {}, [] {});
    EXPECT_EQ(ui->popUpwindowParent->children().back(), second);
}

TEST_F(UIManagerTest, EscapeAnswersTheTopWarningAsItsCancelButton) {
    int cancelled = 0, confirmed = 0;
    // Separate counters tell the two answers apart: Escape must raise cancelled and leave
    // confirmed at 0.
    ui->CreateWarning(7, [&] { ++confirmed; }, [&] { ++cancelled; });
    // The key is answered within this call, as the checks below run without a loop tick.
    engine::Input::KeyDown(engine::Key::Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(Windows(), 0u);
    engine::Input::KeyDown(engine::Key::Escape);  // nothing open: nothing happens
    EXPECT_EQ(cancelled, 1);
    // A window with a close button closes as that button would, uncovering the one below.
    ui->CreateWarning(7, [] {}, [] {});
    ui->CreateSoulBag();
    ASSERT_EQ(Windows(), 2u);
    engine::Input::KeyDown(engine::Key::Escape);
    ASSERT_EQ(Windows(), 1u);
    // The window left is a Warning, so Escape closed the soul bag on top and not the one below it.
    EXPECT_NE(ui->popUpwindowParent->children().back()->GetComponent<Warning>(), nullptr);
}

// The store's first question (buy or sell, both choices) has a way out: its close button, and Escape, leave
// without either; other warnings show no close button.
TEST_F(UIManagerTest, TheStoresQuestionCanBeLeftWithoutAChoice) {
    int chosen = 0;
    // Both answers raise the same counter, so a final 0 proves that neither Escape nor the close
    // button ran a callback.
    ui->CreateWarning(9, [&] { ++chosen; }, [&] { ++chosen; });
    auto* warning = ui->popUpwindowParent->children().back()->GetComponent<Warning>();
    ASSERT_NE(warning->leaveBt, nullptr);
    EXPECT_TRUE(warning->leaveBt->activeSelf());
    engine::Input::KeyDown(engine::Key::Escape);
    EXPECT_EQ(Windows(), 0u);
    ui->CreateWarning(9, [&] { ++chosen; }, [&] { ++chosen; });
    warning = ui->popUpwindowParent->children().back()->GetComponent<Warning>();
    warning->leaveBt->GetComponent<CustomButton>()->Press();
    EXPECT_EQ(Windows(), 0u);
    EXPECT_EQ(chosen, 0);
    // This warning reuses the pooled object that last showed question 9 with its close button on,
    // so the button has to be switched off again on reuse.
    ui->CreateWarning(7, [] {}, [] {});
    EXPECT_FALSE(ui->popUpwindowParent->children().back()->GetComponent<Warning>()->leaveBt->activeSelf());
}

TEST_F(UIManagerTest, ConfirmingClosesTheWarningBeforeItsCallbackOpensTheNext) {
    int cancelled = 0;
    // The confirm callback opens a window itself. Finding exactly one window, active and with
    // index 6, shows that closing warning 4 neither left it behind nor took the new one along.
    ui->CreateWarning(4, [this] { ui->CreateWarning(6, [] {}, [] {}); }, [&] { ++cancelled; });
    ui->popUpwindowParent->children().back()->GetComponent<Warning>()->Determine();
    ASSERT_EQ(Windows(), 1u);
    GameObject* top = ui->popUpwindowParent->children().back();
    EXPECT_TRUE(top->activeSelf());
    EXPECT_EQ(top->GetComponent<Warning>()->warningContIdx, 6);
    EXPECT_EQ(cancelled, 0);
}

// A reminder grows to hold its whole text (the network's reminders in either language), and a short one
// keeps the board's own height; it still ends 10 units below the top edge.
TEST_F(UIManagerTest, AReminderGrowsToHoldItsWholeText) {
    // Each call replaces the reminder already shown, so the search finds the board holding this
    // text. The returned height lets the caller compare a short text with a long one.
    const auto heightFor = [&](const std::string& text) {
        ui->CreateRemindBoard(text);
        auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>();
        auto* words = board->gameObject->GetComponentInChildren<engine::Text>(true);
        const float box = engine::RectTransform::Of(words->gameObject)->height();
        EXPECT_GE(box + 0.5f, words->PreferredSize().y) << text;
        // targetY is the board's centre, so half its height is added to reach its top edge. With a
        // parent 720 high and a board 100 high, targetY is 360 - 50 - 10 = 300 and the edge is at
        // 350, within the limit of 351 that leaves one unit of tolerance.
        EXPECT_LE(board->targetY + engine::RectTransform::Of(board->gameObject)->height() / 2,
                  engine::RectTransform::Of(ui->gameObject)->height() / 2 - 9) << text;
        return engine::RectTransform::Of(board->gameObject)->height();
    };
    const float shortOne = heightFor("Saved.");
    std::string longOne;
    for (int i = 0; i < 4; ++i)
        longOne += "No connection to the game's service: the game goes on offline. ";
    EXPECT_GT(heightFor(longOne), shortOne);
}

TEST_F(UIManagerTest, ANewReminderReplacesTheShownOneAndEachGoesAfterFiveSeconds) {
    ui->CreateRemindBoard(8);
    auto* first = engine::Scene::Current().FindObjectOfType<RemindBoard>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FirstText(first->gameObject), texts->remind[8]);
    engine::Loop::Run(1);
    // Risen 60 units into the band at the top of the screen, ending 10 units below its top edge.
    const float top = engine::RectTransform::Of(ui->gameObject)->height() / 2 -
                      engine::RectTransform::Of(first->gameObject)->height() / 2 - 10;
    EXPECT_NEAR(first->gameObject->transform.localPosition.y, top, 1);
    EXPECT_NEAR(first->targetY, top, 0.01f);
    ui->CreateRemindBoard(std::string("second"));
    EXPECT_EQ(engine::Scene::Current().FindObjectsOfType<RemindBoard>().size(), 1u);
    auto* second = engine::Scene::Current().FindObjectOfType<RemindBoard>();
    EXPECT_EQ(FirstText(second->gameObject), "second");
    // The first reminder had already run for one second. Had its countdown carried over, the
    // shared board would vanish 4 seconds from here; still showing at 4.9 proves that the new text
    // restarted the five seconds, and 0.2 more passes them.
    engine::Loop::Run(4.9f);
    EXPECT_TRUE(second->gameObject->activeInHierarchy());
    engine::Loop::Run(0.2f);
    EXPECT_EQ(engine::Scene::Current().FindObjectOfType<RemindBoard>(), nullptr);
    EXPECT_EQ(ui->remindBoardPool.Size(), 1);  // the same object served both
}

// Stored progress rescued, set aside or not savable: the player reads it once, in the reminder, in its
// language.
TEST_F(UIManagerTest, StoredProgressTroubleIsToldOnceInAReminder) {
    engine::Prefs::Notify(engine::PrefsNotice::salvaged);
    // Both notices arrive before the loop runs, so they share one reminder, joined by a line break
    // in the order they were sent.
    engine::Prefs::Notify(engine::PrefsNotice::cannotSave);
    engine::Loop::Run(0.1f);
    auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(FirstText(board->gameObject), texts->remind[21] + "\n" + texts->remind[23]);
    // Outlasts the five-second reminder, so a board found after the repeated notice could only be
    // a new one.
    engine::Loop::Run(6);
    engine::Prefs::Notify(engine::PrefsNotice::cannotSave);
    engine::Loop::Run(0.1f);
    EXPECT_EQ(engine::Scene::Current().FindObjectOfType<RemindBoard>(), nullptr) << "told twice";
}

// Each later notice about the stored progress reads as its own text; a store restored from its backup
// names the backup's moment (a floor entrance, or the game put away).
TEST_F(UIManagerTest, EachStoredProgressNoticeHasItsText) {
    // Gives the notice a moment to appear, reads it, then waits until the reminder has gone so
    // that the next notice starts with none on screen. With no board it returns an empty text, and
    // the comparison fails instead of the lookup crashing.
    const auto shown = [&] {
        engine::Loop::Run(0.1f);
        auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>();
        const std::string text = board ? FirstText(board->gameObject) : "";
        engine::Loop::Run(6);
        return text;
    };
    const std::pair<engine::PrefsNotice, std::string> notices[] = {
        {engine::PrefsNotice::unsavedAtClose, texts->keeping[1]},
        {engine::PrefsNotice::piecedFromPages, texts->keeping[4]},
        {engine::PrefsNotice::cannotOpen, texts->keeping[5]},
        {engine::PrefsNotice::wasEmpty, texts->keeping[6]},
    };
    for (const auto& [notice, text] : notices) {
        engine::Prefs::Notify(notice);
        EXPECT_EQ(shown(), text);
    }
    // The number in the moment's name goes into the text: "floor 7" expects keeping[2] filled with
    // 7, while "away" expects keeping[3] as it stands.
    for (const char* moment : {"floor 7", "away"}) {
        TempFolder folder;
        ASSERT_TRUE(engine::Prefs::Open(folder.path()));
        engine::Prefs::SetInt("gold", 3);
        ASSERT_TRUE(engine::Prefs::Backup(moment));
        engine::Prefs::Close();
        // Emptying the store's file after closing it leaves the backup as the only source of the
        // gold, so reading 3 after reopening proves the restore.
        std::filesystem::resize_file(folder / "prefs.sqlite", 0);
        ASSERT_TRUE(engine::Prefs::Open(folder.path()));
        EXPECT_EQ(engine::Prefs::GetInt("gold"), 3);
        EXPECT_EQ(shown(), std::string(moment) == "away" ? texts->keeping[3]
                                                        : LanguageManager::FillNumber(texts->keeping[2], 7));
        // Leaves the folder's store before the TempFolder goes out of scope at the end of this
        // pass.
        engine::Prefs::UseMemory();
    }
}

TEST_F(UIManagerTest, InfoBoardsAreMadeOnceAndFoundAgainWhileHidden) {
    ActorInfoBoard* board = ui->CreateActorInfoBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->gameObject->activeSelf());
    // The board is still inactive here, so a lookup that skipped hidden objects would build a
    // second one.
    EXPECT_EQ(ui->CreateActorInfoBoard(), board);
    HeroInfoBoard* hero = ui->CreateHeroInfoBoard();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(ui->CreateHeroInfoBoard(), hero);
    EXPECT_EQ(board->gameObject->parent(), ui->gameInfoParent);
}

TEST_F(UIManagerTest, SoulIconsShowTheirMarkAndAmountAsAsked) {
    GameObject* list = engine::Scene::Current().Create("list", ui->popUpwindowParent);
    // The first and third arguments are both 3, so the mark shows; the next icon pairs 4 with 3
    // and has none. The last argument alone switches the amount.
    GameObject* selected = ui->CreateSoulObj(3, list, 3, false);
    EXPECT_TRUE(selected->Find("rect")->activeSelf());
    EXPECT_FALSE(selected->Find("Amount")->activeSelf());
    GameObject* other = ui->CreateSoulObj(4, list, 3, true);
    EXPECT_FALSE(other->Find("rect")->activeSelf());
    EXPECT_TRUE(other->Find("Amount")->activeSelf());
    EXPECT_EQ(other->Find("icon")->GetComponent<engine::Image>()->address, "Icons/Souls/soul_4.png");
    // A new icon comes without a click handler.
    EXPECT_EQ(other->GetComponent<engine::Button>()->onClick.Count(), 0u);
}

TEST_F(UIManagerTest, TheFloorBannerNamesTheFloorAndFoldsAway) {
    ui->CreateMapLayerBoard(1);
    GameObject* banner = ui->remindParent->children().back();
    std::string expected = texts->remind[15];
    // Fills in the floor number at each question mark, so "? / ?" would become "1 / 1". The loop
    // ends because the inserted digit adds no new mark.
    for (size_t at; (at = expected.find('?')) != std::string::npos;) expected.replace(at, 1, "1");
    EXPECT_EQ(FirstText(banner), expected);
    engine::Loop::Run(1.0f);
    // Still at full height after one second; within the next 0.35 seconds it must fold, go
    // inactive and return to its pool.
    EXPECT_FLOAT_EQ(banner->transform.localScale.y, 1);
    engine::Loop::Run(0.35f);
    EXPECT_FALSE(banner->activeInHierarchy());
    EXPECT_EQ(ui->mapLayerBoardPool.Size(), 1);
}
