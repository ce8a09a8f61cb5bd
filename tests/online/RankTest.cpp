/*
 * Drives the leaderboard window and checks the requests it sends, the rows it lists, its tabs and
 * boards, and its reminders. In most tests opening the window sends a request, AnswerLast supplies
 * the JSON reply, and frames are then ticked so that the reply is delivered and rows appear one by
 * one. Tabs and boards ignore presses until the listing is complete, so each test lets a listing
 * finish before it switches. Two tests replace the fake transport with libcurl and a server on
 * loopback, and there Settle takes the place of AnswerLast.
 */
#include "online/Rank.h"
#include "OnlineFixture.h"
#include "TempFolder.h"
#include "actors/Hero.h"
#include "buildings/SoulBag.h"
#include "cloud/CloudService.h"
#include "cloud/OpenStore.h"
#include "core/PPKey.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "map/MapManager.h"
#include "ui/GameOver.h"

#include <httplib.h>

#include <algorithm>
#include <thread>

namespace {

// The helpers find parts of the window by child name ("Mark", "RankNum", "Floor") and use the
// result without a null check, so a renamed child breaks them at once.
class RankTest : public OnlineTest {
  protected:
    // Takes the last child of the popup parent, which is the window opened latest. The result is
    // null if that child holds no Rank.
    Rank* Open() {
        ui->CreateRank();
        return ui->popUpwindowParent->children().back()->GetComponent<Rank>();
    }
    // Inactive children are skipped, so the result holds the rows on show in their display order,
    // and an index into it is a position in the list.
    static std::vector<engine::GameObject*> Rows(Rank* rank) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* row : rank->rankInfoContent->children())
            if (row->activeSelf()) out.push_back(row);
        return out;
    }
    static std::string Cell(engine::GameObject* row, const char* name) {
        return row->Find(name)->GetComponent<engine::Text>()->text;
    }
    static bool Marked(Rank* rank, int id) { return rank->heros.at(id)->Find("Mark")->activeSelf(); }
    static void PressTab(Rank* rank, int id) { rank->heros.at(id)->GetComponent<engine::Button>()->Press(); }
    static void PressBoard(Rank* rank, int board) {
        rank->boardTabs[board]->GetComponent<engine::Button>()->Press();
    }
    static bool BoardMarked(Rank* rank, int board) { return rank->boardTabs[board]->Find("Mark")->activeSelf(); }
    // Waits for the requests in flight (libcurl to a real server) and lets their answers be listed.
    static void Settle() {
        // A failed ASSERT here leaves only this helper, and the calling test goes on. The short
        // run after the wait is needed because answers reach the main thread in a frame and rows
        // are then added frame by frame.
        ASSERT_TRUE(engine::Http::WaitIdle(10));
        engine::Loop::Run(0.1f);
    }
    // The answer to the newest request.
    void AnswerLast(const std::string& body) { transport->Answer(transport->sent.size() - 1, 200, body); }

    // The scores 900, 950, 40 are deliberately out of order, so a test can tell the received order
    // from a sorted one. The souls differ too: Ann has one entry, Bo none and Cy two, which the
    // soul bag tests rely on.
    static constexpr const char* kThree =
        R"({"data":[{"id":"a","score":900,"nickname":"Ann","heroId":"0","souls":[{"id":1,"amount":2}]},)"
        R"({"id":"b","score":950,"nickname":"Bo","heroId":"0","souls":[]},)"
        R"({"id":"c","score":40,"nickname":"Cy","heroId":"0","souls":[{"id":7,"amount":3},{"id":2,"amount":1}]}]})";
};

TEST_F(RankTest, TheFirstOpeningAsksForHeroZeroAndListsOneRowPerFrameInTheOrderReceived) {
    Rank* rank = Open();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->title->text, texts->rank[0]);
    EXPECT_EQ(rank->ScoreTt->text, texts->rank[3]);
    ASSERT_EQ(rank->heros.size(), parts.game->configManager.heroInfos.size());
    EXPECT_TRUE(Marked(rank, 0));
    EXPECT_FALSE(Marked(rank, 1));
    EXPECT_EQ(rank->heros.at(1)->GetComponentInChildren<engine::Text>()->text,
              parts.game->languages.GetHeroName(1));
    // Opening the window sends exactly one request. It is still unanswered, so loadComplete must
    // be false.
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].request.url, "http://127.0.0.1:9/node-app");
    EXPECT_EQ(transport->sent[0].request.body, R"({"heroId":0})");
    EXPECT_FALSE(rank->loadComplete);

    // The frame that delivers the answer also lists the first row, and each later frame adds one
    // more. Two frames run before the last check, so the test leaves open whether completion comes
    // with the third row or one frame later.
    AnswerLast(kThree);
    Frame();
    EXPECT_EQ(Rows(rank).size(), 1u);
    EXPECT_FALSE(rank->loadComplete);
    Frame();
    EXPECT_EQ(Rows(rank).size(), 2u);
    Frame();
    Frame();
    ASSERT_EQ(Rows(rank).size(), 3u);
    EXPECT_TRUE(rank->loadComplete);
    const auto rows = Rows(rank);
    // The rank number comes from the position, not the score: Ann is number 1 with 900 although
    // Bo, in second place, has 950.
    EXPECT_EQ(Cell(rows[0], "RankNum"), "1");
    EXPECT_EQ(Cell(rows[0], "Nickname"), "Ann");
    EXPECT_EQ(Cell(rows[1], "Score"), "950") << "rows keep the answer's order";
    EXPECT_EQ(Cell(rows[2], "RankNum"), "3");
}

// A nickname wider than its column is cut to fit with "…"; one that fits is shown whole.
TEST(RankNickname, ANicknameTooWideForItsColumnEndsWithAnEllipsis) {
    // In UTF-8 this character takes three bytes. The seven ASCII bytes in front of the mixed name
    // shift its characters off multiples of three, so the two long names meet the cut at different
    // byte alignments.
    std::string wide, mixed = "Runner ";
    for (int i = 0; i < 32; ++i)
        wide += "魂";
    for (int i = 0; i < 25; ++i)
        mixed += "魂";
    struct Case {
        std::string name;
        bool cut;
    } const cases[] = {{"Ann", false}, {"Runner 57", false}, {wide, true}, {mixed, true}, {"", false}};
    for (const Case& c : cases) {
        const std::string shown = Rank::Fitted(c.name, 34, 620);
        EXPECT_EQ(shown != c.name, c.cut) << c.name;
        if (!c.cut) continue;
        // The ellipsis is also three bytes in UTF-8, hence the 3 taken from the end here and
        // below.
        EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << c.name;
        // With a start position of 0, rfind can match only at the beginning, so this asks whether
        // the text before the ellipsis is a prefix of the name.
        EXPECT_EQ(c.name.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "cut at a character: " << shown;
        // Fitting the result again must change nothing, which holds only if the width of the
        // ellipsis was counted in the first cut.
        EXPECT_EQ(Rank::Fitted(shown, 34, 620), shown) << "the cut text fits";
    }
}

// Two separate conditions hold a tab back: a listing still under way, and a press on the hero
// already shown. Neither press may send a request.
TEST_F(RankTest, TabsAreIgnoredWhileRowsAppearAndForTheHeroShown) {
    Rank* rank = Open();
    AnswerLast(kThree);
    Frame();
    PressTab(rank, 2); // rows still appearing
    EXPECT_EQ(rank->currHeroId, 0);
    EXPECT_EQ(transport->sent.size(), 1u);
    // The ignored press is not remembered: once the listing ends, the window is still on hero 0
    // and no second request has gone out.
    engine::Loop::Run(0.1f);
    ASSERT_TRUE(rank->loadComplete);
    PressTab(rank, 0);
    EXPECT_EQ(transport->sent.size(), 1u);

    PressTab(rank, 2);
    EXPECT_EQ(rank->currHeroId, 2);
    EXPECT_FALSE(Marked(rank, 0));
    EXPECT_TRUE(Marked(rank, 2));
    // The old rows go at the press itself, before the new answer arrives, so one hero's rows do
    // not stand under another hero's tab.
    EXPECT_TRUE(Rows(rank).empty());
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].request.body, R"({"heroId":2})");
}

TEST_F(RankTest, AnEmptyRankingIsCompleteAtOnceAndAFailedOneLeavesTheTabsStill) {
    Rank* rank = Open();
    AnswerLast(R"({"data":[]})");
    Frame();
    // With no rows to spread over frames, the listing completes in the same frame that delivers
    // the answer.
    EXPECT_TRUE(rank->loadComplete);
    EXPECT_TRUE(Rows(rank).empty());
    EXPECT_TRUE(rank->emptyHint->gameObject->activeSelf());
    EXPECT_EQ(rank->emptyHint->text, texts->rank[5]);

    // This is the second request, index 1 in the transport's list, and it is answered there with a
    // server error.
    PressTab(rank, 1);
    transport->Answer(1, 500, "");
    engine::Loop::Run(0.1f);
    EXPECT_FALSE(rank->loadComplete);
    EXPECT_TRUE(Rows(rank).empty());
    EXPECT_FALSE(rank->emptyHint->gameObject->activeSelf()) << "a failed ranking is not an empty one";
    PressTab(rank, 3);
    // The window moved to hero 1 at the press, before the failure. Since loadComplete stays false,
    // the press on tab 3 changes nothing and sends nothing.
    EXPECT_EQ(rank->currHeroId, 1);
    EXPECT_EQ(transport->sent.size(), 2u);
}

// An empty daily board speaks of the day's stair (it is no hero's), the heroes' boards of the hero.
TEST_F(RankTest, AnEmptyDailyBoardSpeaksOfTheDaysStair) {
    Rank* rank = Open();
    // The first ranking must be answered before the loop, or the first board press would be
    // ignored.
    AnswerLast(R"({"data":[]})");
    Frame();
    // Each empty answer completes at once, so the next board can be pressed in the following pass.
    // Daily must show text 16 and deepest text 5, the same text as an empty ending board.
    for (const int board : {Rank::daily, Rank::deepest}) {
        SCOPED_TRACE(board);
        PressBoard(rank, board);
        AnswerLast(R"({"data":[]})");
        Frame();
        EXPECT_TRUE(rank->emptyHint->gameObject->activeSelf());
        EXPECT_EQ(rank->emptyHint->text, texts->rank[board == Rank::daily ? 16 : 5]);
    }
}

// An answer that is no ranking (garbage from a broken proxy, a page of another service) is not an empty
// ranking: the window says the answer could not be read, not that the hero has no runs.
TEST_F(RankTest, AnAnswerThatIsNoRankingIsNotAnEmptyOne) {
    // Three ways of being no ranking: text that is not JSON, an object without "data", and "data"
    // that is not an array.
    for (const char* answer : {"<html>Bad gateway</html>", R"({"error":"no such function"})", R"({"data":3})"}) {
        SCOPED_TRACE(answer);
        Rank* rank = Open();
        AnswerLast(answer);
        Frame();
        EXPECT_FALSE(rank->emptyHint->gameObject->activeSelf());
        EXPECT_TRUE(Rows(rank).empty());
        EXPECT_EQ(Reminder(), NetworkReminder::Text(NetworkReminder::unreadable));
        // An unreadable answer gets no retry here. Closing lets the next pass open the window
        // afresh with its own request, which is then the newest one for AnswerLast.
        rank->Close();
    }
}

TEST_F(RankTest, ARowOpensTheSoulBagWithThatRunsSoulsAndTheListingGoesOnAfter) {
    Rank* rank = Open();
    AnswerLast(kThree);
    engine::Loop::Run(0.1f);
    // Row 2 is Cy, whose souls are 7 three times and 2 once. The bag must receive them in that
    // order.
    Rows(rank)[2]->GetComponent<engine::Button>()->Press();
    auto* bag = ui->popUpwindowParent->children().back()->GetComponent<SoulBag>();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(bag->datas, nullptr);
    ASSERT_EQ(bag->datas->size(), 2u);
    EXPECT_EQ((*bag->datas)[0].id, 7);
    EXPECT_EQ((*bag->datas)[0].amount, 3);
    // The leaderboard is hidden while the bag is in front and comes back when the bag closes.
    EXPECT_FALSE(rank->gameObject->activeSelf());
    bag->Close();
    EXPECT_TRUE(rank->gameObject->activeSelf());

    // A row pressed while the list is still appearing: the listing resumes when the bag closes.
    PressTab(rank, 1);
    AnswerLast(kThree);
    Frame();
    // Only one of the three rows is listed at this point. While the bag hides the window the
    // listing stands still, so the run below must leave the count at 1.
    Rows(rank)[0]->GetComponent<engine::Button>()->Press();
    engine::Loop::Run(0.1f);
    EXPECT_EQ(Rows(rank).size(), 1u);
    ui->popUpwindowParent->children().back()->GetComponent<SoulBag>()->Close();
    engine::Loop::Run(0.1f);
    // Three rows, not four: the listing goes on from the second row and does not start over.
    EXPECT_EQ(Rows(rank).size(), 3u);
    EXPECT_TRUE(rank->loadComplete);
}

// A run that kept no souls (a fall on an early floor) opens no empty list: the reminder says so and the
// leaderboard stays in front.
TEST_F(RankTest, ARowOfARunWithoutSoulsSaysSoInsteadOfOpeningAnEmptyBag) {
    Rank* rank = Open();
    AnswerLast(kThree);
    engine::Loop::Run(0.1f);
    // Row 1 is Bo, whose list of souls is empty.
    Rows(rank)[1]->GetComponent<engine::Button>()->Press();
    // A bag would have become the last child of the popup parent, so finding the leaderboard there
    // shows that none was opened.
    EXPECT_EQ(ui->popUpwindowParent->children().back(), rank->gameObject);
    EXPECT_TRUE(rank->gameObject->activeSelf());
    EXPECT_EQ(Reminder(), texts->remind[Rank::noSoulsRemind]);
    // Comparing with the literal as well pins the entry in the text table, which the check by
    // index alone would not do.
    EXPECT_EQ(Reminder(), "This run kept no souls.");
}

TEST_F(RankTest, AnAnswerForAClosedWindowIsDroppedAndTheHeroIsKeptForTheNextOpening) {
    Rank* rank = Open();
    AnswerLast(R"({"data":[]})");
    Frame();
    // This sends a second request, for hero 4, which is still in flight when the window closes.
    PressTab(rank, 4);
    rank->Close();
    EXPECT_TRUE(ui->popUpwindowParent->children().empty());
    AnswerLast(kThree); // the answer for hero 4 arrives after the close
    Frame();

    // Reopening sends a third request that is left unanswered, so any row seen below could come
    // only from the late answer to the second.
    Rank* again = Open();
    EXPECT_EQ(again, rank) << "pooled";
    EXPECT_EQ(again->currHeroId, 4);
    EXPECT_TRUE(Marked(again, 4));
    EXPECT_FALSE(Marked(again, 0));
    engine::Loop::Run(0.1f);
    EXPECT_TRUE(Rows(again).empty()) << "the late answer was not listed";
    EXPECT_EQ(transport->sent.back().request.body, R"({"heroId":4})");
    // The same window object is used again, so tabs that were not handed back on closing would now
    // be there twice.
    EXPECT_EQ(again->heroNickContent->children().size(), parts.game->configManager.heroInfos.size())
        << "the tabs were put back and taken again, not added twice";
}

TEST_F(RankTest, TheDeepestBoardAsksForItsRankingShowsTheFloorColumnAndIsKeptForTheNextOpening) {
    Rank* rank = Open();
    EXPECT_TRUE(BoardMarked(rank, Rank::ending));
    EXPECT_FALSE(rank->floorTt->gameObject->activeSelf());
    PressBoard(rank, Rank::deepest); // before the first ranking is listed: ignored
    EXPECT_EQ(transport->sent.size(), 1u);
    AnswerLast(kThree);
    engine::Loop::Run(0.1f);
    PressBoard(rank, Rank::deepest);
    ASSERT_EQ(transport->sent.size(), 2u);
    // The ending board's request carries no "board" field, while the other boards name themselves
    // in it.
    EXPECT_EQ(transport->sent[1].request.body, R"({"heroId":0,"board":"deepest"})");
    EXPECT_TRUE(BoardMarked(rank, Rank::deepest));
    EXPECT_FALSE(BoardMarked(rank, Rank::ending));
    // Switching boards changes the headings at once, before any answer: the floor column appears
    // and the score column gets another title.
    EXPECT_TRUE(rank->floorTt->gameObject->activeSelf());
    EXPECT_EQ(rank->floorTt->text, texts->rank[8]);
    EXPECT_EQ(rank->ScoreTt->text, texts->rank[9]);
    EXPECT_TRUE(Rows(rank).empty());
    AnswerLast(R"({"data":[{"id":"a","score":31,"nickname":"Ann","heroId":"0","souls":[],"floor":14}]})");
    engine::Loop::Run(0.1f);
    ASSERT_EQ(Rows(rank).size(), 1u);
    EXPECT_EQ(Cell(Rows(rank)[0], "Floor"), "14");
    EXPECT_EQ(Cell(Rows(rank)[0], "Score"), "31");
    EXPECT_TRUE(Rows(rank)[0]->Find("Floor")->activeSelf());
    PressTab(rank, 2);
    EXPECT_EQ(transport->sent.back().request.body, R"({"heroId":2,"board":"deepest"})") << "the board stays";

    // The request for hero 2 is still open here. Reopening sends the same body again, with hero
    // and board both kept, and the answer below goes to that newer request.
    rank->Close();
    Rank* again = Open();
    EXPECT_EQ(again->currBoard, Rank::deepest);
    EXPECT_TRUE(BoardMarked(again, Rank::deepest));
    EXPECT_EQ(transport->sent.back().request.body, R"({"heroId":2,"board":"deepest"})");
    AnswerLast(R"({"data":[]})");
    Frame();
    // Back on the ending board the "board" field is gone from the body and the headings change
    // back.
    PressBoard(again, Rank::ending);
    EXPECT_EQ(transport->sent.back().request.body, R"({"heroId":2})");
    EXPECT_EQ(again->ScoreTt->text, texts->rank[3]);
    EXPECT_FALSE(again->floorTt->gameObject->activeSelf());
    AnswerLast(kThree);
    engine::Loop::Run(0.1f);
    ASSERT_EQ(Rows(again).size(), 3u);
    EXPECT_FALSE(Rows(again)[0]->Find("Floor")->activeSelf()) << "a row taken back from the deepest board";
}

// A hero falls on floor 9, the player uploads from the game-over window to the real cloud service, and the
// hero's deepest-floor board lists the run, while the ending board still holds none.
TEST_F(RankTest, ARunUploadedFromTheGameOverWindowIsListedOnTheServicesDeepestBoard) {
    // UseTransport took ownership of the fake, so the fixture's raw pointer must be cleared with
    // it. TearDown checks that pointer before it calls FailAll.
    engine::Http::UseTransport(nullptr); // libcurl, to the service
    transport = nullptr;
    // Declared before the service, so it is destroyed after it: the store's file lies in this
    // folder and the service holds the store.
    TempFolder folder;
    std::string error;
    auto store = cloud::OpenStore(folder / "cloud.sqlite", error);
    ASSERT_TRUE(store) << error;
    cloud::CloudService service; // stopping drops the game's idle connection
    // Port 0 lets the system pick a free port, which is read back for the client's address.
    ASSERT_TRUE(service.Start(std::move(store), "127.0.0.1", 0, error)) << error;
    cloud->SetFunctionUrl("http://127.0.0.1:" + std::to_string(service.port()) + "/");
    // The name and id are stored before the upload. The name is the one expected in the listed
    // row.
    engine::Prefs::SetString(PPKey::userName, "Ada");
    engine::Prefs::SetString(PPKey::gamerID, "player-1");

    MapManager* map = parts.game->map;
    map->StartNewGame(0, Difficulty::Normal);
    // The hero is looked up by tag just below, so the new game gets time to build its board first.
    engine::Loop::Run(2);
    // The level counts from 0, so 8 is the ninth floor, and the board must show "9".
    map->mapData.level = 8;
    map->mapData.souls = {{3, 2}};
    engine::Scene::Current().FindWithTag("hero")->GetComponent<Hero>()->Death();
    auto* window = ui->popUpwindowParent->children().back()->GetComponent<GameOver>();
    ASSERT_NE(window, nullptr);
    window->gameObject->Find("upload")->GetComponent<engine::Button>()->Press();
    // The upload has to be finished before the leaderboard asks, otherwise the deepest board could
    // be read without the run.
    Settle();
    Rank* rank = Open();
    Settle();
    ASSERT_TRUE(rank->loadComplete);
    EXPECT_TRUE(rank->emptyHint->gameObject->activeSelf()) << "no run conquered the stair";
    PressBoard(rank, Rank::deepest);
    Settle();
    const auto rows = Rows(rank);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows[0], "Nickname"), "Ada");
    EXPECT_EQ(Cell(rows[0], "Floor"), "9");
    // The expected score is read from the game-over window, so the test does not depend on how the
    // score is worked out.
    EXPECT_EQ(Cell(rows[0], "Score"), std::to_string(window->soulScore));
    service.Stop();
}

// A small leaderboard service on loopback: keeps uploaded runs in memory and lists a hero's best first.
class StandInCloudServer {
  public:
    // Sets up both routes, binds a port and starts the listening thread. When the constructor
    // returns, the port is known and the server accepts requests.
    StandInCloudServer() {
        _server.Post("/SetScore", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's own threads, so each access to the stored runs takes
            // this lock.
            std::lock_guard lock(_mutex);
            _runs.push_back(engine::json::parse(req.body));
            res.set_content("{}", "application/json");
        });
        _server.Post("/node-app", [this](const httplib::Request& req, httplib::Response& res) {
            const int hero = engine::json::parse(req.body).at("heroId").get<int>();
            std::lock_guard lock(_mutex);
            std::vector<engine::json> runs;
            for (const auto& r : _runs)
                if (r.at("heroId").get<int>() == hero) runs.push_back(r);
            // Highest score first. The sort is stable, so runs with equal scores keep their upload
            // order.
            std::stable_sort(runs.begin(), runs.end(),
                             [](const auto& a, const auto& b) { return a.at("score") > b.at("score"); });
            engine::json data = engine::json::array();
            for (auto r : runs) {
                // Uploads carry the hero id as a number, but the ranking answers it as a string,
                // as in kThree. The loop variable is a copy, so the stored run keeps its number.
                r["heroId"] = std::to_string(hero);
                data.push_back(r);
            }
            res.set_content(engine::json{{"data", data}}.dump(), "application/json");
        });
        // One request per connection: an idle kept-alive connection would otherwise hold up
        // stopping the server.
        _server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port is set before anything else can
        // read it.
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Without this wait the destructor could call stop before the server is running, and the
        // join might then wait for a loop that nobody ends.
        while (!_server.is_running())
            std::this_thread::yield();
    }
    // The listening call returns only after stop, so stop has to come before the join. The join in
    // turn ends the thread before the members it uses are destroyed.
    ~StandInCloudServer() {
        _server.stop();
        _thread.join();
    }
    int port = 0;

  private:
    httplib::Server _server;
    std::thread _thread;
    // Guards the runs below, which the upload and ranking handlers share.
    std::mutex _mutex;
    std::vector<engine::json> _runs;
};

TEST_F(RankTest, AScoreUploadedThroughTheClientIsReadBackThroughTheLeaderboard) {
    engine::Http::UseTransport(nullptr); // libcurl, to a real server
    transport = nullptr;
    StandInCloudServer server;
    cloud->SetFunctionUrl("http://127.0.0.1:" + std::to_string(server.port) + "/");
    // Sends one run with no callback, so the test learns that the uploads are done only through
    // Settle.
    const auto upload = [&](const char* id, int score, const char* nickname, int hero,
                            std::vector<SoulData> souls) {
        CloudFunctionCaller::Param p = CloudFunctionCaller::Param::object();
        p["id"] = id;
        p["score"] = score;
        p["nickname"] = nickname;
        p["heroId"] = hero;
        p["souls"] = CloudFunctionCaller::Souls(souls);
        cloud->CallFunc("SetScore", nullptr, p);
    };
    // The lower score goes up first, so listing in upload order would fail. The 5000 belongs to
    // hero 1 and would head the list if the hero were not filtered. The Chinese name checks that
    // non-ASCII text survives the round trip.
    upload("p1", 700, "Ann", 0, {{3, 2}});
    upload("p2", 1200, "灰烬", 0, {{5, 1}, {9, 4}});
    upload("p3", 5000, "Other hero", 1, {});
    Settle();
    Rank* rank = Open();
    Settle();
    ASSERT_TRUE(rank->loadComplete);
    const auto rows = Rows(rank);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Cell(rows[0], "Nickname"), "灰烬");
    EXPECT_EQ(Cell(rows[0], "Score"), "1200");
    EXPECT_EQ(Cell(rows[1], "Nickname"), "Ann");
    rows[0]->GetComponent<engine::Button>()->Press();
    auto* bag = ui->popUpwindowParent->children().back()->GetComponent<SoulBag>();
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->datas->size(), 2u);
    EXPECT_EQ((*bag->datas)[1].id, 9);
    EXPECT_EQ((*bag->datas)[1].amount, 4);
    // An empty reminder shows that neither the uploads nor the ranking left a message on screen.
    EXPECT_EQ(Reminder(), "");
}

} // namespace

namespace {
// A list answer of `n` rows.
std::string RowsAnswer(int n) {
    // Scores fall from 1000 by one a row: for n = 2 the rows are p0 with 1000 and p1 with 999. A
    // comma goes before each row but the first, and n = 0 gives an empty list.
    std::string rows;
    for (int i = 0; i < n; ++i)
        rows += std::string(i ? "," : "") + R"({"id":"p)" + std::to_string(i) + R"(","score":)" +
                std::to_string(1000 - i) + R"(,"nickname":"N)" + std::to_string(i) + R"(","heroId":"0","souls":[]})";
    return R"({"data":[)" + rows + "]}";
}
} // namespace

// Scrolled down a long list, the next hero's list and the window opened again start at their first row.
TEST_F(RankTest, AnotherHeroOrAReopenedWindowStartsAtTheFirstRow) {
    Rank* rank = Open();
    AnswerLast(RowsAnswer(12));
    engine::Loop::Run(0.5f);
    // The scroll component sits two levels above the rows' parent, so this line depends on the
    // window's hierarchy.
    auto* scroll = rank->rankInfoContent->parent()->parent()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->ScrollBy({0, 900});
    // Proves that the long list really moved, without which a later offset of 0 would show
    // nothing.
    ASSERT_GT(rank->rankInfoContent->transform.localPosition.y, 100);
    PressTab(rank, 1);
    AnswerLast(RowsAnswer(3));
    engine::Loop::Run(0.5f);
    EXPECT_FLOAT_EQ(rank->rankInfoContent->transform.localPosition.y, 0);

    scroll->ScrollBy({0, 900});
    rank->Close();
    // The new request is not answered before the check, so the offset must be back at 0 without
    // waiting for rows.
    Rank* again = Open();
    EXPECT_FLOAT_EQ(again->rankInfoContent->transform.localPosition.y, 0);
}

// The window destroyed with its scene while its ranking is on the way: the late answer is dropped, not
// delivered to a window that no longer exists.
TEST_F(RankTest, AnAnswerAfterTheWindowWasDestroyedIsDropped) {
    Rank* rank = Open();
    ASSERT_EQ(transport->sent.size(), 1u);
    // The request is still open when its window goes. From here on the test must not use the rank
    // pointer and asks the scene instead.
    engine::Scene::Current().Destroy(rank->gameObject);
    AnswerLast(kThree);
    Frame();
    Frame();
    EXPECT_EQ(engine::Scene::Current().FindObjectOfType<Rank>(true), nullptr);
}

namespace {
// The three rows cover "verified" as true, as false and absent. Each has a floor, so the daily
// board test can use the same answer.
constexpr const char* kMarked =
    R"({"data":[{"id":"a","score":9,"nickname":"Ann","heroId":"0","souls":[],"floor":30,"verified":true},)"
    R"({"id":"b","score":8,"nickname":"Bo","heroId":"0","souls":[],"floor":20,"verified":false},)"
    R"({"id":"c","score":7,"nickname":"Cy","heroId":"0","souls":[],"floor":10}]})";
} // namespace

// A verified run bears the mark and can be watched; an unverified one, or one from a service that does not
// say (no "verified"), bears none.
TEST_F(RankTest, VerifiedRowsBearTheMarkAndCanBeWatchedByRow) {
    Rank* rank = Open();
    std::vector<std::string> watched;
    // Bound before the answer arrives, so it is in place by the time the rows are listed.
    rank->watch = [&](const std::string& record) { watched.push_back(record); };
    AnswerLast(kMarked);
    engine::Loop::Run(0.1f);
    const auto rows = Rows(rank);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->Find("Verified")->activeSelf(), i == 0) << i;
        EXPECT_EQ(rows[i]->Find("Watch")->activeSelf(), i == 0) << i;
    }
    rows[0]->Find("Watch")->GetComponent<engine::Button>()->Press();
    ASSERT_EQ(transport->sent.size(), 2u);
    // The record is not part of the listing. Pressing Watch asks for it by the row's position,
    // counted from 0, along with the hero.
    EXPECT_EQ(transport->sent[1].request.body, R"({"heroId":0,"row":0})");
    AnswerLast(R"({"data":[{"id":"a","score":9,"nickname":"Ann","heroId":"0","souls":[],"run":"UlVOMQ=="}]})");
    Frame();
    // The "run" text reaches the callback exactly as received, with no decoding by the window.
    EXPECT_EQ(watched, std::vector<std::string>{"UlVOMQ=="});
    // An answer without the record says it could not be read, and watches nothing.
    rows[0]->Find("Watch")->GetComponent<engine::Button>()->Press();
    AnswerLast(R"({"data":[]})");
    Frame();
    EXPECT_EQ(watched.size(), 1u);
    EXPECT_EQ(Reminder(), NetworkReminder::Text(NetworkReminder::unreadable));

    // Without a watch window bound, no row offers it.
    rank->watch = nullptr;
    // The first listing is complete, so the tab is accepted and the rows are listed anew. The mark
    // depends on the answer alone, while the watch button also needs the callback.
    PressTab(rank, 1);
    AnswerLast(kMarked);
    engine::Loop::Run(0.1f);
    EXPECT_TRUE(Rows(rank)[0]->Find("Verified")->activeSelf());
    EXPECT_FALSE(Rows(rank)[0]->Find("Watch")->activeSelf());
}

// The daily board asks for today's or yesterday's ranking by UTC date, in place of the hero tabs two day
// tabs; the hero tabs come back on the other boards.
TEST_F(RankTest, TheDailyBoardShowsTodayOrYesterdayInPlaceOfTheHeroes) {
    Rank* rank = Open();
    AnswerLast(R"({"data":[]})");
    Frame();
    PressBoard(rank, Rank::daily);
    // The daily request still carries the hero id, although the hero tabs are hidden, and adds the
    // date of the chosen day.
    EXPECT_EQ(transport->sent.back().request.body,
              R"({"heroId":0,"board":"daily","date":")" + Rank::DailyDate(0) + R"("})");
    EXPECT_FALSE(rank->heroNickContent->activeSelf());
    EXPECT_TRUE(rank->dayTabs[0]->activeSelf());
    EXPECT_TRUE(rank->dayTabs[0]->Find("Mark")->activeSelf());
    EXPECT_FALSE(rank->dayTabs[1]->Find("Mark")->activeSelf());
    EXPECT_TRUE(BoardMarked(rank, Rank::daily));
    EXPECT_EQ(rank->hints->text, texts->rank[15]);
    rank->dayTabs[1]->GetComponent<engine::Button>()->Press(); // still asking: ignored
    EXPECT_EQ(rank->currDay, 0);
    AnswerLast(kMarked);
    engine::Loop::Run(0.1f);
    EXPECT_TRUE(rank->floorTt->gameObject->activeSelf());
    EXPECT_EQ(Cell(Rows(rank)[0], "Floor"), "30");
    // The day's listing is complete now, so the same press that was ignored above is accepted. It
    // clears the rows and asks with the other date.
    rank->dayTabs[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(transport->sent.back().request.body,
              R"({"heroId":0,"board":"daily","date":")" + Rank::DailyDate(1) + R"("})");
    EXPECT_TRUE(rank->dayTabs[1]->Find("Mark")->activeSelf());
    EXPECT_TRUE(Rows(rank).empty());
    AnswerLast(R"({"data":[]})");
    Frame();
    PressBoard(rank, Rank::ending);
    EXPECT_TRUE(rank->heroNickContent->activeSelf());
    EXPECT_FALSE(rank->dayTabs[0]->activeSelf());
    EXPECT_EQ(transport->sent.back().request.body, R"({"heroId":0})");
    // If both days gave the same date, the two body checks above could not tell today's request
    // from yesterday's.
    EXPECT_NE(Rank::DailyDate(0), Rank::DailyDate(1));
}
