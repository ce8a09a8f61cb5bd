/*
 * Checks the history of past runs from its stored text up to the window that lists it. The store's
 * tests work on settings kept in memory: they add, change and reload runs, and feed in text the
 * store must refuse. The window's tests play runs to their end screens, which write the entries,
 * or add entries by hand, then open the window and read its rows, chart and best floors. Runs are
 * stored oldest first but listed newest first, so the same run has a different index in each.
 */
#include "online/History.h"
#include "../ui/RunEndFixture.h"
#include "core/PPKey.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/RunHistory.h"
#include "ui/Ending.h"
#include "ui/GameOver.h"
#include "ui/UiKit.h"

namespace {

// Makes runs one hour apart from the start of 2027-01-01 UTC, so a higher i is a later run and the
// first 24 share one date. The hour count is widened to 64 bits before multiplying, since from i =
// 597 on the product would overflow a 32-bit int.
PastRun PastRunOf(int i, int hero = 0, int floor = 5) {
    PastRun run;
    run.id = "run-" + std::to_string(i);
    run.endedAt = 1798761600000 + int64_t{i} * 3600000;
    run.heroId = hero;
    run.floor = floor;
    run.score = 10 * i;
    return run;
}

TEST(RunHistoryStore, KeepsTheLast200RunsOldestFirstAndReadsBackEveryField) {
    engine::Prefs::UseMemory();
    PastRun full = PastRunOf(0, 3, 51);
    full.heroLevel = 4;
    full.difficulty = 2;
    full.won = true;
    full.killer = 7;
    full.minutes = 48;
    full.verified = true;
    full.date = "2027-01-01";
    full.record = "AAEC";
    RunHistory::Add(full);
    std::vector<PastRun> runs = RunHistory::Load();
    ASSERT_EQ(runs.size(), 1u);
    // Refers into runs, so it must not be used once runs is assigned again below.
    const PastRun& back = runs[0];
    // A field added to PastRun must be added to both lists, or its loss in storage goes unnoticed
    // here.
    EXPECT_EQ(
        std::tie(back.id, back.endedAt, back.heroId, back.heroLevel, back.difficulty, back.floor, back.won,
                 back.killer, back.score, back.minutes, back.verified, back.date, back.record),
        std::tie(full.id, full.endedAt, full.heroId, full.heroLevel, full.difficulty, full.floor, full.won,
                 full.killer, full.score, full.minutes, full.verified, full.date, full.record));

    // With run-0 this makes 205 runs, five more than are kept: run-0 to run-4 fall out and run-5
    // to run-204 remain.
    for (int i = 1; i < 205; ++i)
        RunHistory::Add(PastRunOf(i));
    runs = RunHistory::Load();
    ASSERT_EQ(runs.size(), RunHistory::kept);
    EXPECT_EQ(runs.front().id, "run-5") << "the oldest runs go first";
    EXPECT_EQ(runs.back().id, "run-204");

    RunHistory::Change("run-100", [](PastRun& r) { r.verified = true; });
    RunHistory::Change("run-0", [](PastRun& r) { r.score = 1; }); // no longer kept: nothing happens
    runs = RunHistory::Load();
    // run-5 stands at index 0, so run-100 is at 100 - 5 = 95.
    EXPECT_TRUE(runs[95].verified);
    EXPECT_EQ(runs.size(), RunHistory::kept);
}

// A history that does not parse, comes from a newer version or holds a run no game can end is set aside
// whole (nothing lost), and the history starts again.
TEST(RunHistoryStore, DamagedTextIsSetAsideAndTheHistoryStartsAgain) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"does not parse", "{\"version\":1,\"runs\":[{"},
        {"newer version", R"({"version":2,"runs":[]})"},
        {"unknown hero", R"({"version":1,"runs":[{"id":"a","heroId":99}]})"},
        {"floor past the stair", R"({"version":1,"runs":[{"id":"a","floor":52}]})"},
        {"floor 0", R"({"version":1,"runs":[{"id":"a","floor":0}]})"},
        {"hero level 9", R"({"version":1,"runs":[{"id":"a","heroLevel":9}]})"},
        {"a list, not the document", R"([1,2])"},
    };
    ResetEngineForScene();
    std::string error;
    const GameScene::Parts parts = GameScene::BuildGame(error); // the game data, to check the ids against
    ASSERT_TRUE(error.empty() && parts.game) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::UseMemory();
        // Written straight to the settings, because Add would not produce such text.
        engine::Prefs::SetString(PPKey::runHistory, c.text);
        // Loading is what sets the bad text aside, so it must come before the look at the
        // ".damaged" key.
        EXPECT_TRUE(RunHistory::Load().empty());
        EXPECT_EQ(engine::Prefs::GetString(std::string(PPKey::runHistory) + ".damaged"), c.text);
        RunHistory::Add(PastRunOf(1));
        EXPECT_EQ(RunHistory::Load().size(), 1u);
    }
}

// The edges of a day and of the calendar. -1 must round down to the day before, where plain
// integer division would give day 0. 2000 has a February 29 and 2100 has none, so a simple
// every-fourth-year rule would give 2100-02-29 for the last case.
TEST(RunHistoryStore, DatesAreUtcDays) {
    const struct {
        int64_t ms;
        const char* date;
    } cases[] = {{0, "1970-01-01"},
                 {86399999, "1970-01-01"},
                 {-1, "1969-12-31"},
                 {951782400000, "2000-02-29"},
                 {1798761600000, "2027-01-01"},
                 {1798761599999, "2026-12-31"},
                 {4107542400000, "2100-03-01"}};
    for (const auto& c : cases)
        EXPECT_EQ(RunHistory::Date(c.ms), c.date) << c.ms;
}

class HistoryTest : public RunEndTest {
  protected:
    History* Open() {
        ui->CreateHistory();
        return Top()->GetComponent<History>();
    }
    // Pooled rows and bars stay as inactive children after a close, so only the active ones count
    // as shown. Their order among the children is kept.
    static std::vector<engine::GameObject*> Active(engine::GameObject* parent) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* child : parent->children())
            if (child->activeSelf()) out.push_back(child);
        return out;
    }
    // The row must have a child of this name with a Text on it; neither is checked.
    static std::string Cell(engine::GameObject* row, const char* name) {
        return row->Find(name)->GetComponent<engine::Text>()->text;
    }
};

// The hero falls on floor 9 of a Hard run with the third hero: the history keeps the run with its soul score;
// a conquered stair is kept with its score, completed when the service's clock answers.
TEST_F(HistoryTest, AFallAndAConqueredStairAreKeptWithTheirScores) {
    map->StartNewGame(2, Difficulty::Hard);
    engine::Loop::Run(2);
    // Levels count from 0: level 8 is floor 9, and level 50 further down is floor 51.
    map->mapData.level = 8;
    // Souls give the run something to score, and the kept score must be the one the end screen
    // worked out.
    map->mapData.souls = {{3, 2}};
    ui->CreateGameOver();
    auto* over = Top()->GetComponent<GameOver>();
    ASSERT_NE(over, nullptr);
    std::vector<PastRun> runs = RunHistory::Load();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].heroId, 2);
    EXPECT_EQ(runs[0].difficulty, 1);
    EXPECT_EQ(runs[0].floor, 9);
    EXPECT_FALSE(runs[0].won);
    EXPECT_EQ(runs[0].score, over->soulScore);
    EXPECT_EQ(runs[0].heroLevel, 0);
    EXPECT_FALSE(runs[0].id.empty());
    over->BackStartMenu();

    map->StartNewGame(0, Difficulty::Normal);
    engine::Loop::Run(2);
    map->mapData.level = 50;
    // The run's start in milliseconds. The clock's answer below is 20 * 60000 = 1200000 later, a
    // run of 20 minutes.
    engine::Prefs::SetString(PPKey::startTime, std::to_string(1'000'000'000'000LL));
    // Drops earlier calls, so that pending[0] below is the ending's question for the time.
    cloud->pending.clear();
    ui->CreateEnding();
    auto* ending = Top()->GetComponent<Ending>();
    ASSERT_NE(ending, nullptr);
    runs = RunHistory::Load();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[1].won);
    EXPECT_EQ(runs[1].floor, 51);
    // The run is kept at once, before the clock answers, so a lost answer costs the time score but
    // not the run.
    EXPECT_EQ(runs[1].score, ending->ttScore);
    ASSERT_EQ(cloud->pending.size(), 1u);
    cloud->pending[0](true, R"({"time":)" + std::to_string(1'000'000'000'000LL + 20 * 60000) + "}");
    // The entry is loaded afresh: the answer must have changed the stored run, not just the
    // screen.
    EXPECT_EQ(RunHistory::Load()[1].score, ending->ttScore) << "with the time score";
    // Were the time score 0, the check above would hold even if the stored run had not been
    // updated.
    EXPECT_GT(ending->tScore, 0);
}

TEST_F(HistoryTest, ListsTheRunsNewestFirstChartsThemAndShowsEachHerosBest) {
    // An empty history first: the hint stands in place of rows and bars.
    History* empty = Open();
    ASSERT_NE(empty, nullptr);
    engine::Loop::Run(0.1f);
    EXPECT_TRUE(empty->emptyHint->gameObject->activeSelf());
    EXPECT_TRUE(Active(empty->listContent).empty());
    EXPECT_TRUE(Active(empty->chart).empty());
    empty->Close();

    PastRun won = PastRunOf(2, 1, 51);
    won.won = true;
    won.verified = true;
    won.record = "AAEC";
    PastRun slain = PastRunOf(1, 1, 12);
    slain.killer = 3;
    // Added in the order the runs ended, oldest first, as the store expects; the window has to
    // turn the order round.
    RunHistory::Add(PastRunOf(0, 0, 7));
    RunHistory::Add(slain);
    RunHistory::Add(won);
    std::vector<std::string> watched;
    History* history = Open();
    EXPECT_EQ(history, empty) << "pooled";
    // Set on the pooled window and then carried through a close and a new opening, so the callback
    // must survive both. No frame runs before that close.
    history->watch = [&](const PastRun& run) { watched.push_back(run.id); };
    history->Close();
    history = Open();
    engine::Loop::Run(0.1f);
    EXPECT_FALSE(history->emptyHint->gameObject->activeSelf());
    EXPECT_TRUE(history->loadComplete);
    const auto rows = Active(history->listContent);
    ASSERT_EQ(rows.size(), 3u) << "rows put back at the close are taken again, not added twice";
    EXPECT_EQ(Cell(rows[0], "Floor"), "51");
    // The three ways to end a row: a conquered stair, a fall to a known killer by name, and a fall
    // with no killer recorded.
    EXPECT_EQ(Cell(rows[0], "End"), texts->history[11]);
    EXPECT_EQ(Cell(rows[1], "End"),
              LanguageManager::FillNumber(texts->history[12], parts.game->languages.GetActorName(3)));
    EXPECT_EQ(Cell(rows[2], "End"), texts->history[13]);
    EXPECT_EQ(Cell(rows[2], "Date"), "2027-01-01");
    // No hero level was set on this run, and it is shown as level 1.
    EXPECT_EQ(Cell(rows[1], "Hero"), parts.game->languages.GetHeroName(1) + " " +
                                         LanguageManager::FillNumber(texts->history[16], 1));
    EXPECT_TRUE(rows[0]->Find("Verified")->activeSelf());
    EXPECT_FALSE(rows[1]->Find("Verified")->activeSelf());
    EXPECT_FALSE(rows[1]->Find("Watch")->activeSelf()) << "no record, nothing to watch";
    ASSERT_TRUE(rows[0]->Find("Watch")->activeSelf());
    rows[0]->Find("Watch")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(watched, std::vector<std::string>{"run-2"});

    // Oldest at the left; the conquered stair's bar is gold and the tallest.
    const auto bars = Active(history->chart);
    ASSERT_EQ(bars.size(), 3u);
    // Only the red channel is compared, as a sign of the gold colour.
    EXPECT_EQ(bars[2]->GetComponent<engine::Image>()->color.r, UiKit::gold.r);
    EXPECT_GT(engine::RectTransform::Of(bars[2])->height(), engine::RectTransform::Of(bars[1])->height());
    EXPECT_GT(engine::RectTransform::Of(bars[1])->height(), engine::RectTransform::Of(bars[0])->height());
    // The chart's scale: floors 1, 25 and 51, the conquered stair's bar up to the 51's guide.
    engine::GameObject* box = history->chart->parent();
    std::vector<std::string> ticks;
    std::vector<float> guides;
    for (engine::GameObject* part : box->children()) {
        if (part->name == "tick") ticks.push_back(part->GetComponent<engine::Text>()->text);
        if (part->name == "guide") guides.push_back(engine::RectTransform::Of(part)->CanvasRect().center().y);
    }
    // Both lists follow the order of the children, so guides[0] belongs to floor 1 and guides[2]
    // to floor 51.
    EXPECT_EQ(ticks, (std::vector<std::string>{"1", "25", "51"}));
    ASSERT_EQ(guides.size(), 3u);
    const engine::Rect top = engine::RectTransform::Of(bars[2])->CanvasRect();
    // (its top: the edge away from floor 1's guide, whichever way the canvas counts)
    const float barTop = std::abs(top.y - guides[0]) > std::abs(top.yMax() - guides[0]) ? top.y : top.yMax();
    EXPECT_NEAR(barTop, guides[2], 1);
    const auto best = Active(history->best);
    // One entry for each hero of the game, played or not.
    ASSERT_EQ(best.size(), parts.game->configManager.heroInfos.size());
    EXPECT_EQ(Cell(best[0], "Best"), "7");
    // Hero 1 has runs to floors 12 and 51, and the higher one counts. Hero 2 has none and gets a
    // text instead of a number.
    EXPECT_EQ(Cell(best[1], "Best"), "51");
    EXPECT_EQ(Cell(best[2], "Best"), texts->history[18]);
}

} // namespace
