#include "UiSceneFixture.h"

#include "actors/Actor.h"
#include "actors/Summon.h"
#include "map/MapManager.h"
#include "engine/world/Tilemap.h"
#include "buildings/SoulBag.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/VisualRandom.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ActorAffixInfo.h"
#include "ui/ActorInfoBoard.h"
#include "ui/GameLabel.h"
#include "ui/InterfaceSize.h"
#include "ui/Accessibility.h"
#include "ui/HeroInfoBoard.h"
#include "ui/NumberBoard.h"
#include "ui/Tween.h"
#include "ui/Warning.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::GameObject;

namespace {
// An actor with fixed numbers; the test shows it on a board.
class BoardActor : public Actor {
public:
    ActorProperty property;
    ActorProperty GetActorPropertyInfo() override { return property; }
    std::string GetActorName() override { return "Rat"; }
};
} // namespace

class HudTest : public UiSceneTest {
protected:
    BoardActor* MakeActor(int maxHP, const char* tag = "enemy") {
        GameObject* g = engine::Scene::Current().Create(tag);
        g->tag = tag;
        auto* a = g->AddComponent<BoardActor>();
        a->property.maxHP = maxHP;
        a->property.attack = 3;
        return a;
    }
    std::vector<GameLabel*> Labels() {
        std::vector<GameLabel*> out;
        for (GameObject* g : engine::Scene::Current().FindGameObjectsWithTag(GameLabel::tagName))
            out.push_back(g->GetComponent<GameLabel>());
        return out;
    }
};

TEST_F(HudTest, TweenReportsItsStartFirstAndEndsExactlyOnItsTarget) {
    auto* tween = engine::Scene::Current().Create("t")->AddComponent<Tween>();
    // At speed 2, a step of 0.1 seconds covers 0.2 of the way. The start value and five such steps
    // make six reports, the sixth being the target itself.
    tween->speed = 2;
    std::vector<float> values;
    int ends = 0;
    tween->Init(10, 20, [&](float v) { values.push_back(v); }, [&] { ++ends; });
    engine::Loop::Run(0.6f, 0.1f);
    ASSERT_GE(values.size(), 6u);
    EXPECT_FLOAT_EQ(values.front(), 10);
    EXPECT_FLOAT_EQ(values[5], 20);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(values.size(), 6u);  // idle once it arrived
    tween->SetTargetValue(0);      // a new run from the old end
    // The first frame of a new run reports where it starts, which is the old target of 20, before
    // any movement.
    engine::Loop::Tick(0.1f);
    EXPECT_FLOAT_EQ(values.back(), 20);
}

// The board reads what the rules marked as the next frame is drawn.
TEST_F(HudTest, TheBoardReadsHitPointsAndTrailsTheLossForAsLongAsItsSize) {
    BoardActor* rat = MakeActor(20);
    ActorInfoBoard* board = ui->CreateActorInfoBoard();
    board->Init(rat);
    EXPECT_TRUE(board->gameObject->activeSelf());
    EXPECT_EQ(board->nameTt->text, "Rat");
    rat->hpRate(7.2f / 20);
    engine::BeforeDraw::Run();
    EXPECT_EQ(board->hp->text, "8 / 20");
    rat->hpRate(1);
    engine::BeforeDraw::Run();
    engine::Loop::Run(1);
    rat->hpRate(0.5f);
    engine::BeforeDraw::Run();
    EXPECT_FLOAT_EQ(board->hpSld->value(), 0.5f);  // at once
    EXPECT_FLOAT_EQ(board->WhiteBarFill(), 1);
    engine::Loop::Run(0.25f);
    EXPECT_GT(board->WhiteBarFill(), 0.5f);
    EXPECT_LT(board->WhiteBarFill(), 1);
    engine::Loop::Run(0.3f);
    EXPECT_FLOAT_EQ(board->WhiteBarFill(), 0.5f);
    // Poison shows only above 0; another actor's change is ignored; removing the actor hides the board.
    EXPECT_FALSE(board->poisonPoint->activeSelf());
    rat->poisonPoint(2);
    engine::BeforeDraw::Run();
    EXPECT_TRUE(board->poisonPoint->activeSelf());
    EXPECT_EQ(board->poisonPoint->GetComponentInChildren<engine::Text>()->text, "2");
    BoardActor* other = MakeActor(10);
    other->hpRate(0.1f);
    engine::BeforeDraw::Run();
    EXPECT_EQ(board->hp->text, "10 / 20");
    board->Recover(other);
    EXPECT_TRUE(board->gameObject->activeSelf());
    board->Recover(rat);
    EXPECT_FALSE(board->gameObject->activeSelf());
}

TEST_F(HudTest, TheFoldGroupSlidesOutAndIgnoresPressesWhileMoving) {
    BoardActor* hero = MakeActor(30, "hero");
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    board->Init(hero);
    ASSERT_EQ(board->groupOfBts.size(), 4u);
    const float foldX = board->foldBt->gameObject->transform.localPosition.x;
    board->FoldGroupOfButtons();
    EXPECT_TRUE(board->groupOpen());
    board->FoldGroupOfButtons();  // still moving: ignored
    EXPECT_TRUE(board->groupOpen());
    engine::Loop::Run(0.5f);
    for (size_t i = 0; i < board->groupOfBts.size(); ++i) {
        GameObject* bt = board->groupOfBts[i]->gameObject;
        EXPECT_TRUE(bt->activeSelf());
        EXPECT_FLOAT_EQ(bt->transform.localPosition.x,
                        foldX + (i + 1) * (board->groupOfBts[i]->width() + HeroInfoBoard::groupGap));
        EXPECT_FLOAT_EQ(bt->transform.localPosition.y, board->GroupRowY());
    }
    board->FoldGroupOfButtons();
    EXPECT_FALSE(board->groupOpen());
    engine::Loop::Run(0.5f);
    for (auto* bt : board->groupOfBts) EXPECT_FALSE(bt->gameObject->activeSelf());
    // Arming a command greys its button.
    board->castSpellBt->material = &board->imageGary;
    EXPECT_TRUE(board->castSpellBt->grey());
}

// A group left open folds when the next turn shows the board again, and the next press opens it.
TEST_F(HudTest, TheFoldGroupLeftOpenIsFoldedAtTheNextTurn) {
    BoardActor* hero = MakeActor(30, "hero");
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    board->Init(hero);
    board->FoldGroupOfButtons();
    engine::Loop::Run(0.5f);
    ASSERT_TRUE(board->groupOpen());
    board->Init(hero);
    EXPECT_FALSE(board->groupOpen());
    for (auto* bt : board->groupOfBts) EXPECT_FALSE(bt->gameObject->activeSelf());
    board->FoldGroupOfButtons();
    engine::Loop::Run(0.5f);
    EXPECT_TRUE(board->groupOpen());
    for (auto* bt : board->groupOfBts) EXPECT_TRUE(bt->gameObject->activeSelf());
    const float foldX = board->foldBt->gameObject->transform.localPosition.x;
    EXPECT_GT(board->groupOfBts.back()->gameObject->transform.localPosition.x, foldX + 100);
}

TEST_F(HudTest, LabelsHopOrRiseAndStatusWordsAtOneSpotStack) {
    engine::VisualRandom::Inject({0.9f, 0.0f});  // right-hand hop of 50
    ui->CreateLabel("+5", {4, 3, 0}, "#28FF28", 1);
    ASSERT_EQ(Labels().size(), 1u);
    GameLabel* number = Labels()[0];
    EXPECT_EQ(number->text->text, "<color=#28FF28>+5</color>");
    const engine::Vec3 start = number->gameObject->transform.localPosition;
    ui->CreateLabel(5, {2, 2, 0}, "green", 0);
    ui->CreateLabel(7, {2, 2, 0}, "#91D5FF", 0);
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1]->text->text, "<color=green>" + texts->actor[5] + "</color>");
    EXPECT_FLOAT_EQ(labels[2]->gameObject->transform.localPosition.y - labels[1]->gameObject->transform.localPosition.y,
                    40);
    engine::Loop::Run(1.4f);
    EXPECT_EQ(Labels().size(), 3u);
    engine::Loop::Run(0.15f);
    EXPECT_TRUE(Labels().empty());
    EXPECT_FLOAT_EQ(number->gameObject->transform.localPosition.x, start.x + 50);
    EXPECT_EQ(ui->labelPool.Size(), 3);
}

// A number's jitter never moves the rules' rolls: a window and a headless replay roll the same.
TEST_F(HudTest, LabelJitterLeavesTheRulesRollsAlone) {
    const engine::Random::State rolls = engine::Random::GetState();
    ui->CreateLabel("+5", {4, 3, 0}, "#28FF28", 1);
    ui->CreateLabel("-3", {4, 3, 0}, "white", 1);
    EXPECT_EQ(Labels().size(), 2u);
    EXPECT_EQ(engine::Random::GetState(), rolls);
}

namespace {
// The words' sizes a player can choose: as made, and the largest interface with Large text.
struct LabelSize {
    const char* name;
    InterfaceSize::Choice size;
    bool largeText;
};
constexpr LabelSize kLabelSizes[] = {{"as made", InterfaceSize::normal, false},
                                     {"largest, large text", InterfaceSize::largest, true}};

void ChooseSize(const LabelSize& s) {
    InterfaceSize::Set(s.size);
    Accessibility::SetLargeText(s.largeText);
}
} // namespace

// Floating words and numbers follow the interface size as the other words do, times Large text.
TEST_F(HudTest, LabelsFollowTheInterfaceSizeAndLargeText) {
    const struct {
        InterfaceSize::Choice size;
        bool largeText;
        int font;
    } cases[] = {{InterfaceSize::normal, false, 40}, {InterfaceSize::small, false, 32},
                 {InterfaceSize::largest, false, 60}, {InterfaceSize::largest, true, 81}};
    for (const auto& c : cases) {
        ChooseSize({"", c.size, c.largeText});
        ui->CreateLabel("Block", {3, 3, 0}, "white", 0);
        ui->CreateLabel("-12", {5, 3, 0}, "white", 1);
        for (GameLabel* label : Labels()) EXPECT_EQ(label->text->fontSize, c.font) << c.size << " " << label->labelType;
        engine::Loop::Run(2);
        ASSERT_TRUE(Labels().empty());
    }
}

// A word and a number raised at one spot, in either order and with either hop, stay a line apart all
// through their flight, at every size of the words.
TEST_F(HudTest, AStatusWordNeverCoversAHitPointNumberRaisedWithIt) {
    for (const LabelSize& size : kLabelSizes)
        for (const bool wordFirst : {true, false})
            for (const float hop : {0.9f, 0.1f}) {
                SCOPED_TRACE(testing::Message() << size.name << ", word first " << wordFirst << ", hop " << hop);
                ChooseSize(size);
                engine::VisualRandom::Inject({hop, 0.5f});
                if (wordFirst) ui->CreateLabel(5, {3, 3, 0}, "green", 0);
                ui->CreateLabel("-12", {3, 3, 0}, "white", 1);
                if (!wordFirst) ui->CreateLabel(5, {3, 3, 0}, "green", 0);
                const auto labels = Labels();
                ASSERT_EQ(labels.size(), 2u);
                GameLabel* word = labels[0]->labelType == 0 ? labels[0] : labels[1];
                GameLabel* number = labels[0]->labelType == 1 ? labels[0] : labels[1];
                float closest = 1e9f;
                for (int frame = 0; frame < 88; ++frame) {
                    closest = std::min(closest, word->gameObject->transform.localPosition.y -
                                                    number->gameObject->transform.localPosition.y);
                    engine::Loop::Tick(1.0f / 60.0f);
                }
                EXPECT_GE(closest, static_cast<float>(word->text->fontSize) + 4);
                engine::Loop::Run(0.5f);
                ASSERT_TRUE(Labels().empty());
            }
}

// Status words raised over neighbouring spots at once, or over one spot a moment apart, never cover each
// other anywhere in their flight, at every size; words raised together at one spot stack a line apart.
TEST_F(HudTest, StatusWordsInFlightNeverCoverEachOther) {
    struct Case {
        const char* name;
        engine::Vec3 second;
        float after;
    };
    const Case cases[] = {
        {"neighbours at once", {3, 2, 0}, 0},
        {"neighbours apart", {3, 2, 0}, 0.3f},
        {"one spot apart", {2, 2, 0}, 0.3f},
        {"one spot apart briefly", {2, 2, 0}, 0.05f},
        {"one spot at once", {2, 2, 0}, 0},
    };
    for (const LabelSize& size : kLabelSizes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(size.name) + ", " + c.name);
            ChooseSize(size);
            ui->CreateLabel(0, {2, 2, 0}, "#FFA500", 0);
            GameLabel* first = Labels()[0];
            engine::Loop::Run(c.after);
            ui->CreateLabel(2, c.second, "yellow", 0);
            const auto words = Labels();
            ASSERT_EQ(words.size(), 2u);
            GameLabel* second = words[0] == first ? words[1] : words[0];
            const engine::Vec3 a = first->gameObject->transform.localPosition;
            const engine::Vec3 b = second->gameObject->transform.localPosition;
            const float halfWidths = (first->text->PreferredSize().x + second->text->PreferredSize().x) / 2;
            ASSERT_LT(std::fabs(a.x - b.x), halfWidths);  // side by side they would touch
            if (c.after == 0 && c.second.x == 2) {
                EXPECT_FLOAT_EQ(b.y - a.y, static_cast<float>(first->text->fontSize));
            }
            float closest = 1e9f;
            for (int frame = 0; frame < 100 && Labels().size() == 2; ++frame) {
                closest = std::min(closest, std::fabs(second->gameObject->transform.localPosition.y -
                                                      first->gameObject->transform.localPosition.y));
                engine::Loop::Tick(1.0f / 60.0f);
            }
            EXPECT_GE(closest, static_cast<float>(first->text->fontSize) - 0.01f);
            engine::Loop::Run(2);
            ASSERT_TRUE(Labels().empty());
        }
}

TEST_F(HudTest, LeavingForTheMenuAsksFirstThenLeavesTheRunAndOpensTheMenu) {
    MapManager* map = parts.game->map;
    map->StartNewGame(0, Difficulty::Normal);
    // Gives the new run time to lay its floor, so that the count falling to 0 later means
    // something.
    engine::Loop::Run(1.5f);
    // Counts by visiting the floor cells, so each call reflects the map at that moment.
    auto floorCells = [map] {
        int n = 0;
        map->floorTilemapMap->ForEachCell([&](engine::Vec3Int, const engine::Tilemap::Cell&) { ++n; });
        return n;
    };
    ASSERT_GT(floorCells(), 0);
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    board->BackGameMenu();
    ASSERT_EQ(ui->popUpwindowParent->children().size(), 1u);
    auto* warning = ui->popUpwindowParent->children().back()->GetComponent<Warning>();
    ASSERT_NE(warning, nullptr);
    // Text 4 is the question for leaving a run, a different one from the 6 used for a new game.
    EXPECT_EQ(warning->warningContIdx, 4);
    // Cleared before confirming, so that a logged CreateGameMenu can only come from the answer and
    // not from the question.
    CallLog::Clear();
    warning->Determine();
    EXPECT_EQ(floorCells(), 0);
    const auto& log = CallLog::Entries();
    EXPECT_NE(std::find(log.begin(), log.end(), "UIManager.CreateGameMenu"), log.end());
}

TEST_F(HudTest, TheSoulListButtonOpensTheSoulBag) {
    ui->CreateHeroInfoBoard()->DisplaySoulList();
    ASSERT_EQ(ui->popUpwindowParent->children().size(), 1u);
    EXPECT_NE(ui->popUpwindowParent->children().back()->GetComponent<SoulBag>(), nullptr);
}

TEST_F(HudTest, TheCounterSlidesInCountsAndSlidesOut) {
    ui->CreateNumberBoard(true, 100, 100);
    auto* board = engine::Scene::Current().FindObjectOfType<NumberBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->addNum->text, "+0");
    EXPECT_TRUE(board->moneyIcon->activeSelf());
    EXPECT_FALSE(board->goldIcon->activeSelf());
    ui->CreateNumberBoard(false, 120, 95);  // replaces the shown one
    EXPECT_EQ(engine::Scene::Current().FindObjectsOfType<NumberBoard>().size(), 1u);
    board = engine::Scene::Current().FindObjectOfType<NumberBoard>();
    EXPECT_EQ(board->addNum->text, "-25");
    EXPECT_EQ(board->currNum->text, "120");
    const float wb = engine::RectTransform::Of(board->gameObject)->width();
    engine::Loop::Run(2.5f);
    EXPECT_NEAR(board->gameObject->transform.localPosition.x, board->targetX, 1);
    EXPECT_EQ(board->currNum->text, "95");
    // Clear of the screen's left edge, as of its top.
    EXPECT_NEAR(board->targetX - wb / 2, -engine::RectTransform::Of(ui->gameObject)->width() / 2 + NumberBoard::margin,
                0.01f);
    engine::Loop::Run(3);
    EXPECT_EQ(engine::Scene::Current().FindObjectOfType<NumberBoard>(), nullptr);
}

TEST_F(HudTest, TheAffixWindowScalesASummonsValuesByItsLevel) {
    ConfigManager& config = parts.game->configManager;
    ASSERT_FALSE(config.summonInfos.empty());
    // The pairs are an affix id and its value at level 1. At level 3 they are multiplied to 2 × 3
    // = 6 and 1 × 3 = 3, the numbers expected in the descriptions below.
    config.summonInfos[0].property.affixs = {{0, 2}, {1, 1}};
    GameObject* g = engine::Scene::Current().Create("summon");
    g->tag = "summon";
    auto* summon = g->AddComponent<Summon>();
    summon->actorId(0);
    summon->level = 3;
    ui->CreateActorAffixInfo(summon);
    auto* window = ui->popUpwindowParent->children().back()->GetComponent<ActorAffixInfo>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title->text, texts->actorAffixInfo[0]);
    EXPECT_EQ(window->content->text, parts.game->GetAffixDes(0, 6) + "\n" + parts.game->GetAffixDes(1, 3));
    window->Close();
    // With no affixes left, the window shows a text of its own instead of an empty list. The old
    // pointer is still good for this check because the closed window is used again.
    config.summonInfos[0].property.affixs.clear();
    ui->CreateActorAffixInfo(summon);
    EXPECT_EQ(window->content->text, texts->actorAffixInfo[1]);
}

// Switching language in the middle of a run renames the hero and the floor on the board at once.
TEST_F(HudTest, ALanguageSwitchMidRunRenamesTheHeroAndTheFloor) {
    parts.game->map->StartNewGame(0, Difficulty::Normal);
    engine::Loop::Run(1.5f);
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    ASSERT_EQ(board->nameTt->text, "Warden");
    const std::string floor = board->floorTt->text;
    parts.game->languages.SetLanguageId(1);
    EXPECT_EQ(board->nameTt->text, "守望者");
    EXPECT_NE(board->floorTt->text, floor);
    EXPECT_NE(board->floorTt->text.find("层"), std::string::npos) << board->floorTt->text;
}

// A three-digit count widens its counter instead of being cut ("100", not "10("), and the counters after
// it move along so none covers another.
TEST_F(HudTest, ThreeDigitCountsWidenTheirCounterAndTheRowFollows) {
    BoardActor* rat = MakeActor(20);
    ActorInfoBoard* board = ui->CreateActorInfoBoard();
    board->Init(rat);
    rat->poisonPoint(100);
    rat->shieldPoint(7);
    engine::BeforeDraw::Run();
    auto* poison = engine::RectTransform::Of(board->poisonPoint);
    auto* value = board->poisonPoint->GetComponentInChildren<engine::Text>();
    ASSERT_EQ(value->text, "100");
    EXPECT_GE(engine::RectTransform::Of(value->gameObject)->width(), value->PreferredSize().x);
    EXPECT_GE(board->shieldPoint->transform.localPosition.x,
              board->poisonPoint->transform.localPosition.x + poison->width() * board->poisonPoint->transform.localScale.x);
    rat->poisonPoint(3);
    engine::BeforeDraw::Run();
    EXPECT_FLOAT_EQ(poison->width(), InfoBoard::counterWidth);
}

// The boards' status counters follow the reading aids as the words over the board do: larger numbers with
// Large text, their counters widening to hold them, and a dark rim with High contrast.
TEST_F(HudTest, StatusCountersFollowTheReadingAids) {
    BoardActor* rat = MakeActor(20);
    ActorInfoBoard* board = ui->CreateActorInfoBoard();
    board->Init(rat);
    // Chosen while the board stands, as in the settings during a run.
    Accessibility::SetLargeText(true);
    Accessibility::SetHighContrast(true);
    rat->poisonPoint(88);
    engine::BeforeDraw::Run();
    auto* value = board->poisonPoint->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(value->fontSize, Accessibility::TextSize(30));
    EXPECT_TRUE(value->outline);
    EXPECT_GE(engine::RectTransform::Of(value->gameObject)->width(), value->PreferredSize().x);
}

// Labels over the floor's top row stay on the screen all through their flight ("Block" was cut at the top),
// and numbers raised together at one spot each start a line of their size apart ("-2-1-2" ran into one), at
// every size of the words.
TEST_F(HudTest, LabelsStayOnScreenAndNumbersAtOneSpotDoNotPileUp) {
    const engine::Vec3 top{8, 7, 0};  // a cell of the floor's top row
    for (const LabelSize& size : kLabelSizes) {
        SCOPED_TRACE(size.name);
        ChooseSize(size);
        ui->CreateLabel(2, top, "green", 0);
        ui->CreateLabel(7, top, "#91D5FF", 0);
        for (const char* n : {"-2", "-1", "-2"}) ui->CreateLabel(n, top, "white", 1);
        const float edge = engine::RectTransform::Of(ui->gameInfoParent)->height() / 2;
        std::vector<GameLabel*> numbers;
        for (GameLabel* l : Labels())
            if (l->labelType == 1) numbers.push_back(l);
        ASSERT_EQ(numbers.size(), 3u);
        const float line = GameLabel::numberLine * static_cast<float>(numbers[0]->text->fontSize) / GameLabel::fontSize;
        for (size_t i = 1; i < numbers.size(); ++i)
            EXPECT_FLOAT_EQ(numbers[i]->gameObject->transform.localPosition.y -
                                numbers[i - 1]->gameObject->transform.localPosition.y,
                            line);
        for (int frame = 0; frame < 88; ++frame) {
            for (GameLabel* l : Labels())
                if (l->labelType == 0)
                    EXPECT_LE(l->gameObject->transform.localPosition.y + l->text->fontSize / 2.0f, edge) << frame;
            engine::Loop::Tick(1.0f / 60.0f);
        }
        engine::Loop::Run(1);
        ASSERT_TRUE(Labels().empty());
    }
}

// On a 16:9 phone the boards leave out their portraits to stand side by side at a thumb's size: every
// control stays inside its board, the boards never overlap, and a wide screen again brings back the
// portraits with every part where it was.
TEST_F(HudTest, OnANarrowScreenTheBoardsLeaveOutTheirPortraitsAndComeBackWhole) {
    BoardActor* hero = MakeActor(30, "hero");
    HeroInfoBoard* heroBoard = ui->CreateHeroInfoBoard();
    heroBoard->Init(hero);
    ActorInfoBoard* enemyBoard = ui->CreateActorInfoBoard();
    enemyBoard->Init(MakeActor(10));
    engine::Loop::Tick(0.1f);
    auto places = [](GameObject* board) {
        std::vector<engine::Rect> out;
        for (GameObject* child : board->children()) out.push_back(engine::RectTransform::Of(child)->CanvasRect());
        return out;
    };
    const auto wideHero = places(heroBoard->gameObject), wideEnemy = places(enemyBoard->gameObject);
    engine::Screen::SetSize(667 * 2, 375 * 2);
    engine::Screen::SetPixelsPerPoint(2);
    engine::Loop::Tick(0.1f);
    const engine::Rect heroRect = engine::RectTransform::Of(heroBoard->gameObject)->CanvasRect();
    const engine::Rect enemyRect = engine::RectTransform::Of(enemyBoard->gameObject)->CanvasRect();
    EXPECT_LT(heroRect.xMax(), enemyRect.x);
    for (auto [board, rect] : {std::pair{heroBoard->gameObject, heroRect}, std::pair{enemyBoard->gameObject, enemyRect}}) {
        EXPECT_FALSE(board->Find("portraitFrame")->activeSelf());
        for (const char* part : {"name", "hpBar", "atk", "ap", "rest", "summon", "detail"}) {
            GameObject* g = board->Find(part);
            if (!g || g->parent() != board) continue;
            SCOPED_TRACE(std::string(board->name) + "/" + part);
            const engine::Rect r = engine::RectTransform::Of(g)->CanvasRect();
            EXPECT_GE(r.x, rect.x);
            EXPECT_LE(r.xMax(), rect.xMax() + 0.01f);
        }
    }
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::SetPixelsPerPoint(1);
    engine::Loop::Tick(0.1f);
    EXPECT_TRUE(heroBoard->gameObject->Find("portraitFrame")->activeSelf());
    for (auto [board, before] : {std::pair{heroBoard->gameObject, wideHero}, std::pair{enemyBoard->gameObject, wideEnemy}}) {
        const auto after = places(board);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 0.01f) << board->children()[i]->name;
            EXPECT_NEAR(after[i].w, before[i].w, 0.01f) << board->children()[i]->name;
        }
    }
}
