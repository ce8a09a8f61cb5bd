#include "FailingStore.h"
#include "actors/Hero.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// A new run in a hidden window, its stored settings in a store whose writes can fail.
class SdlAppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Input::Reset();
        engine::Random::InitState(11);
        auto store = std::make_unique<FailingStore>();
        store->saved = &saved;
        store->failWrites = &failWrites;
        engine::Prefs::UseStore(std::move(store));
        engine::WindowOptions o;
        o.software = true;
        o.hidden = true;
        o.audio = false;
        ASSERT_TRUE(app.Open(o));
        std::string error;
        map = GameScene::BuildGame(error).game->map;
        ASSERT_EQ(error, "");
        map->StartNewGame(0, Difficulty::Normal);
        ASSERT_TRUE(WaitForTheHero());
        engine::Loop::Run(2);  // the floor's banner folds away
        CallLog::SetEnabled(true);
        CallLog::Clear();
    }
    void TearDown() override {
        CallLog::SetEnabled(false);
        engine::Loop::Reset();
        app.Close();
        engine::Prefs::UseMemory();
    }
    Hero* TheHero() const {
        engine::GameObject* g = engine::Scene::Current().FindWithTag("hero");
        return g ? g->GetComponent<Hero>() : nullptr;
    }
    bool WaitForTheHero() {
        for (int i = 0; i < 3600; ++i) {
            if (TheHero() && TheHero()->waitCmd && !engine::Loop::Paused()) return true;
            engine::Loop::Tick(1.0f / 60);
        }
        return false;
    }
    static void Send(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    static bool Logged(const std::string& entry) {
        const auto& log = CallLog::Entries();
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    std::map<std::string, engine::PrefValue> saved;
    bool failWrites = false;
    engine::SdlApp app;
    MapManager* map = nullptr;
};

struct AwayCase {
    const char* name;
    std::vector<std::pair<Uint32, Uint8>> leave, back;
};
}  // namespace

// Each way of leaving pauses the loop and the music and stores what the store had refused; coming back goes
// on from the same moment, and the enemies' round that was under way when the app left plays out.
TEST_F(SdlAppLifecycleTest, LeavingPausesFlushesAndComingBackGoesOnWhereItWas) {
    const AwayCase cases[] = {
        {"minimised",
         {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED}},
         {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED}}},
        {"focus lost",
         {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST}},
         {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED}}},
        {"phone background",
         {{SDL_APP_WILLENTERBACKGROUND, 0}, {SDL_APP_DIDENTERBACKGROUND, 0}},
         {{SDL_APP_WILLENTERFOREGROUND, 0}, {SDL_APP_DIDENTERFOREGROUND, 0}}},
        // Minimised and then unfocused: only when both are over does the game go on.
        {"minimised and unfocused",
         {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST}},
         {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED}}},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WaitForTheHero());
        // The hero only rests here: whole again before each case, it outlasts the enemies' rounds.
        TheHero()->hpRate(1);
        const int64_t round = map->roundsBegun;
        TheHero()->Rest();  // the enemies' turns begin
        engine::Loop::Tick(1.0f / 60);
        ASSERT_NE(map->currActor, TheHero()->gameObject);
        // A change the store refused a moment ago is still only in memory.
        const std::string key = std::string("probe ") + c.name;
        failWrites = true;
        engine::Prefs::SetInt(key, static_cast<int>(round));
        failWrites = false;
        ASSERT_EQ(saved.count(key), 0u);

        CallLog::Clear();
        for (const auto& [type, ev] : c.leave)
            Send(type, ev);
        EXPECT_TRUE(app.Frame());
        EXPECT_TRUE(engine::Loop::Paused());
        EXPECT_TRUE(Logged("SoundManager.PauseBGM"));
        ASSERT_EQ(saved.count(key), 1u);
        EXPECT_EQ(std::get<int>(saved[key]), static_cast<int>(round));
        // Away, frames neither advance the game nor draw.
        const int64_t time = engine::Clock::UnscaledTimeUs(), frame = engine::Clock::FrameCount();
        const uint64_t shown = app.presentedFrames();
        engine::GameObject* acting = map->currActor;
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(app.Frame());
        EXPECT_EQ(engine::Clock::UnscaledTimeUs(), time);
        EXPECT_EQ(engine::Clock::FrameCount(), frame);
        EXPECT_EQ(app.presentedFrames(), shown);
        EXPECT_EQ(map->currActor, acting);

        // Coming back only halfway (one of two reasons over) keeps it paused.
        for (size_t i = 0; i + 1 < c.back.size(); ++i)
            Send(c.back[i].first, c.back[i].second);
        if (c.back.size() > 1 && c.leave.size() > 1) {
            EXPECT_TRUE(app.Frame());
            EXPECT_TRUE(engine::Loop::Paused());
        }
        Send(c.back.back().first, c.back.back().second);
        EXPECT_TRUE(app.Frame());
        EXPECT_FALSE(engine::Loop::Paused());
        EXPECT_TRUE(Logged("SoundManager.ResumeBGM"));
        EXPECT_EQ(app.presentedFrames(), shown + 1);
        // The frame after the return is a short one: the time away is not played as a leap.
        EXPECT_LE(engine::Clock::UnscaledTimeUs() - time, engine::SdlApp::maxFrameUs);

        // The round goes on: the enemies finish and the hero gets its next turn.
        ASSERT_TRUE(WaitForTheHero());
        EXPECT_EQ(map->roundsBegun, round + 1);
    }
}

// The system closing the app stores what was left and ends the loop; a warning of low memory stores too and
// keeps playing.
TEST_F(SdlAppLifecycleTest, TerminatingAndLowMemoryStoreWhatWasLeft) {
    failWrites = true;
    engine::Prefs::SetString("probe", "kept");
    failWrites = false;
    Send(SDL_APP_LOWMEMORY);
    EXPECT_TRUE(app.Frame());
    EXPECT_FALSE(engine::Loop::Paused());
    EXPECT_EQ(std::get<std::string>(saved["probe"]), "kept");

    failWrites = true;
    engine::Prefs::SetString("probe", "last");
    failWrites = false;
    Send(SDL_APP_TERMINATING);
    EXPECT_FALSE(app.Frame());
    EXPECT_EQ(std::get<std::string>(saved["probe"]), "last");
}

// A press on the window while it counts as unfocused (a click that brought it back) lets the game go on.
TEST_F(SdlAppLifecycleTest, APressBringsBackAnUnfocusedGame) {
    Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    app.Frame();
    ASSERT_TRUE(engine::Loop::Paused());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 5;
    e.button.y = 5;
    SDL_PushEvent(&e);
    app.Frame();
    EXPECT_FALSE(engine::Loop::Paused());
}

// Once nothing moves, two frames in a row draw the same picture: the loop may sleep.
TEST_F(SdlAppLifecycleTest, AStillFloorIsSeenAsStill) {
    for (int i = 0; i < 3; ++i)
        app.Frame();
    EXPECT_TRUE(app.still());
    EXPECT_EQ(engine::Loop::QuietUs(), engine::Loop::forever);
    TheHero()->Rest();
    engine::Loop::Tick(1.0f / 60);
    EXPECT_LT(engine::Loop::QuietUs(), engine::Loop::forever);
}

// A loop driven from outside (the browser's) rests on a still floor until something wakes it: an input
// event, or work posted to the main thread (a network answer); each rest wakes its caller once, and a
// frame where something moves asks for no rest.
TEST_F(SdlAppLifecycleTest, AnOutsideLoopRestsUntilAnEventOrPostedWork) {
    for (int i = 0; i < 3; ++i)
        app.Frame();
    int wakes = 0;
    const auto wake = [&wakes] { ++wakes; };
    ASSERT_EQ(app.BeginRest(wake), engine::Loop::forever);
    Send(SDL_USEREVENT);
    Send(SDL_USEREVENT);
    EXPECT_EQ(wakes, 1);
    app.Frame();
    app.Frame();
    ASSERT_EQ(app.BeginRest(wake), engine::Loop::forever);
    engine::MainQueue::Post([] {});
    EXPECT_EQ(wakes, 2);
    app.Frame();
    TheHero()->Rest();
    app.Frame();
    EXPECT_EQ(app.BeginRest(wake), 0);
    Send(SDL_USEREVENT);
    EXPECT_EQ(wakes, 2);
}
