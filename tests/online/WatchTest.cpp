#include "online/Watch.h"
#include "OnlineFixture.h"
#include "TempFolder.h"
#include "core/PPKey.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/Screen.h"
#include "online/WatchSession.h"
#include "tools/ToolRun.h"
#include "ui/ActorInfoBoard.h"
#include "ui/GameMenu.h"
#include "ui/InterfaceSize.h"
#include "ui/RunEndWindow.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// A run of 12 commands over three floors (four commands a floor), always ready for the next.
struct FakeSource : ReplaySource {
    struct Counts {
        int starts = 0, stops = 0, steps = 0;
    };
    explicit FakeSource(Counts& c) : counts(c) {}
    bool Start(const RunRecord&, std::function<void()> built) override {
        ++counts.starts;
        done = 0;
        if (built) built();
        return true;
    }
    bool Ready() const override { return true; }
    bool Step() override {
        if (done >= 12) return false;
        ++done;
        ++counts.steps;
        return true;
    }
    int Floor() const override { return 1 + std::min(done, 11) / 4; }
    bool Finished() const override { return done >= 12; }
    bool SkipToFloor(int floor) override {
        while (!Finished() && Floor() < floor)
            Step();
        return Floor() >= floor;
    }
    std::string Error() const override { return ""; }
    void Stop() override { ++counts.stops; }
    Counts& counts;
    int done = 0;
};

class WatchTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        WatchSession::makeSource = [this] { return std::make_unique<FakeSource>(counts); };
    }
    void TearDown() override {
        WatchSession::makeSource = nullptr;
        if (WatchSession* s = WatchSession::Current()) s->Close();
        Frame();
        OnlineTest::TearDown();
    }
    static std::string Record(std::vector<int> floorStarts = {0, 4, 8}) {
        RunRecord r;
        r.gameVersion = "0.0.1";
        r.seed = 77;
        r.floorStarts = std::move(floorStarts);
        return engine::Base64::Encode(WriteRunRecord(r));
    }
    static Watch* Bar() { return engine::Scene::Current().FindObjectOfType<Watch>(); }
    static void Press(engine::GameObject* root, const char* name) {
        root->Find(name)->GetComponent<engine::Button>()->Press();
    }
    FakeSource::Counts counts;
};

// The run plays at its pace (a command every 0.6 s at x1, four times as often at x4), pauses, steps one
// command at a time, and jumps to a floor forward or, from its start again, back.
TEST_F(WatchTest, PlaysAtItsPacePausesStepsAndJumpsToAFloor) {
    WatchSession::Open(Record());
    EXPECT_EQ(counts.starts, 0) << "not from inside the press";
    Frame();
    ASSERT_EQ(counts.starts, 1);
    Watch* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->title->text, texts->replay[0]);
    EXPECT_EQ(bar->floorTt->text, LanguageManager::FillNumber(texts->replay[4], 1));
    EXPECT_EQ(bar->playTt->text, texts->replay[1]);
    EXPECT_EQ(bar->floorContent->children().size(), 3u) << "a button per floor entered";

    engine::Loop::Run(1.3f);
    EXPECT_EQ(counts.steps, 2);
    bar->SetSpeed(4);
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 4);
    EXPECT_TRUE(bar->speedBts[2]->Find("Mark")->activeSelf());
    EXPECT_FALSE(bar->speedBts[0]->Find("Mark")->activeSelf());
    engine::Loop::Run(0.62f);
    EXPECT_EQ(counts.steps, 6);
    EXPECT_EQ(bar->floorTt->text, LanguageManager::FillNumber(texts->replay[4], 2));

    Press(bar->gameObject, "band/bar/play");
    EXPECT_EQ(bar->playTt->text, texts->replay[2]);
    engine::Loop::Run(2);
    EXPECT_EQ(counts.steps, 6) << "paused";
    Press(bar->gameObject, "band/bar/step");
    Frame();
    EXPECT_EQ(counts.steps, 7);

    bar->JumpTo(3);
    Frame();
    EXPECT_EQ(WatchSession::Current()->Floor(), 3);
    EXPECT_FALSE(WatchSession::Current()->playing);
    bar->JumpTo(1);
    Frame();
    EXPECT_EQ(counts.starts, 2) << "back to an earlier floor: from the start again";
    EXPECT_EQ(WatchSession::Current()->Floor(), 1);
    Press(Bar()->gameObject, "band/bar/step");
    Frame();
    bar = Bar();
    bar->JumpTo(1);
    Frame();
    EXPECT_EQ(counts.starts, 3) << "to the start of the floor being watched: from the start again";

    bar = Bar();
    Press(bar->gameObject, "band/bar/play");
    engine::Loop::Run(5);
    EXPECT_TRUE(WatchSession::Current()->Finished());
    EXPECT_EQ(bar->title->text, texts->replay[6]);
    EXPECT_FALSE(WatchSession::Current()->playing);
    // At the end the floors still start the run's last floor again.
    Bar()->JumpTo(3);
    Frame();
    EXPECT_FALSE(WatchSession::Current()->Finished());
    EXPECT_EQ(WatchSession::Current()->Floor(), 3);
    EXPECT_EQ(Bar()->title->text, texts->replay[0]);
}

// The floors' list is as large as its buttons need (a short run's few floors in a small panel, its right
// edge under the floors button), up to its made size, where a long run's floors scroll.
TEST_F(WatchTest, TheFloorListIsAsLargeAsTheRunsFloorsNeed) {
    float rightEdge = -1;
    for (const int floors : {2, 9, 51}) {
        SCOPED_TRACE(floors);
        std::vector<int> starts;
        for (int f = 0; f < floors; ++f) starts.push_back(f * 4);
        WatchSession::Open(Record(starts));
        Frame();
        Watch* bar = Bar();
        ASSERT_NE(bar, nullptr);
        bar->ToggleFloors();
        engine::BeforeDraw::Run();
        const engine::Rect list = engine::RectTransform::Of(bar->floorList)->CanvasRect();
        if (rightEdge < 0) rightEdge = list.xMax();
        EXPECT_NEAR(list.xMax(), rightEdge, 0.01f);
        EXPECT_LE(list.w, bar->floorListRoom.x + 0.01f);
        EXPECT_LE(list.h, bar->floorListRoom.y + 0.01f);
        if (floors == 2) EXPECT_LT(list.w, bar->floorListRoom.x / 2);
        if (floors == 51) EXPECT_FLOAT_EQ(list.h, bar->floorListRoom.y);
        // Every floor's button in view stands inside the list's panel, with its border's room.
        for (engine::GameObject* button : bar->floorContent->children()) {
            const engine::Rect r = engine::RectTransform::Of(button)->VisibleCanvasRect();
            if (!button->activeSelf() || r.w <= 0 || r.h <= 0) continue;
            EXPECT_GE(r.x, list.x + 12);
            EXPECT_LE(r.xMax(), list.xMax() - 12);
            EXPECT_GE(r.y, list.y + 12);
            EXPECT_LE(r.yMax(), list.yMax() - 12);
        }
        WatchSession::Current()->Close();
        Frame();
    }
}

// On a phone the bar is deeper than a reminder's band: the replayed board's floor starts below it there as on
// a desktop (its top wall row may lie under the bar).
TEST_F(WatchTest, TheReplayedFloorStandsClearOfTheBar) {
    const struct {
        int w, h;
        float density;
    } screens[] = {{1280, 720, 1}, {2400, 1080, 3}, {1334, 750, 2}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        engine::Screen::SetSize(screen.w, screen.h);
        engine::Screen::SetPixelsPerPoint(screen.density);
        WatchSession::Open(Record());
        Frame();
        Watch* bar = Bar();
        ASSERT_NE(bar, nullptr);
        Frame();
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const float floorTop = camera->WorldToScreenPoint({9, 7, 0}).y; // screen pixels, from the top
        const engine::Rect drawn = engine::RectTransform::Of(bar->gameObject->Find("band/bar"))->CanvasRect();
        EXPECT_GE(floorTop, engine::Canvas::CanvasToScreen({0, drawn.y}).y - 0.5f);
        WatchSession::Current()->Close();
        Frame();
    }
}

// The bar and its floor list take the interface's size as far as the screen's width holds them, and stand
// clear of the enemy's board where the size raises it into a column at the right (they covered its name and
// portrait at 150 %).
TEST_F(WatchTest, TheBarTakesTheInterfaceSizeAndLeavesARaisedEnemyBoardInView) {
    const auto barHeight = [] { return engine::RectTransform::Of(Bar()->gameObject->Find("band/bar"))->CanvasRect().h; };
    const struct {
        int w, h;
        InterfaceSize::Choice size;
        float grows; // the bar's height against the normal size's on the same screen
    } cases[] = {{3440, 1080, InterfaceSize::largest, 1.5f}, {1280, 720, InterfaceSize::largest, 0},
                 {2400, 1080, InterfaceSize::largest, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        InterfaceSize::Set(InterfaceSize::normal);
        WatchSession::Open(Record());
        Frame();
        ASSERT_NE(Bar(), nullptr);
        const float normal = barHeight();
        InterfaceSize::Set(c.size);
        ActorInfoBoard* enemy = UIManager::Current()->CreateActorInfoBoard();
        enemy->gameObject->SetActive(true);
        Frame();
        Bar()->ToggleFloors();
        Frame();
        engine::BeforeDraw::Run();
        if (c.grows > 0) EXPECT_NEAR(barHeight(), normal * c.grows, 0.5f);
        const engine::Rect board = engine::RectTransform::Of(enemy->gameObject)->CanvasRect();
        if (InterfaceSize::ActorBoardRaised())
            for (const char* part : {"band/bar", "band/floorList", "close"}) {
                const engine::Rect r = engine::RectTransform::Of(Bar()->gameObject->Find(part))->CanvasRect();
                EXPECT_EQ(r.Intersect(board).w * r.Intersect(board).h, 0) << part;
            }
        else
            EXPECT_GT(c.grows, 0) << "a case meant to raise the enemy's board";
        WatchSession::Current()->Close();
        Frame();
    }
    InterfaceSize::Set(InterfaceSize::normal);
}

// The keys drive the bar, not the replayed board: Tab and Enter press its buttons, Escape ends the watching.
TEST_F(WatchTest, TheKeysDriveTheBarAndEscapeEndsTheWatching) {
    WatchSession::Open(Record());
    Frame();
    ASSERT_NE(Bar(), nullptr);
    for (int key : {engine::Key::Tab, engine::Key::Enter}) {
        engine::Input::KeyDown(key);
        engine::Input::KeyUp(key);
    }
    Frame();
    EXPECT_FALSE(WatchSession::Current()->playing) << "the first button, Pause, pressed by the keys";
    engine::Input::KeyDown(engine::Key::Escape);
    engine::Input::KeyUp(engine::Key::Escape);
    Frame();
    EXPECT_EQ(WatchSession::Current(), nullptr);
    EXPECT_EQ(counts.stops, 1);
}

// Closing stops the replay (the player's settings come back), clears its board and builds the player's game
// again on its main menu; the player's stored settings are as they were.
TEST_F(WatchTest, ClosingBringsThePlayersGameBackOnItsMainMenu) {
    engine::Prefs::SetString(PPKey::userName, "Ada");
    WatchSession::Open(Record());
    Frame();
    ASSERT_NE(Bar(), nullptr);
    Bar()->SetSpeed(2);
    Press(Bar()->gameObject, "close");
    Frame();
    EXPECT_EQ(counts.stops, 1);
    EXPECT_EQ(WatchSession::Current(), nullptr);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 1);
    EXPECT_NE(engine::Scene::Current().FindObjectOfType<GameMenu>(), nullptr);
    EXPECT_EQ(engine::Prefs::GetString(PPKey::userName), "Ada");
}

TEST_F(WatchTest, ARecordThatCannotBeReadSaysSoAndWatchesNothing) {
    for (const std::string record :
         {std::string("not a record"), std::string(""), engine::Base64::Encode("RUN1 damaged")}) {
        SCOPED_TRACE(record);
        ui->PutAwayRemind();
        WatchSession::Open(record);
        Frame();
        EXPECT_EQ(WatchSession::Current(), nullptr);
        EXPECT_EQ(counts.starts, 0);
        EXPECT_EQ(Reminder(), texts->replay[7]);
    }
}

// A bot's run, recorded, watched with the game's own replay: its commands go at the watch's pace on the
// run's real board, floor after floor, to the run's end, with no error; closing brings the player's game
// back.
TEST_F(WatchTest, ARecordedBotRunPlaysToItsEndOnTheRealBoard) {
    WatchSession::makeSource = nullptr;
    const TempFolder dir;
    ASSERT_EQ(Tool("autoplay --runs 1 --hero 0 --difficulty 0 --seed 5 --record " + dir / "runs").status, 0);
    std::ifstream file(dir / "runs/1.run", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    const std::optional<RunRecord> record = ReadRunRecord(text.str(), &error);
    ASSERT_TRUE(record) << error;
    WatchSession::Open(engine::Base64::Encode(text.str()));
    Frame();
    WatchSession* session = WatchSession::Current();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(session->Floors(), static_cast<int>(record->floorStarts.size()));
    session->SetSpeed(4);
    int floors = 1;
    for (int i = 0; i < 20000 && !session->Finished(); ++i) {
        Frame();
        floors = std::max(floors, session->Floor());
    }
    ASSERT_TRUE(session->Finished());
    EXPECT_EQ(floors, static_cast<int>(record->floorStarts.size()));
    // The replay built its game anew: its texts are the scene's now.
    EXPECT_EQ(Bar()->title->text, GameManager::instance()->languages.GetLanguageText().replay[6]);
    // Nothing is left to play or step to (the floors start the run again).
    for (const char* name : {"band/bar/play", "band/bar/step"})
        EXPECT_FALSE(Bar()->gameObject->Find(name)->GetComponent<engine::Button>()->interactable) << name;
    // The run's end window shows how it ended, without the buttons only its player could use.
    engine::Loop::Run(5);
    const auto ends = engine::Scene::Current().FindObjectsOfType<RunEndWindow>();
    ASSERT_EQ(ends.size(), 1u);
    std::vector<engine::Button*> buttons;
    ends[0]->gameObject->GetComponentsInChildren(buttons);
    EXPECT_TRUE(buttons.empty());
    session->Close();
    Frame();
    EXPECT_NE(engine::Scene::Current().FindObjectOfType<GameMenu>(), nullptr);
}

} // namespace
