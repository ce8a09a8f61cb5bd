/*
 * Exercises an actor's counters and state through overloaded properties, where one name writes
 * with an argument and reads without. A fresh enemy on cell (5, 3) serves each test, which then
 * looks at what a write leaves behind: the stored value, a label in the call log, a line of the
 * information board or the look of the sprite. The tables of cases run on that one actor with no
 * reset between rows, so a row can depend on the rows before it.
 */
#include "actors/Actor.h"

#include "map/FloorFixture.h"
#include "core/PPKey.h"
#include "engine/Tweens.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Text.h"
#include "ui/ActorInfoBoard.h"
#include "ui/UITemplates.h"

using floortest::FloorTest;
using floortest::ScriptedActor;

namespace {

// One counter of the actor, written and read through its property.
struct Counter {
    void (*set)(Actor&, int32_t);
    int32_t (*get)(const Actor&);
};
// The argument list picks the overload: COUNTER(ap) writes through a.ap(v) and reads through
// a.ap(). The lambdas capture nothing, which is what lets them convert to the plain function
// pointers of Counter.
#define COUNTER(name) Counter{[](Actor& a, int32_t v) { a.name(v); }, [](const Actor& a) { return a.name(); }}
// One readout line of an information board.
#define LINE(name) [](const InfoBoard& b) { return b.name; }

class ActorTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        actor = Place("enemy", 5, 3);
    }
    ScriptedActor* actor = nullptr;
};

} // namespace

// What counts is the change from the old value to the new one: 0 to 3 raises a label, while 3 to 3
// and 3 to 1 raise none. A negative write is no rise either, whether it starts from 0 or from 2.
TEST_F(ActorTest, HarmfulStatesRaiseALabelOnlyWhenTheyRise) {
    struct Case {
        Counter counter;
        // `from` only prepares the actor; the write of `to` is the one examined.
        int32_t from, to, stored;
        std::vector<std::string> labels;
    };
    // The actor stands on (5, 3): its labels rise from there.
    const Case cases[] = {
        {COUNTER(poisonPoint), 0, 3, 3, {"UIManager.CreateLabel actor[5] 5,3,0 green 0"}},
        {COUNTER(poisonPoint), 3, 3, 3, {}},
        {COUNTER(poisonPoint), 3, 1, 1, {}},
        {COUNTER(poisonPoint), 0, -2, 0, {}},
        {COUNTER(brokenPoint), 1, 2, 2, {"UIManager.CreateLabel actor[6] 5,3,0 #FF798C 0"}},
        {COUNTER(faintPoint), 0, 1, 1, {"UIManager.CreateLabel actor[7] 5,3,0 #91D5FF 0"}},
        {COUNTER(faintPoint), 2, -1, 0, {}},
    };
    for (const Case& c : cases) {
        c.counter.set(*actor, c.from);
        // The preparing write can raise a label of its own, as when brokenPoint goes from 0 to 1
        // before the step from 1 to 2, so the log is emptied between the two writes.
        CallLog::Clear();
        c.counter.set(*actor, c.to);
        EXPECT_EQ(Calls("UIManager.CreateLabel"), c.labels) << c.from << " -> " << c.to;
    }
}

TEST_F(ActorTest, CountersClampWhereTheirSettersSay) {
    struct Case {
        Counter counter;
        int32_t value, stored;
    };
    // The counters fall into two groups: some stop at 0, while ap, tempAttack, tempMaxHP and
    // atkDebuffer keep a negative value. Moving a counter from one group to the other changes what
    // callers may store in it.
    const Case cases[] = {
        {COUNTER(ap), 9, 3},                        // capped at the action-point limit
        {COUNTER(ap), -1, -1},                      // no lower clamp
        {COUNTER(disposableAttack), -4, 0},
        {COUNTER(magicCritPoint), -1, 0},
        {COUNTER(dodgePoint), -1, 0},
        {COUNTER(magicPoint), -1, 0},
        {COUNTER(defense), -1, 0},
        {COUNTER(invisiblePoint), -1, 0},
        {COUNTER(tempAttack), -7, -7},      // temporary bonuses may be negative
        {COUNTER(tempMaxHP), -7, -7},
        {COUNTER(atkDebuffer), -3, -3},
    };
    for (const Case& c : cases) {
        c.counter.set(*actor, c.value);
        EXPECT_EQ(c.counter.get(*actor), c.stored) << c.value;
    }
    actor->shieldPoint(-3);
    EXPECT_EQ(actor->shieldPoint(), 0);
    actor->gold(-3);
    EXPECT_EQ(actor->gold(), 0);
    // The rate has a floor of 0 but no ceiling at 1: -0.5 is stored as 0, 1.5 stays 1.5.
    actor->hpRate(-0.5f);
    EXPECT_EQ(actor->hpRate(), 0.0f);
    actor->hpRate(1.5f);
    EXPECT_EQ(actor->hpRate(), 1.5f);
}

// A setter marks its line; the board shows the new number when the next frame is drawn, not before.
TEST_F(ActorTest, EverySetterRefreshesItsLineOfTheBoard) {
    auto* board = UITemplates::ActorInfoBoard(nullptr)->GetComponent<ActorInfoBoard>();
    board->Init(actor);
    // Tells a line that is switched off from one that shows a number. Most counters hide their
    // line at 0, but the action points stay visible as "0 / limit".
    auto shown = [](engine::GameObject* line) {
        return line->activeSelf() ? line->GetComponentInChildren<engine::Text>(true)->text : std::string("hidden");
    };
    // Read before the loop changes anything, as the base for the expected attack numbers below.
    const int attack = actor->property.attack;
    struct Case {
        Counter counter;
        engine::GameObject* (*line)(const InfoBoard&);
        std::string before, after;
    };
    // Row order matters for the last two: both feed the attack line, and the 1 written to
    // tempAttack is still there when atkDebuffer adds its own, hence attack + 1 before and attack
    // + 2 after.
    const Case cases[] = {
        {COUNTER(poisonPoint), LINE(poisonPoint), "hidden", "1"},
        {COUNTER(disposableAttack), LINE(disposableATK), "hidden", "1"},
        {COUNTER(magicCritPoint), LINE(magicCritPoint), "hidden", "1"},
        {COUNTER(brokenPoint), LINE(brokenPoint), "hidden", "1"},
        {COUNTER(faintPoint), LINE(faintPoint), "hidden", "1"},
        {COUNTER(invisiblePoint), LINE(invisiblePoint), "hidden", "1"},
        {COUNTER(dodgePoint), LINE(dodgePoint), "hidden", "1"},
        {COUNTER(magicPoint), LINE(magicPoint), "hidden", "1"},
        {COUNTER(defense), LINE(defense), "hidden", "1"},
        {COUNTER(ap), LINE(ap), "0 / " + std::to_string(actor->GetAPLimit()),
         "1 / " + std::to_string(actor->GetAPLimit())},
        {COUNTER(tempAttack), LINE(atk), std::to_string(attack), std::to_string(attack + 1)},
        {COUNTER(atkDebuffer), LINE(atk), std::to_string(attack + 1), std::to_string(attack + 2)},
    };
    // The text is read three times: before the write, after it while the old text must still
    // stand, and after BeforeDraw::Run, which brings in the new number.
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.line(*board)), c.before);
        c.counter.set(*actor, 1);
        EXPECT_EQ(shown(c.line(*board)), c.before);
        engine::BeforeDraw::Run();
        EXPECT_EQ(shown(c.line(*board)), c.after);
    }
    const std::string full = board->hp->text;
    actor->hpRate(0.5f);
    engine::BeforeDraw::Run();
    EXPECT_NE(board->hp->text, full);
    actor->tempMaxHP(5);
    engine::BeforeDraw::Run();
    // The temporary bonus counts toward the maximum, and half of an odd total is shown rounded up:
    // a maximum of 25 at rate 0.5 reads "13 / 25".
    const int maxHP = actor->property.maxHP + 5;
    EXPECT_EQ(board->hp->text, std::to_string((maxHP + 1) / 2) + " / " + std::to_string(maxHP));
    actor->shieldPoint(2);
    engine::BeforeDraw::Run();
    EXPECT_EQ(shown(board->shieldPoint), "2");
}

// Every property is given a telling value first, so that one which survives the reset can be told
// from one which is cleared. The expectations list the survivors first, then the values that
// return to 0.
TEST_F(ActorTest, ResetKeepsHitPointsShieldGoldDefenceAndFacing) {
    actor->hpRate(0.5f);
    actor->shieldPoint(3);
    actor->gold(10);
    actor->defense(2);
    actor->isEndOfTurn = true;
    actor->poisonPoint(4);
    actor->ap(2);
    actor->faintPoint(1);
    actor->dodgeCount = 2;
    actor->numberOfAttacks = 5;
    // From (5, 3) this target lies straight to the left, the facing expected after the reset.
    actor->SetDirection(MapPos(3, 3));
    actor->ResetProperties();
    EXPECT_EQ(actor->hpRate(), 0.5f);
    EXPECT_EQ(actor->shieldPoint(), 3);
    EXPECT_EQ(actor->gold(), 10);
    EXPECT_EQ(actor->defense(), 2);
    EXPECT_TRUE(actor->isEndOfTurn);
    EXPECT_EQ(actor->currDir(), Direction::left);
    EXPECT_EQ(actor->poisonPoint(), 0);
    EXPECT_EQ(actor->ap(), 0);
    EXPECT_EQ(actor->faintPoint(), 0);
    EXPECT_EQ(actor->dodgeCount, 0);
    EXPECT_EQ(actor->numberOfAttacks, 0);
}

TEST_F(ActorTest, FacingFollowsTheHorizontalFirstAndMirrorsOnlySideways) {
    struct Case {
        int x, y;
        Direction dir;
        bool flipX;
    };
    // From (5, 3): the horizontal component decides first; straight up or down keeps the mirroring.
    const Case cases[] = {{4, 4, Direction::left, true},  {5, 5, Direction::up, true},
                          {7, 3, Direction::right, false}, {5, 1, Direction::down, false},
                          {6, 2, Direction::right, false}, {4, 3, Direction::left, true}};
    // The rows form a chain: up at (5, 5) is expected mirrored only because the row before it
    // faced left, and down at (5, 1) unmirrored because the row before it faced right.
    for (const Case& c : cases) {
        actor->SetDirection(MapPos(c.x, c.y));
        EXPECT_EQ(actor->currDir(), c.dir) << c.x << "," << c.y;
        EXPECT_EQ(actor->sprite->flipX, c.flipX) << c.x << "," << c.y;
    }
    // With no offset in either direction there is nothing to face, so the left of the last row
    // must remain.
    actor->SetDirection(MapPos(5, 3));
    EXPECT_EQ(actor->currDir(), Direction::left) << "its own cell changes nothing";
}

// The setter recolours the sprite at once, with no frame drawn in between: alpha 0.4 while a point
// is held, full again at 0.
TEST_F(ActorTest, InvisibilityFadesTheBody) {
    actor->invisiblePoint(1);
    EXPECT_EQ(actor->sprite->color, (engine::Color{1, 1, 1, 0.4f}));
    actor->invisiblePoint(0);
    EXPECT_EQ(actor->sprite->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(ActorTest, InitPlacesResetsAndReadsTheFastModeSetting) {
    // Must be stored before Init, which copies the setting into fastModeRes.
    engine::Prefs::SetInt(PPKey::fastMode, 1);
    actor->poisonPoint(3);
    actor->Init(MapPos(6, 2), 4);
    EXPECT_EQ(actor->actorId(), 4);
    EXPECT_TRUE(actor->currPos->Equals(MapPos(6, 2)));
    EXPECT_EQ(actor->currPos->source, nullptr);
    EXPECT_EQ(actor->poisonPoint(), 0);
    EXPECT_EQ(actor->fastModeRes, 1);
}

TEST_F(ActorTest, RecoverFreesTheCellAndStopsItsTweens) {
    bool completed = false;
    // A pending one-second move stands for any animation still running when the actor is taken off
    // the floor.
    engine::Tweens::Move(actor->gameObject, {9, 9, 0}, 1.0f).OnComplete([&] { completed = true; });
    actor->Recover();
    EXPECT_EQ(map->GetElement(5, 3), nullptr);
    // Two seconds is well past the tween's end, so a surviving tween would have both called back
    // and reached its target by now.
    engine::Loop::Run(2.0f);
    EXPECT_FALSE(completed);
    EXPECT_NE(actor->gameObject->transform.localPosition, (engine::Vec3{9, 9, 0}));
}
