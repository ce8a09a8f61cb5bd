/*
 * Drives the day's challenge window, and the run it starts, against a fake transport that holds
 * each request until the test answers it. Opening the window sends the question for the day; the
 * test then answers or fails that request by its index and runs a frame before it reads the
 * window's state, lines and boxes. A ready day hands its seed, hero and difficulty to the map and
 * its token and date to DailyRun, from which the later upload is checked. The window is pooled, so
 * one opening can inherit what an earlier one left behind.
 */
#include "online/Daily.h"
#include "OnlineFixture.h"
#include "core/PPKey.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "map/MapManager.h"
#include "online/DailyRun.h"
#include "online/Rank.h"
#include "online/RunHistory.h"
#include "ui/GameOver.h"

namespace {

// A day the game can play: the hero is known, a token is given and the attempt is unused. The
// tests below compare the window, the map and the upload with these same values, so a change here
// must be made there too.
constexpr const char* kToday =
    R"({"date":"2027-01-02","seed":424242,"hero":3,"difficulty":1,"token":"tok-1","attempted":false})";

class DailyTest : public OnlineTest {
  protected:
    // The request has already been sent when this returns, so any setting it should carry must be
    // stored before the call.
    Daily* Open() {
        ui->CreateDaily();
        return Top()->GetComponent<Daily>();
    }
    // The window opened last is the last child. At least one must be open, as back() on an empty
    // list is undefined.
    engine::GameObject* Top() const { return ui->popUpwindowParent->children().back(); }
    // Answers the newest request and runs the frame that lets the window take the answer in. With
    // nothing sent, size() - 1 wraps round and the transport's at() throws.
    void AnswerLast(long status, const std::string& body) {
        transport->Answer(transport->sent.size() - 1, status, body);
        Frame();
    }
    engine::ordered_json LastBody() const {
        return engine::ordered_json::parse(transport->sent.back().request.body);
    }
};

TEST_F(DailyTest, AsksForTheDayShowsItsHeroAndDifficultyAndStartsItsRun) {
    engine::Prefs::SetString(PPKey::gamerID, "player-7");
    Daily* daily = Open();
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].request.url, std::string(kBase) + "GetDaily");
    EXPECT_EQ(transport->sent[0].request.body, R"({"id":"player-7"})");
    EXPECT_EQ(daily->state, Daily::State::asking);
    EXPECT_EQ(daily->statusTt->text, texts->daily[7]);
    EXPECT_FALSE(daily->startBt->activeSelf());

    AnswerLast(200, kToday);
    EXPECT_EQ(daily->state, Daily::State::ready);
    EXPECT_TRUE(daily->startBt->activeSelf());
    EXPECT_TRUE(daily->details->activeSelf());
    EXPECT_EQ(daily->heroTt->text, parts.game->languages.GetHeroName(3));
    EXPECT_EQ(daily->difficultyValue->text, texts->heroMenu[8]);
    EXPECT_EQ(daily->dateTt->text,
              LanguageManager::FillNumber(texts->daily[1], std::string_view("2027-01-02")));
    EXPECT_EQ(daily->statusTt->text, "");

    // Goes through the button rather than StartRun(), so the button's wiring is tested as well.
    daily->startBt->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(ui->popUpwindowParent->children().empty()) << "the window closed for the run";
    MapManager* map = parts.game->map;
    EXPECT_EQ(map->mapData.seed, 424242);
    EXPECT_EQ(map->mapData.heroId, 3);
    EXPECT_EQ(map->mapData.difficulty, 1);
    // The token and date must outlive the closed window, since the upload at the run's end needs
    // them.
    const auto current = DailyRun::Current();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->token, "tok-1");
    EXPECT_EQ(current->date, "2027-01-02");
}

// What the window says for each answer: the attempt used, no answer of the function (offline, the service
// failing, a page that is no answer: its own line, no other reminder), a challenge the game cannot play;
// none of them can start a run.
TEST_F(DailyTest, WithoutTheDaysStairTheWindowSaysWhyAndCannotStart) {
    const struct {
        const char* what;
        long status; // 0: no answer at all
        std::string body;
        Daily::State state;
        // Index into texts->daily of the line the window must show.
        size_t line;
        // Whether the day's details are shown; the board button is expected to follow the same
        // value.
        bool details;
    } cases[] = {
        {"attempted", 200, R"({"date":"2027-01-02","seed":1,"hero":2,"difficulty":0,"attempted":true})",
         Daily::State::attempted, 5, true},
        {"offline", 0, "", Daily::State::offline, 6, false},
        {"failing", 500, "", Daily::State::offline, 6, false},
        {"not JSON", 200, "<html>", Daily::State::offline, 6, false},
        {"unknown hero", 200, R"({"date":"2027-01-02","seed":1,"hero":99,"difficulty":0,"token":"t"})",
         Daily::State::unavailable, 8, false},
        {"no token", 200, R"({"date":"2027-01-02","seed":1,"hero":1,"difficulty":0,"attempted":false})",
         Daily::State::unavailable, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before may have left, so that the check for an empty reminder below
        // speaks of this case alone.
        NetworkReminder::Reset();
        ui->PutAwayRemind();
        Daily* daily = Open();
        // Status 0 has to go through Fail: Answer would count it as a success, because 0 is below
        // 400.
        if (c.status == 0)
            transport->Fail(transport->sent.size() - 1, "Could not connect to server");
        else
            transport->Answer(transport->sent.size() - 1, c.status, c.body);
        Frame();
        EXPECT_EQ(daily->state, c.state);
        EXPECT_EQ(daily->statusTt->text, texts->daily[c.line]);
        EXPECT_FALSE(daily->startBt->activeSelf());
        EXPECT_EQ(daily->details->activeSelf(), c.details);
        EXPECT_EQ(daily->boardBt->activeSelf(), c.details);
        if (c.state == Daily::State::offline) EXPECT_EQ(Reminder(), "") << "the window's own line is enough";
        // Called directly, past the hidden button: StartRun itself must refuse, leaving the window
        // on top.
        daily->StartRun();
        EXPECT_EQ(Top(), daily->gameObject);
        daily->Close();
    }
}

// Without the day's stair the box is as large as its title, line and hints (the line stood alone in a box
// built for the hero and the buttons), and it is whole again for a day's stair when opened again.
TEST_F(DailyTest, WithoutTheDaysStairTheBoxHoldsItsLineAloneAndGrowsBackForADay) {
    // The overlap of two boxes equals the inner one just when the inner one lies wholly inside the
    // outer.
    const auto within = [](engine::GameObject* inner, engine::GameObject* outer) {
        const engine::Rect in = engine::RectTransform::Of(inner)->CanvasRect();
        return engine::RectTransform::Of(outer)->CanvasRect().Intersect(in) == in;
    };
    // How far below the box's top edge the title stands.
    const auto titleDrop = [](Daily* daily) {
        // Half the height is the top edge measured from the box's centre. A box 400 high with its
        // title at y 150 gives 200 - 150 = 50.
        return engine::RectTransform::Of(daily->gameObject)->sizeDelta.y / 2 -
               daily->title->gameObject->transform.localPosition.y;
    };
    // The second round starts from the box the first one left at full height, so shrinking is
    // tested after growing as well as before.
    for (int round = 0; round < 2; ++round) {
        Daily* daily = Open();
        transport->Fail(transport->sent.size() - 1, "Could not connect to server");
        Frame();
        engine::GameObject* box = daily->gameObject;
        EXPECT_EQ(engine::RectTransform::Of(box)->sizeDelta.y, Daily::compactHeight);
        const float drop = titleDrop(daily);
        for (const char* part : {"frame", "title", "rule", "close", "statusTt", "hints"})
            EXPECT_TRUE(within(box->Find(part), box)) << part;
        // The line may touch the rule and the hints but not overlap them: the shared height must
        // be 0.
        const engine::Rect line = engine::RectTransform::Of(daily->statusTt->gameObject)->CanvasRect();
        for (const char* part : {"rule", "hints"})
            EXPECT_EQ(engine::RectTransform::Of(box->Find(part))->CanvasRect().Intersect(line).h, 0) << part;
        daily->Close();

        daily = Open();
        AnswerLast(200, kToday);
        // The title must keep its distance from the top edge while the height changes, so it has
        // to move with that edge.
        EXPECT_EQ(engine::RectTransform::Of(daily->gameObject)->sizeDelta.y, Daily::fullHeight);
        EXPECT_EQ(titleDrop(daily), drop);
        // box was taken before the close and still serves here because the window is pooled; the
        // frame must grow along with it.
        EXPECT_EQ(engine::RectTransform::Of(box->Find("frame"))->sizeDelta.y, Daily::fullHeight);
        daily->Close();
    }
}

// Both openings share one component, so a late answer finds a live window again. It must be told
// apart by the opening that asked: request 0 belongs to the first, request 1 to the second.
TEST_F(DailyTest, AnAnswerForAClosedWindowIsDropped) {
    Daily* daily = Open();
    daily->Close();
    Daily* again = Open();
    ASSERT_EQ(again, daily) << "pooled";
    transport->Answer(0, 200, kToday); // the first opening's answer
    Frame();
    EXPECT_EQ(again->state, Daily::State::asking);
    AnswerLast(200, kToday);
    EXPECT_EQ(again->state, Daily::State::ready);
}

// The day's run ends on floor 9: the history keeps it as the day's, and its upload goes to the day's board
// with the day's token; the next ordinary run goes to the deepest board as before.
TEST_F(DailyTest, TheDaysRunUploadsToTheDailyBoardWithItsToken) {
    engine::Prefs::SetString(PPKey::userName, "Ada");
    Daily* daily = Open();
    AnswerLast(200, kToday);
    daily->StartRun();
    engine::Loop::Run(2);
    MapManager* map = parts.game->map;
    // Levels count from 0, so level 8 is the floor 9 expected in the upload.
    map->mapData.level = 8;
    ui->CreateGameOver();
    EXPECT_EQ(RunHistory::Load().back().date, "2027-01-02");
    Top()->Find("upload")->GetComponent<engine::Button>()->Press();
    // No frame runs between the press and this read, so the press itself must have sent the
    // upload.
    engine::ordered_json body = LastBody();
    EXPECT_EQ(transport->sent.back().request.url, std::string(kBase) + "SetScore");
    EXPECT_EQ(body.value("board", ""), "daily");
    EXPECT_EQ(body.value("date", ""), "2027-01-02");
    EXPECT_EQ(body.value("token", ""), "tok-1");
    EXPECT_EQ(body.value("floor", 0), 9);
    EXPECT_EQ(body.value("heroId", -1), 3);
    EXPECT_EQ(Reminder(), texts->daily[11]);
    // The service replayed it and found the same end: the past run is verified.
    EXPECT_FALSE(RunHistory::Load().back().verified);
    AnswerLast(200, R"({"verified":true})");
    EXPECT_TRUE(RunHistory::Load().back().verified);

    // An ordinary run must shed the day's date and token, or its score would go to the daily
    // board.
    map->StartNewGame(0, Difficulty::Normal);
    engine::Loop::Run(2);
    map->mapData.level = 4;
    ui->CreateGameOver();
    EXPECT_EQ(RunHistory::Load().back().date, "");
    Top()->Find("upload")->GetComponent<engine::Button>()->Press();
    body = LastBody();
    EXPECT_EQ(body.value("board", ""), "deepest");
    EXPECT_FALSE(body.contains("token"));
    // The answer belongs to the newer run. The history is oldest first, so back() is this run and
    // front() the daily one, whose mark must not change.
    AnswerLast(200, R"({"verified":false})");
    EXPECT_FALSE(RunHistory::Load().back().verified);
    EXPECT_TRUE(RunHistory::Load().front().verified) << "the daily run's mark is kept";
}

TEST_F(DailyTest, TheBoardButtonOpensTheLeaderboardOnTodaysDailyBoard) {
    Daily* daily = Open();
    AnswerLast(200, kToday);
    daily->boardBt->GetComponent<engine::Button>()->Press();
    auto* rank = Top()->GetComponent<Rank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->currBoard, Rank::daily);
    // The last request is now the leaderboard's own, sent on opening. Its date is compared with
    // Rank::DailyDate(0), not with the date in kToday.
    EXPECT_EQ(LastBody().value("date", ""), Rank::DailyDate(0));
}

} // namespace
