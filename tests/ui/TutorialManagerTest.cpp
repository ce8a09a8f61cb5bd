#include "engine/Prefs.h"
#include "ui/InterfaceSize.h"
#include "ui/TutorialManager.h"
#include "UiSceneFixture.h"
#include "actors/Hero.h"
#include "core/PPKey.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/Input.h"
#include "map/MapManager.h"
#include "ui/ActorInfoBoard.h"
#include "ui/HeroInfoBoard.h"
#include "ui/Tutorials.h"
#include "ui/UiKit.h"

#include <functional>
#include <numeric>

using engine::GameObject;
using engine::Rect;
using engine::Vec3;

namespace {

// A first run with the hints watching, from a stored list of hints already shown.
class TutorialManagerTest : public UiSceneTest {
  protected:
    void Start(const std::string& stored) {
        hidden.clear();
        if (!stored.empty()) engine::Prefs::SetString(PPKey::tutorialIds, stored);
        tutorials = GameScene::AddTutorials(parts.game);
        map = parts.game->map;
        map->StartNewGame(0, Difficulty::Normal);
    }
    // Every hint but `open` already shown.
    static std::string AllBut(std::initializer_list<int> open) {
        std::string ids;
        for (int id = 0; id < TutorialManager::hintCount; ++id)
            if (std::find(open.begin(), open.end(), id) == open.end())
                ids += (ids.empty() ? "" : ",") + std::to_string(id);
        return "{\"tutorialIds\":[" + ids + "]}";
    }
    Hero* TheHero() const { return engine::Scene::Current().FindWithTag("hero")->GetComponent<Hero>(); }
    // The bubbles on screen.
    std::vector<Tutorials*> Bubbles() const {
        return engine::Scene::Current().FindObjectsOfType<Tutorials>(false);
    }
    // Plays until a bubble shows (or `seconds` pass); the bubble or nullptr.
    Tutorials* Until(float seconds) {
        for (int i = 0; i < seconds * 60 && Bubbles().empty(); ++i)
            engine::Loop::Tick(1.0f / 60);
        return Bubbles().empty() ? nullptr : Bubbles().front();
    }
    // Takes the enemies off the board (as if beaten) or puts them back.
    void SetEnemiesActive(bool active) {
        if (!active) hidden = engine::Scene::Current().FindGameObjectsWithTag("enemy");
        for (GameObject* e : hidden)
            e->SetActive(active);
    }
    static Vec3 Centre(int x, int y) { return {x + 0.5f, y + 0.5f, 0}; }
    GameObject* HeroBoardElement(const char* path) const {
        return ui->CreateHeroInfoBoard()->gameObject->Find(path);
    }

    // Ends the hero's turn and plays until its next one.
    void PassTurn() {
        UntilHerosTurn();
        TheHero()->Rest();
        engine::Loop::Tick(1.0f / 60);
        UntilHerosTurn();
    }
    void UntilHerosTurn() {
        for (int i = 0; i < 3600 && !(map->currActor == TheHero()->gameObject && TheHero()->waitCmd); ++i)
            engine::Loop::Tick(1.0f / 60);
    }
    // A press and release on a board cell, as the player's finger makes it.
    void TapCell(int x, int y) const {
        const engine::Vec2 at =
            engine::Camera::main()->WorldToScreenPoint(map->CellToWorld(x, y) + Vec3{0.5f, 0.5f, 0});
        engine::Input::PointerDown(at.x, at.y);
        engine::Loop::Tick(1.0f / 60);
        engine::Input::PointerUp(at.x, at.y);
        engine::Loop::Tick(1.0f / 60);
    }

    TutorialManager* tutorials = nullptr;
    MapManager* map = nullptr;
    // Filled by SetEnemiesActive(false) and kept for the later call that shows them again.
    std::vector<GameObject*> hidden;
};

// A new profile sees one hint before its first move, pointing at where to walk; it holds nothing up: the tap
// that walks there closes it, and only then does the next hint come.
TEST_F(TutorialManagerTest, TheFirstTurnShowsTheMoveHintAloneAndTheTapThatMovesClosesIt) {
    Start("");
    Tutorials* bubble = Until(5);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->tutorialId, 0);
    ASSERT_FALSE(TheHero()->moveRangePos().empty());
    const MapPos farthest = *TheHero()->moveRangePos().back();
    EXPECT_EQ(bubble->wPos, Centre(farthest.x, farthest.y));
    EXPECT_EQ(bubble->content->text, texts->tutorials[0]);
    EXPECT_EQ(bubble->closeTt->text, texts->tutorial[0]);
    EXPECT_TRUE(map->tipTilemapMap->HasTile({farthest.x, farthest.y, 0}));
    EXPECT_TRUE(ui->popUpwindowParent->children().empty()) << "a hint is no window";

    // Open bubbles are not stored: only a close saves the list.
    engine::Loop::Run(2);
    EXPECT_EQ(Bubbles().size(), 1u);
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::tutorialIds));
    const int startX = TheHero()->currPos->x, startY = TheHero()->currPos->y;
    TapCell(farthest.x, farthest.y);
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_EQ(engine::Prefs::GetString(PPKey::tutorialIds), "{\"tutorialIds\":[0]}");
    engine::Loop::Run(2);
    EXPECT_TRUE(TheHero()->currPos->x != startX || TheHero()->currPos->y != startY) << "the tap also walked the hero";

    Tutorials* next = Until(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->tutorialId, 1);
    EXPECT_EQ(next->wPos, UiKit::WorldPointOf(HeroBoardElement(TutorialManager::apPath)));
}

// Closing the move hint by its button brings no other hint before the first move.
TEST_F(TutorialManagerTest, NoSecondHintComesBeforeTheFirstMove) {
    Start("");
    Tutorials* bubble = Until(5);
    ASSERT_NE(bubble, nullptr);
    bubble->Close();
    EXPECT_EQ(Until(5), nullptr);
    PassTurn();
    EXPECT_NE(Until(1), nullptr);
}

TEST_F(TutorialManagerTest, WhileABubbleIsOpenNoOtherHintShowsWhateverHappens) {
    Start(AllBut({1, 7, 8}));
    PassTurn();
    Tutorials* bubble = Until(5);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->tutorialId, 1);
    // The floor cleared and a soul gained: hints 7 and 8 would both be due.
    SetEnemiesActive(false);
    TheHero()->AddSoul(3, 1);
    engine::Loop::Run(2);
    EXPECT_EQ(Bubbles().size(), 1u);
    EXPECT_EQ(tutorials->tutorialIds.size(), static_cast<size_t>(TutorialManager::hintCount - 2));
    bubble->Close();
    ASSERT_NE(Until(0.2f), nullptr);
    EXPECT_EQ(Bubbles().front()->tutorialId, 7);
}

// Each later hint waits for its situation: the enemies' first turn, a cleared floor, the first soul, the hero
// hurt, some AP spent with nothing in reach.
TEST_F(TutorialManagerTest, LaterHintsWaitForTheirSituation) {
    const struct {
        const char* name;
        int id;
        std::function<void()> arise;
    } cases[] = {
        {"after the enemies' turn", 2, [this] { PassTurn(); }},
        {"a cleared floor", 7,
         [this] {
             PassTurn();
             SetEnemiesActive(false);
         }},
        {"the first soul", 8,
         [this] {
             PassTurn();
             TheHero()->AddSoul(3, 1);
         }},
        {"the hero hurt", 10,
         [this] {
             PassTurn();
             TheHero()->hpRate(0.5f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start(AllBut({c.id}));
        if (c.id != 10) TheHero()->hpRate(1);
        if (c.id == 7) SetEnemiesActive(false);
        if (c.id == 8) TheHero()->AddSoul(3, 1);
        EXPECT_EQ(Until(3), nullptr) << "not before the first move";
        if (c.id == 7) SetEnemiesActive(true);
        c.arise();
        Tutorials* bubble = Until(1);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->tutorialId, c.id);
    }
}

TEST_F(TutorialManagerTest, TheClearedFloorHintPointsAtTheExit) {
    Start(AllBut({7}));
    PassTurn();
    EXPECT_EQ(Until(3), nullptr);
    SetEnemiesActive(false);
    Tutorials* bubble = Until(1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->tutorialId, 7);
    EXPECT_EQ(bubble->wPos, Centre(map->wLimit - 2, map->hLimit - 2));
}

TEST_F(TutorialManagerTest, TheSoulsHintWaitsForTheFirstSoulAndItsButtonStaysHiddenUntilThen) {
    Start(AllBut({8}));
    PassTurn();
    EXPECT_EQ(Until(3), nullptr);
    GameObject* souls = HeroBoardElement(TutorialManager::soulsPath);
    ASSERT_NE(souls, nullptr);
    EXPECT_FALSE(souls->activeSelf());
    TheHero()->AddSoul(3, 1);
    Tutorials* bubble = Until(1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->tutorialId, 8);
    EXPECT_TRUE(souls->activeSelf());
    EXPECT_EQ(bubble->wPos, UiKit::WorldPointOf(souls));
    bubble->Close();
    engine::Loop::Run(1);
    EXPECT_TRUE(souls->activeSelf());
}

TEST_F(TutorialManagerTest, TheEnemyHintOnATurnWithoutEnemiesWaitsForATurnWithOne) {
    Start(AllBut({2}));
    SetEnemiesActive(false);
    PassTurn();
    EXPECT_EQ(Until(3), nullptr);
    SetEnemiesActive(true);
    Tutorials* bubble = Until(1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->tutorialId, 2);
    const auto enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    EXPECT_EQ(bubble->wPos, (enemies.back()->Position() + Vec3{0.5f, 0.5f, 0}));
}

// Hints turned off in the settings: the bubble shown closes, no other comes, and the souls button shows.
TEST_F(TutorialManagerTest, HintsTurnedOffShowNoneAndLeaveTheSoulsButton) {
    Start("");
    ASSERT_NE(Until(5), nullptr);
    TutorialManager::SetHintsOn(false);
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_TRUE(HeroBoardElement(TutorialManager::soulsPath)->activeSelf());
    PassTurn();
    TheHero()->AddSoul(3, 1);
    EXPECT_EQ(Until(3), nullptr);
    EXPECT_TRUE(HeroBoardElement(TutorialManager::soulsPath)->activeSelf());
    TutorialManager::SetHintsOn(true);
    EXPECT_NE(Until(1), nullptr);
}

TEST_F(TutorialManagerTest, TheStoredListIsReadAtStartEmptyForAnEmptyTextAndForAnEmptyRecord) {
    // Text that is no record, and a record without the list, both read as no hints shown instead
    // of failing.
    const struct {
        const char* stored;
        std::vector<int32_t> ids;
    } cases[] = {{"", {}}, {"{}", {}}, {"{\"tutorialIds\":[0,3]}", {0, 3}}, {"not a record", {}}};
    for (const auto& c : cases) {
        engine::Prefs::SetString(PPKey::tutorialIds, c.stored);
        // Each case needs a new manager, since the list is read while the component is added; no
        // tick passes before the check.
        auto* manager = engine::Scene::Current().Create("t")->AddComponent<TutorialManager>();
        EXPECT_EQ(manager->tutorialIds, c.ids) << c.stored;
    }
}

// The canvas rectangle of a board cell.
Rect CellRect(int x, int y) {
    // Projects two opposite corners of the cell. Taking the minimum and the absolute difference
    // keeps the size positive whichever way the axes run. The result holds for the current screen
    // size only.
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vec2 a = engine::Canvas::ScreenToCanvas(cam->WorldToScreenPoint({float(x), float(y), 0}));
    const engine::Vec2 b = engine::Canvas::ScreenToCanvas(cam->WorldToScreenPoint({x + 1.0f, y + 1.0f, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Rectangles that only share an edge do not meet: spans 0 to 10 and 10 to 20 overlap by a width of
// 0.
bool Meet(const Rect& a, const Rect& b) {
    const Rect i = a.Intersect(b);
    return i.w > 0 && i.h > 0;
}

TEST_F(TutorialManagerTest, ABubbleNeverCoversTheCellOrTheButtonItPointsAtAndStaysOnScreen) {
    Start(AllBut({}));
    engine::Loop::Run(2);
    ui->CreateActorInfoBoard()->Init(
        engine::Scene::Current().FindGameObjectsWithTag("enemy").front()->GetComponent<Actor>());
    HeroBoardElement(TutorialManager::soulsPath)->SetActive(true);
    struct Size {
        int w, h;
    };
    // At normal size and at the largest interface size (bubbles, arrows and boards grown, the enemy's board
    // raised where it must be).
    for (const float factor : {1.0f, 1.5f})
    for (const Size s : {Size{1280, 720}, Size{2400, 1080}, Size{1024, 768}}) {
        engine::Prefs::SetFloat(InterfaceSize::key, factor);
        engine::Screen::SetSize(s.w, s.h);
        engine::Loop::Tick(1.0f / 60); // the camera and the canvas follow the new size
        const Rect screen{-engine::Canvas::Size().x / 2, -engine::Canvas::Size().y / 2,
                          engine::Canvas::Size().x, engine::Canvas::Size().y};
        std::vector<std::pair<Vec3, Rect>> targets;
        for (int x = 1; x < map->wLimit - 1; ++x)
            for (int y = 1; y < map->hLimit - 1; ++y)
                targets.push_back({Centre(x, y), CellRect(x, y)});
        std::vector<GameObject*> buttons;
        for (const char* path : {TutorialManager::apPath, TutorialManager::openPath,
                                 TutorialManager::soulsPath, TutorialManager::defendPath})
            buttons.push_back(HeroBoardElement(path));
        buttons.push_back(ui->CreateActorInfoBoard()->gameObject->Find(TutorialManager::detailPath));
        for (GameObject* b : buttons) {
            ASSERT_NE(b, nullptr);
            targets.push_back({UiKit::WorldPointOf(b), engine::RectTransform::Of(b)->CanvasRect()});
        }
        for (const auto& [point, target] : targets) {
            ui->CreateTutorials(1, point);
            Tutorials* bubble = Bubbles().front();
            engine::Loop::Run(0.1f);
            const Rect chat = bubble->chatRect->CanvasRect();
            EXPECT_FALSE(Meet(chat, target)) << s.w << "x" << s.h << " at " << point.x << "," << point.y;
            EXPECT_EQ(chat.Intersect(screen), chat)
                << s.w << "x" << s.h << " at " << point.x << "," << point.y;
            bubble->Close();
        }
    }
}

// A bubble about the board's buttons leaves the hero's cell in view, at every screen shape.
TEST_F(TutorialManagerTest, ABubbleAboutTheBoardLeavesTheHeroInView) {
    Start(AllBut({}));
    engine::Loop::Run(2);
    const MapPos& at = *TheHero()->currPos;
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
        engine::Screen::SetSize(w, h);
        engine::Loop::Tick(1.0f / 60);
        for (const char* path : {TutorialManager::apPath, TutorialManager::defendPath}) {
            ui->CreateTutorials(1, UiKit::WorldPointOf(HeroBoardElement(path)), Centre(at.x, at.y));
            Tutorials* bubble = Bubbles().front();
            engine::Loop::Run(0.1f);
            EXPECT_FALSE(Meet(bubble->chatRect->CanvasRect(), CellRect(at.x, at.y))) << w << "x" << h << " " << path;
            bubble->Close();
        }
    }
}

// A bubble about the hero board's counters and buttons (the AP hint, the defend hint) leaves the buttons
// docked on its top edge (fold, souls) uncovered and stays on screen, at every screen shape.
TEST_F(TutorialManagerTest, ABubbleAboutTheHeroBoardLeavesItsDockedButtonsUncovered) {
    Start(AllBut({}));
    engine::Loop::Run(2);
    GameObject* souls = HeroBoardElement(TutorialManager::soulsPath);
    souls->SetActive(true);
    GameObject* fold = HeroBoardElement(TutorialManager::openPath);
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
        engine::Screen::SetSize(w, h);
        engine::Loop::Tick(1.0f / 60);
        const Rect screen{-engine::Canvas::Size().x / 2, -engine::Canvas::Size().y / 2,
                          engine::Canvas::Size().x, engine::Canvas::Size().y};
        for (const char* path : {TutorialManager::apPath, TutorialManager::defendPath}) {
            ui->CreateTutorials(1, UiKit::WorldPointOf(HeroBoardElement(path)));
            Tutorials* bubble = Bubbles().front();
            engine::Loop::Run(0.1f);
            const Rect chat = bubble->chatRect->CanvasRect();
            for (GameObject* button : {souls, fold})
                EXPECT_FALSE(Meet(chat, engine::RectTransform::Of(button)->CanvasRect()))
                    << w << "x" << h << " " << path << " covers " << button->name;
            EXPECT_EQ(chat.Intersect(screen), chat) << w << "x" << h << " " << path;
            bubble->Close();
        }
    }
}

// The fold button is docked on the hero board, and the opened row stands clear of the floor's cells, of the
// boards' buttons and of the screen's edges, whatever the screen's shape.
TEST_F(TutorialManagerTest, TheFoldButtonSitsOnTheHeroBoardAndItsOpenedRowClearsTheCells) {
    Start(AllBut({}));
    engine::Loop::Run(2);
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    HeroBoardElement(TutorialManager::soulsPath)->SetActive(true);
    ActorInfoBoard* enemyBoard = ui->CreateActorInfoBoard();
    enemyBoard->Init(engine::Scene::Current().FindGameObjectsWithTag("enemy").front()->GetComponent<Actor>());
    board->FoldGroupOfButtons();
    engine::Loop::Run(0.6f);
    ASSERT_TRUE(board->groupOpen());
    struct Size {
        int w, h;
    };
    // At normal size the row opened once follows every screen shape; at the largest interface size it is
    // opened on each (to the left where the screen's edge leaves no room at the right).
    for (const float factor : {1.0f, 1.5f})
    for (const Size s : {Size{1280, 720}, Size{2400, 1080}, Size{1024, 768}}) {
        engine::Prefs::SetFloat(InterfaceSize::key, factor);
        engine::Screen::SetSize(s.w, s.h);
        engine::Loop::Tick(1.0f / 60);
        if (factor != 1.0f) {
            board->FoldGroupOfButtons();
            engine::Loop::Run(0.6f);
            board->FoldGroupOfButtons();
            engine::Loop::Run(0.6f);
            ASSERT_TRUE(board->groupOpen());
        }
        const Rect screen{-engine::Canvas::Size().x / 2, -engine::Canvas::Size().y / 2,
                          engine::Canvas::Size().x, engine::Canvas::Size().y};
        const Rect first = CellRect(1, 1), last = CellRect(map->wLimit - 2, map->hLimit - 2);
        const float left = std::min(first.x, last.x), bottom = std::min(first.y, last.y);
        const Rect cells{left, bottom, std::max(first.x + first.w, last.x + last.w) - left,
                         std::max(first.y + first.h, last.y + last.h) - bottom};
        EXPECT_TRUE(
            Meet(board->foldBt->CanvasRect(), engine::RectTransform::Of(board->gameObject)->CanvasRect()))
            << s.w << "x" << s.h;
        std::vector<Rect> others;
        for (const char* path :
             {TutorialManager::apPath, TutorialManager::openPath, TutorialManager::soulsPath, "rest",
              TutorialManager::defendPath, "castSpell", "summon"})
            others.push_back(engine::RectTransform::Of(HeroBoardElement(path))->CanvasRect());
        others.push_back(engine::RectTransform::Of(enemyBoard->gameObject->Find(TutorialManager::detailPath))
                             ->CanvasRect());
        for (engine::RectTransform* bt : board->groupOfBts) {
            const Rect r = bt->CanvasRect();
            EXPECT_FALSE(Meet(r, cells)) << s.w << "x" << s.h << " " << factor << " " << bt->gameObject->name;
            EXPECT_EQ(r.Intersect(screen), r) << s.w << "x" << s.h << " " << factor << " " << bt->gameObject->name;
            for (const Rect& other : others)
                EXPECT_FALSE(Meet(r, other)) << s.w << "x" << s.h << " " << factor << " " << bt->gameObject->name;
        }
    }
}

} // namespace
