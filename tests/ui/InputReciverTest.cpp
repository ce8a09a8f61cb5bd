#include "ui/InputReciver.h"

#include "actors/DangerPreview.h"
#include "core/CallLog.h"
#include "core/ContentPath.h"
#include "core/LanguageManager.h"
#include "core/PPKey.h"
#include "engine/Prefs.h"
#include "engine/Clock.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DangerBoard.h"

#include "actors/FightFixture.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/world/Camera.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/Selectable.h"
#include "ui/ActorInfoBoard.h"
#include "ui/BoardCursor.h"
#include "ui/HeroInfoBoard.h"
#include "ui/GameScene.h"
#include "ui/UiSceneFixture.h"

#include <fstream>
#include <sstream>

using fighttest::FightTest;

namespace {

// The game screen over a hand-made floor: presses go through the engine's input layer to the board.
class InputReciverTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        engine::Input::Reset();
        engine::Screen::Reset();
        scene = GameScene::Build();
        // The screen's own window and effect managers serve the floor.
        ui = gm->uIManager = scene.uIManager;
        effects = gm->effect = scene.effect;
        ui->Init();
        ui->CloseGameMenu();
        reciver = scene.boardSurface->GetComponent<InputReciver>();
        hero = PlaceHero(1, 1);
        enemy = PlaceEnemy(2, 1);
    }
    void TearDown() override {
        engine::Input::Reset();
        FightTest::TearDown();
    }
    engine::Vec2 ScreenOf(int x, int y) const {
        return scene.camera->WorldToScreenPoint(map->CellToWorld(x, y) + engine::Vec3{0.5f, 0.5f, 0});
    }
    // A touch on cell (x, y) held for `seconds` of game time.
    void Touch(int x, int y, float seconds = 0.1f) {
        const engine::Vec2 at = ScreenOf(x, y);
        engine::Input::PointerDown(at.x, at.y);
        engine::Loop::Run(seconds);
        engine::Input::PointerUp(at.x, at.y);
    }
    GameScene::Parts scene;
    InputReciver* reciver = nullptr;
    Hero* hero = nullptr;
    Enemy* enemy = nullptr;
};

} // namespace

TEST_F(InputReciverTest, TheFirstTapOnANewBoardRunsTheHerosCommand) {
    HeroTurn(hero, 3);
    Touch(2, 1);
    EXPECT_FALSE(hero->waitCmd);
    EXPECT_FALSE(reciver->longPress);
    Settle();
    EXPECT_LT(enemy->hpRate(), 1);
}

TEST_F(InputReciverTest, TouchesInAnotherActorsTurnRunNothingAndTheHerosNextTapCounts) {
    HeroTurn(hero, 3);
    map->currActor = enemy->gameObject;
    Touch(2, 1);
    Touch(2, 1, 0.6f);
    EXPECT_EQ(enemy->hpRate(), 1);
    EXPECT_FALSE(reciver->longPress);
    EXPECT_EQ(ui->CreateActorInfoBoard()->currActor, nullptr);
    map->currActor = hero->gameObject;
    Touch(2, 1);
    Settle();
    EXPECT_LT(enemy->hpRate(), 1);
}

TEST_F(InputReciverTest, ATapAfterAHoldWhoseReleaseNeverCameStillCounts) {
    HeroTurn(hero, 3);
    reciver->longPress = true;  // as a hold leaves it when its release goes elsewhere
    Touch(2, 1);
    Settle();
    EXPECT_LT(enemy->hpRate(), 1);
}

TEST_F(InputReciverTest, AHoldShorterThanHalfASecondIsATap) {
    HeroTurn(hero, 3);
    Touch(2, 1, 0.4f);
    Settle();
    EXPECT_LT(enemy->hpRate(), 1);
}

TEST_F(InputReciverTest, AHoldOnAnEnemyShowsItsThreatAreaAndTheReleaseRestoresTheHerosMarks) {
    HeroTurn(hero, 3);
    const auto blue = Marked(map->tipTile_Blue), red = Marked(map->tipTile_Red);
    const engine::Vec2 at = ScreenOf(2, 1);
    engine::Input::PointerDown(at.x, at.y);
    engine::Loop::Run(0.6f);
    EXPECT_EQ(ui->CreateActorInfoBoard()->currActor, enemy);
    EXPECT_TRUE(MarkedAt(4, 1));   // two steps: the enemy's walk
    EXPECT_FALSE(MarkedAt(1, 5));  // five steps: out of its reach
    EXPECT_EQ(Marked(map->tipTile_Red), (std::vector<std::string>{"1,3", "2,4", "3,3", "4,2", "5,1"}));  // three steps
    engine::Input::PointerUp(at.x, at.y);
    EXPECT_EQ(Marked(map->tipTile_Blue), blue);
    EXPECT_EQ(Marked(map->tipTile_Red), red);
    EXPECT_EQ(enemy->hpRate(), 1);
    EXPECT_TRUE(hero->waitCmd);
}

TEST_F(InputReciverTest, AHoldWhileTheHeroTakesNoCommandLeavesNoMarksIntoTheNextTurns) {
    // A fainted hero: its turn opens, it stands for a second and the turn passes without a command.
    hero->faintPoint(1);
    hero->ap(3);
    hero->isEndOfTurn = false;
    map->currActor = hero->gameObject;
    hero->ReadyToAct();
    Touch(2, 1, 0.6f);
    EXPECT_EQ(ui->CreateActorInfoBoard()->currActor, enemy);
    EXPECT_FALSE(hero->waitCmd);
    EXPECT_TRUE(Marked(map->tipTile_Blue).empty());
    EXPECT_TRUE(Marked(map->tipTile_Red).empty());
    engine::Loop::Run(0.7f);  // the faint is over and the enemy has the board
    EXPECT_TRUE(hero->isEndOfTurn);
    EXPECT_NE(map->currActor, hero->gameObject);
    EXPECT_TRUE(Marked(map->tipTile_Blue).empty());
}

TEST_F(InputReciverTest, ReleasingAHoldInSpellModeLeavesTheMode) {
    HeroTurn(hero, 3);
    const auto blue = Marked(map->tipTile_Blue);
    hero->ReadyToCastSpell();
    Touch(2, 1, 0.6f);
    EXPECT_EQ(hero->currCMD, CMDType::move);
    EXPECT_EQ(Marked(map->tipTile_Blue), blue);
    EXPECT_EQ(enemy->hpRate(), 1);
}

// A hold on a cell with nothing to show is a tap: on a phone a slow finger must still walk.
TEST_F(InputReciverTest, AHoldOnACellWithNothingToShowActsAsATap) {
    HeroTurn(hero, 3);
    Touch(2, 2, 0.6f);  // a blue cell
    EXPECT_FALSE(reciver->longPress);
    Settle();
    EXPECT_EQ(At(hero), "2,2");
}

// A touch outside the board's cells runs nothing, whatever cell the touch before it left behind: on a
// phone, a thumb on the wall must not repeat the last command.
TEST_F(InputReciverTest, ATouchOnTheWallRunsNothing) {
    HeroTurn(hero, 3);
    Touch(2, 1, 0.6f);  // a hold on the enemy: shows its board and runs nothing
    Touch(0, 3);        // the wall ring
    Touch(1, 0);        // the bottom wall
    // Looking at a cell (the keyboard's inspect key) runs nothing either, with or without anything to show.
    for (const engine::Vec3Int cell : {engine::Vec3Int{2, 2, 0}, engine::Vec3Int{2, 1, 0}}) {
        reciver->InspectCell(cell);
        reciver->GetMouseButtonUp();
    }
    Settle();
    EXPECT_EQ(enemy->hpRate(), 1);
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_EQ(At(hero), "1,1");
}

// Keys and pad buttons on the same board: the cursor starts on the hero, moves inside the wall ring, and
// its tap and long press are the pointer's.
TEST_F(InputReciverTest, TheCursorStartsOnTheHeroAndMovesInsideTheWallRingByArrowsWasdAndPad) {
    HeroTurn(hero, 3);
    auto* cursor = scene.world->Find("BoardCursor")->GetComponent<BoardCursor>();
    engine::Loop::Tick(1.0f / 60);
    const struct {
        std::vector<int> keys;
        engine::Vec3Int lands;
    } cases[] = {
        {{}, {1, 1, 0}},
        {{engine::Key::Left, engine::Key::Down}, {1, 1, 0}},  // against the wall ring: it stays
        {{engine::Key::Right, 'd', engine::Key::PadRight, engine::Key::Up}, {4, 2, 0}},
        {{'w', 'w', 'w', 'w', 'w', 'w', 'w', 'a', engine::Key::PadDown}, {3, 5, 0}},  // the top row is y = 6
    };
    for (const auto& c : cases) {
        for (int key : c.keys) engine::Input::KeyDown(key);
        EXPECT_EQ(cursor->cell, c.lands) << c.keys.size();
    }
    engine::Loop::Tick(1.0f / 60);
    EXPECT_TRUE(cursor->shown());
    Touch(8, 6);  // the pointer hides it
    engine::Loop::Tick(1.0f / 60);
    EXPECT_FALSE(cursor->shown());
}

TEST_F(InputReciverTest, EnterOrATapsTheCursorsCellHeldHalfASecondOrIOrXItIsTheLongPress) {
    const struct {
        int key;
        float holdSeconds;
        bool strikes;
    } cases[] = {{engine::Key::Enter, 0.1f, true}, {engine::Key::Space, 0.1f, true}, {engine::Key::PadA, 0.1f, true},
                 {engine::Key::Enter, 0.6f, false}, {'i', 0.1f, false}, {engine::Key::PadX, 0.1f, false}};
    for (const auto& c : cases) {
        enemy->hpRate(1);
        HeroTurn(hero, 3);
        engine::Input::KeyDown(engine::Key::Right);
        engine::Input::KeyDown(c.key);
        engine::Loop::Run(c.holdSeconds);
        EXPECT_EQ(ui->CreateActorInfoBoard()->currActor == enemy, !c.strikes) << c.key << " " << c.holdSeconds;
        engine::Input::KeyUp(c.key);
        Settle();
        EXPECT_EQ(enemy->hpRate() < 1, c.strikes) << c.key << " " << c.holdSeconds;
        ui->CreateActorInfoBoard()->currActor = nullptr;
        engine::Input::KeyDown(engine::Key::Left);
    }
}

TEST_F(InputReciverTest, NumberKeysArmTheCommandsEscapeOrBDisarmsAndTabReachesTheBoardsButtons) {
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    board->Init(hero);
    HeroTurn(hero, 3);
    const struct {
        int arm, disarm;
        CMDType armed;
    } cases[] = {{'3', engine::Key::Escape, CMDType::skill}, {'4', engine::Key::PadB, CMDType::summon}};
    for (const auto& c : cases) {
        engine::Input::KeyDown(c.arm);
        EXPECT_EQ(hero->currCMD, c.armed);
        engine::Input::KeyDown(c.disarm);
        EXPECT_EQ(hero->currCMD, CMDType::move);
    }
    // Tab walks the boards' buttons; Enter presses the one in focus instead of tapping the board.
    engine::GameObject* rest = board->gameObject->Find("rest");
    for (int i = 0; i < 20 && engine::KeyFocus::Current() != rest->GetComponent<engine::Selectable>(); ++i)
        engine::Input::KeyDown(engine::Key::Tab);
    ASSERT_EQ(engine::KeyFocus::Current(), rest->GetComponent<engine::Selectable>());
    engine::Input::KeyDown(engine::Key::Enter);
    engine::Input::KeyUp(engine::Key::Enter);
    EXPECT_FALSE(hero->waitCmd);
    engine::Input::KeyDown(engine::Key::Up);  // an arrow goes back to the board
    EXPECT_EQ(engine::KeyFocus::Current(ui->gameInfoParent), nullptr);
}

namespace {

// The whole game on its first floor, played through the pointer as the window passes it on.
class BoardInWindowTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        map = parts.game->map;
        map->StartNewGame(0, Difficulty::Normal);
        engine::Loop::Run(1.5f);  // past the floor banner, into the hero's turn
        hero = engine::Scene::Current().FindWithTag("hero")->GetComponent<Hero>();
        reciver = parts.boardSurface->GetComponent<InputReciver>();
    }
    void TearDown() override {
        engine::Screen::Reset();
        UiSceneTest::TearDown();
    }
    // A window point inside cell (x, y) where the board draws it, at fractions (fx, fy) of the cell
    // from its top-left corner.
    engine::Vec2 PointIn(int x, int y, float fx, float fy) const {
        const engine::Vec3 w = map->floorTilemapMap->CellToWorld({x, y, 0});
        const engine::Vec2 a = parts.camera->WorldToScreenPoint({w.x, w.y + 1, 0});
        const engine::Vec2 b = parts.camera->WorldToScreenPoint({w.x + 1, w.y, 0});
        return {a.x + (b.x - a.x) * fx, a.y + (b.y - a.y) * fy};
    }
    static void Tap(engine::Vec2 at) {
        engine::Input::PointerDown(at.x, at.y);
        engine::Input::PointerUp(at.x, at.y);
    }
    MapManager* map = nullptr;
    Hero* hero = nullptr;
    InputReciver* reciver = nullptr;
};

} // namespace

TEST_F(BoardInWindowTest, EveryCornerOfACellMapsToThatCellAtAnyWindowShape) {
    ASSERT_EQ(map->currActor, hero->gameObject);
    const struct {
        int w, h;
    } sizes[] = {{1920, 1080}, {1280, 720}, {1000, 1000}, {2532, 1170}, {1280, 1024}, {720, 1280}};
    // Far from the hero, so none is marked and the taps run no command.
    const engine::Vec3Int cells[] = {{16, 1, 0}, {16, 6, 0}, {1, 6, 0}, {9, 3, 0}};
    const float corners[][2] = {{0.05f, 0.05f}, {0.95f, 0.05f}, {0.05f, 0.95f}, {0.95f, 0.95f}};
    for (const auto& s : sizes) {
        engine::Screen::SetSize(s.w, s.h);
        engine::Loop::Tick(1.0f / 60);  // the camera refits to the new window
        for (const engine::Vec3Int& cell : cells)
            for (const auto& f : corners) {
                const engine::Vec2 at = PointIn(cell.x, cell.y, f[0], f[1]);
                ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < s.w && at.y < s.h) << s.w << "x" << s.h;
                reciver->startPos = {-1, -1, 0};
                Tap(at);
                EXPECT_EQ(reciver->startPos, cell) << s.w << "x" << s.h << " at " << at.x << "," << at.y;
            }
    }
    EXPECT_TRUE(hero->waitCmd);
}

TEST_F(BoardInWindowTest, ATapOnABlueCellWalksTheHeroThereInASquareWindow) {
    engine::Screen::SetSize(1000, 1000);
    engine::Loop::Tick(1.0f / 60);
    const engine::Vec2 at = PointIn(1, 2, 0.5f, 0.5f);
    ASSERT_TRUE(map->tipTilemapMap->HasTile({1, 2, 0}));
    ASSERT_EQ(map->GetElement(1, 2), nullptr);
    Tap(at);
    engine::Loop::Run(0.5f);
    EXPECT_EQ(hero->currPos->x, 1);
    EXPECT_EQ(hero->currPos->y, 2);
}

namespace {
const std::string& DangerText(size_t i) { return DangerBoard::Text(i); }

// The same screen with the hero's board up, as a floor shows it.
class HeroBoardTest : public InputReciverTest {
protected:
    void SetUp() override {
        InputReciverTest::SetUp();
        // The game's own texts, which the board and the tips read.
        std::ifstream in(ContentPath::Content("language.json"));
        std::stringstream text;
        text << in.rdbuf();
        gm->languages = LanguageManager::FromJson(text.str(), "language.json").value;
        ui->CreateHeroInfoBoard()->Init(hero);
    }
    // A frame, drawn: the boards read the floor.
    static void Draw() {
        engine::Loop::Tick(1 / 60.f);
        engine::BeforeDraw::Run();
    }
};
} // namespace

// On the hero's turn the board says what the enemy beside it can take, marks that share of the bar, and
// when it could finish the hero pulses the mark and says so once on the floor; the enemies' turn hides it.
TEST_F(HeroBoardTest, TheHeroBoardShowsTheDangerAndWarnsOncePerFloorWhenItCouldBeDeadly) {
    DangerBoard* danger = DangerBoard::Current();
    ASSERT_NE(danger, nullptr);
    CallLog::Clear();
    enemy->ap(2);
    HeroTurn(hero, 3);
    Draw();
    const DangerForecast f = DangerPreview::Forecast(*hero);
    ASSERT_EQ(f.maxLoss, 10);
    ASSERT_TRUE(danger->gameObject->activeInHierarchy());
    EXPECT_TRUE(danger->tab->activeSelf());
    EXPECT_EQ(danger->line->text, DangerBoard::Line(f));
    EXPECT_EQ(danger->line->text, LanguageManager::FillNumbers(DangerText(0), {10, 10}));
    EXPECT_TRUE(danger->riskBar->gameObject->activeSelf());
    // The mark covers the share at the end of the red fill, inside the bar as drawn.
    const auto markFits = [&](float hpShare, float lossShare) {
        const engine::GameObject* bar = danger->riskBar->gameObject->parent();
        const float inside = engine::RectTransform::Of(bar->Find("hpSld"))->sizeDelta.x;
        const float left = danger->riskBar->gameObject->transform.localPosition.x - danger->riskBar->sizeDelta.x / 2;
        EXPECT_NEAR(danger->riskBar->sizeDelta.x, inside * lossShare, 0.5f);
        EXPECT_NEAR(left + danger->riskBar->sizeDelta.x, -inside / 2 + inside * hpShare, 0.5f);
    };
    markFits(1.0f, 0.5f);
    EXPECT_FALSE(danger->Animating());
    EXPECT_EQ(Count("UIManager.CreateRemindBoard \"" + DangerText(3)), 0);

    hero->hpRate(0.4f); // 8 of 20 HP: two blows of 5 finish it
    Draw();
    markFits(0.4f, 0.4f);
    EXPECT_TRUE(danger->Animating()) << "the mark pulses by itself";
    // With less motion it stands fully lit and keeps nothing awake, whenever the frame falls.
    engine::Prefs::SetInt(PPKey::reducedMotion, 1);
    for (int frame = 0; frame < 12; ++frame) {
        Draw();
        EXPECT_FALSE(danger->Animating());
        EXPECT_EQ(danger->riskImage->color.a, 1.0f) << frame;
    }
    engine::Prefs::SetInt(PPKey::reducedMotion, 0);
    EXPECT_TRUE(danger->Animating());
    hero->hpRate(0.45f);
    Draw();
    EXPECT_EQ(Count("UIManager.CreateRemindBoard \"" + DangerText(3)), 1) << "once per floor";

    map->currActor = enemy->gameObject;
    Draw();
    EXPECT_FALSE(danger->tab->activeSelf());
    EXPECT_FALSE(danger->Animating());
}

// With large text the danger tab's line is larger, and the tab grows rightwards to hold it from where it was;
// the tip grows to hold its lines.
TEST_F(HeroBoardTest, WithLargeTextTheDangerTabAndTipGrowToHoldTheirText) {
    DangerBoard* danger = DangerBoard::Current();
    ASSERT_NE(danger, nullptr);
    const auto* tab = engine::RectTransform::Of(danger->tab);
    const float left = danger->tab->transform.localPosition.x - tab->sizeDelta.x / 2, width = tab->sizeDelta.x;
    engine::Prefs::SetInt(PPKey::largeText, 1);
    danger->line->gameObject->SetActive(false);  // shown again: the reading aids apply
    danger->line->gameObject->SetActive(true);
    enemy->ap(2);
    HeroTurn(hero, 3);
    Draw();
    ASSERT_TRUE(danger->tab->activeSelf());
    EXPECT_GT(danger->line->fontSize, 28);
    EXPECT_GE(tab->sizeDelta.x, width);
    EXPECT_GE(engine::RectTransform::Of(danger->line->gameObject)->sizeDelta.x, danger->line->PreferredSize().x);
    EXPECT_NEAR(danger->tab->transform.localPosition.x - tab->sizeDelta.x / 2, left, 0.01f);
    // A long tip grows downwards to hold its larger lines, and comes back to its height for a short one.
    const auto* tip = engine::RectTransform::Of(danger->tip);
    const float tipHeight = tip->sizeDelta.y;
    danger->ShowTip(DangerBoard::ExplainSpell() + "\n" + DangerBoard::ExplainSummon() + "\n" + DangerBoard::ExplainSpell());
    EXPECT_GT(danger->tipText->fontSize, 32);
    EXPECT_GE(engine::RectTransform::Of(danger->tipText->gameObject)->sizeDelta.y, danger->tipText->PreferredSize().y);
    EXPECT_GT(tip->sizeDelta.y, tipHeight);
    danger->ShowTip("Rest");
    EXPECT_EQ(tip->sizeDelta.y, tipHeight);
    engine::Prefs::SetInt(PPKey::largeText, 0);
}

// A held hero shows where the enemies can strike next round; a held building says what it does and runs
// nothing; the release brings the hero's marks back.
TEST_F(HeroBoardTest, HoldingTheHeroShowsTheEnemiesReachAndHoldingABuildingExplainsIt) {
    PlaceBuilding(1, 3, BuildingType::fountainOfLife);
    enemy->ChangePos(MapPos(8, 1));
    enemy->ap(2);
    HeroTurn(hero, 3);
    const auto blue = Marked(map->tipTile_Blue);
    const engine::Vec2 at = ScreenOf(1, 1);
    engine::Input::PointerDown(at.x, at.y);
    engine::Loop::Run(0.6f);
    std::vector<std::string> reach;
    for (const MapPos& c : DangerPreview::Forecast(*hero).reach) reach.push_back(std::to_string(c.x) + "," + std::to_string(c.y));
    std::sort(reach.begin(), reach.end());
    EXPECT_EQ(Marked(map->tipTile_Red), reach);
    EXPECT_TRUE(MarkedAt(5, 1));
    EXPECT_TRUE(Marked(map->tipTile_Blue).empty());
    engine::Input::PointerUp(at.x, at.y);
    EXPECT_EQ(Marked(map->tipTile_Blue), blue);
    EXPECT_TRUE(hero->waitCmd) << "the hold was no rest";

    DangerBoard* danger = DangerBoard::Current();
    const engine::Vec2 fountain = ScreenOf(1, 3);
    engine::Input::PointerDown(fountain.x, fountain.y);
    engine::Loop::Run(0.6f);
    EXPECT_TRUE(danger->TipShown());
    EXPECT_EQ(danger->tipText->text, LanguageManager::FillNumber(DangerText(10), 15));
    engine::Input::PointerUp(fountain.x, fountain.y);
    EXPECT_FALSE(danger->TipShown());
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_EQ(Marked(map->tipTile_Blue), blue);
}

// Holding the spell button explains it and arms nothing; a short press arms it as before.
TEST_F(HeroBoardTest, HoldingTheSpellButtonExplainsItAndAShortPressArmsIt) {
    HeroTurn(hero, 3);
    engine::GameObject* spell = ui->heroInfoBoard()->gameObject->Find("castSpell");
    ASSERT_NE(spell, nullptr);
    const engine::Rect r = engine::RectTransform::Of(spell)->CanvasRect();
    const engine::Vec2 screen = engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    DangerBoard* danger = DangerBoard::Current();
    engine::Input::PointerDown(screen.x, screen.y);
    engine::Loop::Run(0.6f);
    EXPECT_TRUE(danger->TipShown());
    EXPECT_EQ(danger->tipText->text, DangerBoard::ExplainSpell());
    EXPECT_NE(danger->tipText->text.find("2"), std::string::npos) << "the cost, a tenth of 20 HP";
    engine::Input::PointerUp(screen.x, screen.y);
    engine::Loop::Tick(1 / 60.f);
    EXPECT_FALSE(danger->TipShown());
    EXPECT_EQ(hero->currCMD, CMDType::move);
    engine::Input::PointerDown(screen.x, screen.y);
    engine::Loop::Tick(1 / 60.f);
    engine::Input::PointerUp(screen.x, screen.y);
    engine::Loop::Tick(1 / 60.f);
    EXPECT_EQ(hero->currCMD, CMDType::skill);
}

// A tap the hero cannot act on says why on the cell: out of reach on an enemy, nothing to do elsewhere.
TEST_F(HeroBoardTest, ATapThatDoesNothingSaysSoOnTheCell) {
    Enemy* far = PlaceEnemy(12, 6);
    HeroTurn(hero, 3);
    const struct {
        int x, y;
        size_t text;
    } cases[] = {{12, 6, 5}, {14, 2, 6}};
    for (const auto& c : cases) {
        CallLog::Clear();
        Touch(c.x, c.y);
        EXPECT_EQ(Count("UIManager.CreateLabel \"" + DangerText(c.text) + "\""), 1) << c.x << "," << c.y;
        EXPECT_TRUE(hero->waitCmd);
    }
    EXPECT_EQ(far->hpRate(), 1);
    CallLog::Clear();
    Touch(2, 1);
    EXPECT_EQ(Count("UIManager.CreateLabel \"" + DangerText(5)), 0) << "a blow is no silent tap";
}

// A touch during the enemies' turn plays the rest of it at once: the same rolls, the same order and the same
// end as the turn left alone, in fewer frames; the first enemies' turn says so once.
TEST_F(HeroBoardTest, ATouchDuringTheEnemiesTurnPlaysItAtOnceToTheSameEnd) {
    // 0: left alone, 1: a touch, 2: a key.
    auto play = [&](int hurry) {
        map->RecoverMapElements();
        map->mapData = MapData();
        map->mapData.difficulty = static_cast<int32_t>(Difficulty::Hard);
        hero = PlaceHero(1, 1);
        Enemy* a = PlaceEnemy(5, 1);
        Enemy* b = PlaceEnemy(4, 3);
        a->ap(2);
        b->ap(2);
        engine::Random::InitState(99);
        HeroTurn(hero, 3);
        hero->Rest();
        int frames = 0;
        for (; frames < 2000 && map->currActor != hero->gameObject; ++frames) {
            engine::Loop::Tick(1 / 60.f);
            if (hurry == 1 && frames == 2) Touch(14, 6, 0);
            if (hurry == 2 && frames == 2) {
                engine::Input::KeyDown(engine::Key::Space);
                engine::Input::KeyUp(engine::Key::Space);
            }
        }
        engine::Loop::Tick(1 / 60.f);
        EXPECT_EQ(engine::Clock::TimeScale(), 1) << "the clock is back to its pace on the hero's turn";
        return std::make_pair(frames, At(hero) + " " + std::to_string(hero->GetHP()) + " " + At(a) + " " + At(b) + " " +
                                          std::to_string(engine::Random::Value()));
    };
    CallLog::Clear();
    const auto slow = play(0);
    EXPECT_EQ(Count("UIManager.CreateRemindBoard \"" + DangerText(4)), 1);
    for (int hurry : {1, 2}) {
        const auto fast = play(hurry);
        EXPECT_EQ(fast.second, slow.second) << hurry;
        EXPECT_LT(fast.first * 3, slow.first) << hurry;
    }
    EXPECT_EQ(Count("UIManager.CreateRemindBoard \"" + DangerText(4)), 1) << "said once";
}

// A stone struck breaks with a word that it hid nothing.
TEST_F(HeroBoardTest, AStoneStruckSaysItHidNothing) {
    PlaceBuilding(1, 2, BuildingType::stone);
    HeroTurn(hero, 3);
    CallLog::Clear();
    Touch(1, 2);
    Settle();
    EXPECT_EQ(map->GetElement(1, 2), nullptr);
    EXPECT_EQ(Count("UIManager.CreateLabel \"" + DangerText(7) + "\""), 1);
}
