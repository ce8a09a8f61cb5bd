/*
 * Gives the hero one command at a time on a small floor and checks what it costs, whom it hits and
 * whether the turn goes on. A test places its actors, opens a turn with HeroTurn, may arm the
 * spell or summon mode, then taps a cell. Some effects are there as soon as the tap returns, while
 * walks, blows and the end of a turn need the clock, so Settle or a measured tick comes before
 * those are read. HP, shield and resurrection points are set through the map's run record, which
 * the hero reads.
 */
#include "actors/FightFixture.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Image.h"
#include "ui/ActorInfoBoard.h"
#include "ui/HeroInfoBoard.h"

using fighttest::FightTest;

namespace {

class HeroCommandsTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        hero = PlaceHero(1, 1);
    }
    HeroInfoBoard* Board() { return ui->CreateHeroInfoBoard(); }
    Hero* hero = nullptr;
};

} // namespace

// One tap gives one action, so reaching and striking a distant enemy takes two. The walk from (1,
// 1) to (4, 1) covers three cells for 1 AP (3 to 2) and the blow costs another (2 to 1). The enemy
// has 100 HP, so a rate of 0.95 means 5 damage.
TEST_F(HeroCommandsTest, ARedCellOutOfReachWalksFirstThenTheSameTapStrikes) {
    Enemy* enemy = PlaceEnemy(5, 1);
    HeroTurn(hero, 3);
    Tap(hero, 5, 1);  // out of reach: the hero walks to the cell it strikes from
    Settle();
    EXPECT_EQ(At(hero), "4,1");
    EXPECT_EQ(hero->ap(), 2);
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_EQ(enemy->hpRate(), 1);
    Tap(hero, 5, 1);  // now within reach from where it stands
    Settle();
    EXPECT_EQ(At(hero), "4,1");
    EXPECT_EQ(hero->ap(), 1);
    EXPECT_FLOAT_EQ(enemy->hpRate(), 0.95f);
    EXPECT_EQ(ui->CreateActorInfoBoard()->currActor, enemy);
}

// A refusal has to leave everything as it was: no AP spent, the enemy unhurt, the turn still open
// and the cell still marked, so the player can choose something else.
TEST_F(HeroCommandsTest, TooFewAPForTheAttackLevelIsRefusedAndTheHeroKeepsWaiting) {
    HeroAffix(56, 1);  // attack level 2
    Enemy* enemy = PlaceEnemy(2, 1);
    HeroTurn(hero, 1);
    Tap(hero, 2, 1);
    Settle();
    EXPECT_EQ(Calls("UIManager.CreateRemindBoard"), (std::vector<std::string>{"UIManager.CreateRemindBoard remind[8]"}));
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_EQ(hero->ap(), 1);
    EXPECT_EQ(enemy->hpRate(), 1);
    EXPECT_TRUE(MarkedAt(2, 1));
}

TEST_F(HeroCommandsTest, UnmarkedCellsAndEmptyRedCellsAreIgnoredAndTheOwnCellRests) {
    // The distant enemy keeps the floor uncleared. Without an active enemy the hero could walk 20
    // cells instead of 3, and (10, 5), 13 steps away, would be in range.
    PlaceEnemy(16, 6);
    HeroTurn(hero, 3);
    Tap(hero, 10, 5);  // not marked
    Tap(hero, 5, 1);   // red, but nothing stands there
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_TRUE(MarkedAt(5, 1));
    Tap(hero, 1, 1);
    EXPECT_FALSE(hero->waitCmd);
    EXPECT_TRUE(hero->isEndOfTurn);
    // Resting ends the turn without spending AP.
    EXPECT_EQ(hero->ap(), 3);
}

TEST_F(HeroCommandsTest, SpellAndSummonModesToggleAndRefuseEachOther) {
    PlaceEnemy(9, 4);
    PlaceEnemy(12, 2);
    HeroInfoBoard* board = Board();
    engine::Image spellBt, summonBt;
    board->castSpellBt = &spellBt;
    board->summonBt = &summonBt;
    board->Init(hero);
    HeroTurn(hero, 3);
    // Kept to compare later: leaving the spell mode must bring back exactly these blue marks.
    const auto moveMarks = Marked(map->tipTile_Blue);

    hero->ReadyToCastSpell();
    EXPECT_EQ(hero->currCMD, CMDType::skill);
    // The buttons' grey state is read after the before-draw step, so each check of it runs that
    // step first.
    engine::BeforeDraw::Run();
    EXPECT_TRUE(spellBt.grey());
    EXPECT_EQ(Marked(map->tipTile_Green), (std::vector<std::string>{"12,2", "9,4"}));
    hero->ReadyToSummonMonsters();  // refused while the spell is armed
    EXPECT_EQ(hero->currCMD, CMDType::skill);
    engine::BeforeDraw::Run();
    EXPECT_FALSE(summonBt.grey());
    hero->ReadyToCastSpell();
    EXPECT_EQ(hero->currCMD, CMDType::move);
    engine::BeforeDraw::Run();
    EXPECT_FALSE(spellBt.grey());
    EXPECT_EQ(Marked(map->tipTile_Blue), moveMarks);

    hero->ReadyToSummonMonsters();
    EXPECT_EQ(hero->currCMD, CMDType::summon);
    engine::BeforeDraw::Run();
    EXPECT_TRUE(summonBt.grey());
    // Steps are counted along the axes from (1, 1): 5 + 0 = 5 is within summoning range, 4 + 2 = 6
    // is not.
    EXPECT_TRUE(MarkedAt(6, 1));    // five steps away
    EXPECT_FALSE(MarkedAt(5, 3));   // six
    EXPECT_TRUE(MarkedAt(1, 1));    // the hero's own cell, ignored when touched
    hero->ReadyToCastSpell();       // refused while summoning is armed
    EXPECT_EQ(hero->currCMD, CMDType::summon);
    // In move mode this same tap would rest and end the turn, so the hero still waiting shows that
    // the armed mode decides what a tap means.
    Tap(hero, 1, 1);
    EXPECT_TRUE(hero->waitCmd);
    hero->ReadyToSummonMonsters();
    EXPECT_EQ(hero->currCMD, CMDType::move);
    engine::BeforeDraw::Run();
    EXPECT_FALSE(summonBt.grey());
}

TEST_F(HeroCommandsTest, RestAndDefendAreRefusedWhileAModeIsArmed) {
    PlaceEnemy(16, 6);
    HeroTurn(hero, 3);
    hero->ReadyToCastSpell();
    hero->Rest();
    hero->StartDefend();
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_EQ(hero->defense(), 0);
    // The second call disarms the spell, and only then is the defend command accepted. Defence
    // rises and the blue marks go at once, while the AP and the end of the turn are read after
    // half a second.
    hero->ReadyToCastSpell();
    hero->StartDefend();
    EXPECT_FALSE(hero->waitCmd);
    EXPECT_EQ(hero->defense(), 1);
    EXPECT_TRUE(Marked(map->tipTile_Blue).empty());
    engine::Loop::Run(0.5f);
    EXPECT_EQ(hero->ap(), 2);  // one defend level
    EXPECT_TRUE(hero->isEndOfTurn);
}

TEST_F(HeroCommandsTest, SummonModeIsRefusedAtTheSummonLimit) {
    // Placed by the map manager and not by the hero, it still counts against the limit.
    PlaceSummon(3, 3);
    HeroTurn(hero, 3);
    hero->ReadyToSummonMonsters();  // limit 1, one on the floor
    EXPECT_EQ(hero->currCMD, CMDType::move);
    EXPECT_EQ(Calls("UIManager.CreateRemindBoard"), (std::vector<std::string>{"UIManager.CreateRemindBoard remind[13]"}));
}

TEST_F(HeroCommandsTest, TheAPSpentOnSummoningChoosesTheKind) {
    // The affix adds to a base level of 1: 1 + 2 = 3. Up to that level all the AP at hand is
    // spent, and the kind's id is the AP spent minus one.
    HeroAffix(68, 2);  // summon level 3
    struct Case {
        int32_t ap, spent, id;
    } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}};
    for (const Case& c : cases) {
        // Each summoning costs 2 HP whatever the AP, so the rate is reset to full for every case
        // to end at 0.9.
        map->mapData.hpRate = 1;
        HeroTurn(hero, c.ap);
        hero->ReadyToSummonMonsters();
        Tap(hero, 3, 2);
        Summon* summon = map->GetElement(3, 2)->GetComponent<Summon>();
        EXPECT_EQ(summon->actorId(), c.id) << c.ap;
        EXPECT_EQ(hero->ap(), c.ap - c.spent) << c.ap;
        EXPECT_FLOAT_EQ(hero->hpRate(), 0.9f) << c.ap;  // a tenth of 20 HP
        // The tap itself does not leave the summon mode. The next HeroTurn starts in move mode
        // again, so the toggle in the next case arms the mode and does not disarm it.
        EXPECT_EQ(hero->currCMD, CMDType::summon);
        Settle();
        // One hit removes a summon, which frees both the cell and the place under the limit for
        // the next case.
        summon->BeAttacked();
    }
}

TEST_F(HeroCommandsTest, TheMaximumNumberChanceFillsEveryFreeSummonPlace) {
    HeroAffix(64, 1);  // the chance is always met
    // Added to the base limit of 1, this gives 3. With none on the floor the tapped cell and two
    // cells beside it are filled; with two already there, only the tapped cell is.
    HeroAffix(57, 2);  // three summons at most
    struct Case {
        int already;
        std::vector<std::string> cells;
    } cases[] = {{0, {"3,2", "2,2", "3,3"}}, {2, {"3,2"}}};
    for (const Case& c : cases) {
        // These stand at x = 10 and beyond, so the filter on x < 10 below counts just the new
        // ones.
        for (int i = 0; i < c.already; ++i) PlaceSummon(10 + i, 5);
        HeroTurn(hero, 3);
        hero->ReadyToSummonMonsters();
        Tap(hero, 3, 2);
        std::vector<std::string> made;
        for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag("summon")) {
            auto* s = obj->GetComponent<Summon>();
            if (s->currPos->x < 10) made.push_back(At(s));
        }
        std::sort(made.begin(), made.end());
        auto expected = c.cells;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(made, expected) << c.already;
        Settle();
        for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag("summon"))
            obj->GetComponent<Summon>()->BeAttacked();
    }
}

TEST_F(HeroCommandsTest, StrikingTheHerosOwnSummonRemovesItWithoutRewardAndEndsTheTurn) {
    Summon* summon = PlaceSummon(2, 1);
    // With another actor on the floor the next round does not open with the hero at once, so the
    // end of the turn can still be seen below.
    PlaceEnemy(16, 6);
    HeroTurn(hero, 3);
    Tap(hero, 2, 1);
    EXPECT_FALSE(hero->waitCmd);
    engine::Loop::Tick(0.1f);
    EXPECT_EQ(map->GetElement(2, 1), summon->gameObject);  // the blow lands after the lunge
    engine::Loop::Tick(0.03f);
    EXPECT_EQ(map->GetElement(2, 1), nullptr);
    EXPECT_FALSE(summon->gameObject->activeSelf());
    // The times add up: nothing at 0.1 s, the blow by 0.13 s, the turn over by 0.25 s. Unlike a
    // blow at an enemy, this one costs no AP.
    engine::Loop::Tick(0.12f);
    EXPECT_TRUE(hero->isEndOfTurn);
    EXPECT_EQ(hero->ap(), 3);
    EXPECT_EQ(hero->gold(), 0);
}

TEST_F(HeroCommandsTest, AStoneIsBrokenAndAFountainIsUsedEachEndingTheTurn) {
    PlaceBuilding(2, 1, BuildingType::stone);
    PlaceBuilding(1, 2, BuildingType::fountainOfLife);
    PlaceEnemy(16, 6);
    HeroTurn(hero, 3);
    Tap(hero, 2, 1);
    Settle();
    EXPECT_EQ(map->GetElement(2, 1), nullptr);
    // Breaking the stone ended the turn, so the fountain needs a new one.
    HeroTurn(hero, 3);
    hero->invisiblePoint(2);
    Tap(hero, 1, 2);
    EXPECT_TRUE(hero->isEndOfTurn);
    // Using a building ends the hero's invisibility, whatever points were left.
    EXPECT_EQ(hero->invisiblePoint(), 0);
    // The fountain at (1, 2) has the larger y, which is up on this board.
    EXPECT_EQ(hero->currDir(), Direction::up);
}

TEST_F(HeroCommandsTest, TheSpellIsStrongerAgainstFewerEnemiesThanItsRangeAndPassesTheShield) {
    HeroAffix(39, 0.5f);  // range 2 against one enemy: 10 + 10 × 1 × 0.5 = 15
    Enemy* touched = PlaceEnemy(9, 4);
    touched->shieldPoint(5);
    map->mapData.shieldPoint = 1;
    HeroTurn(hero, 3);
    hero->ReadyToCastSpell();
    Tap(hero, 9, 4);
    EXPECT_EQ(touched->shieldPoint(), 0);
    EXPECT_FLOAT_EQ(touched->hpRate(), 0.9f);  // 10 of the 15 get past the shield
    EXPECT_EQ(hero->ap(), 2);
    EXPECT_EQ(hero->shieldPoint(), 0);  // the cost of 2 is paid by the shield first
    // The shield's single point covers half of the cost; the other point comes from the hero's 20
    // HP, leaving 19 / 20 = 0.95.
    EXPECT_FLOAT_EQ(hero->hpRate(), 0.95f);
    EXPECT_EQ(Count("EffectManager.CreateThunder"), 1);
    EXPECT_EQ(Count("SoundManager.PlayEffect SoundEffects/thunder.mp3"), 1);
    EXPECT_EQ(ui->CreateActorInfoBoard()->currActor, touched);
}

TEST_F(HeroCommandsTest, TheSpellStrikesTheTouchedEnemyAndOneOtherAndADodgeSpendsACharge) {
    Enemy* touched = PlaceEnemy(9, 4);
    Enemy* others[] = {PlaceEnemy(12, 2), PlaceEnemy(14, 5)};
    // Both possible second targets get a dodge, so the sums below hold whichever one the draw
    // picks.
    others[0]->dodgePoint(1);
    others[1]->dodgePoint(1);
    HeroTurn(hero, 3);
    hero->ReadyToCastSpell();
    Tap(hero, 9, 4);
    EXPECT_FLOAT_EQ(touched->hpRate(), 0.9f);
    // The second target is drawn at random; whichever it was spent its dodge and took nothing.
    EXPECT_EQ(others[0]->dodgePoint() + others[1]->dodgePoint(), 1);
    EXPECT_EQ(others[0]->hpRate() + others[1]->hpRate(), 2);
    EXPECT_EQ(Count("UIManager.CreateLabel actor[12]"), 1);
}

// A spell too strong for a 32-bit number wipes the shield out instead of overflowing.
TEST_F(HeroCommandsTest, ASpellBeyondTheIntegerRangeEndsTheShieldWithoutOverflow) {
    // 10 + 10 × 1 × 1e10 is about 1e11, far above the 32-bit limit of about 2.1e9. The HP rate
    // must stop at exactly 0.
    HeroAffix(39, 1e10f);
    Enemy* enemy = PlaceEnemy(9, 4);
    enemy->shieldPoint(5);
    HeroTurn(hero, 3);
    hero->ReadyToCastSpell();
    Tap(hero, 9, 4);
    EXPECT_EQ(enemy->shieldPoint(), 0);
    EXPECT_EQ(enemy->hpRate(), 0);
}

TEST_F(HeroCommandsTest, AMagicCriticalMultipliesTheSpellAndSpendsAPoint) {
    Enemy* enemy = PlaceEnemy(9, 4);
    HeroTurn(hero, 3);
    hero->magicCritPoint(1);  // a 0.4 chance
    hero->ReadyToCastSpell();
    engine::Random::Inject({0.5f, 0.39f});  // no fluctuation to roll; the critical roll is met
    Tap(hero, 9, 4);
    // 20 of 100 HP, twice the plain spell's 10.
    EXPECT_FLOAT_EQ(enemy->hpRate(), 0.8f);
    EXPECT_EQ(hero->magicCritPoint(), 0);
    EXPECT_EQ(Count("UIManager.CreateLabel actor[0]"), 1);
}

TEST_F(HeroCommandsTest, DeathFromTheSpellsCostResurrectsOnAPointOrEndsTheRun) {
    for (int32_t points : {1, 0}) {
        Enemy* enemy = PlaceEnemy(9, 4);
        // The spell costs 2 HP, so 1 HP is not enough and the cost itself is deadly.
        map->mapData.hpRate = 0.05f;  // 1 HP of 20, no shield
        map->mapData.resurrectionPoint = points;
        CallLog::Clear();
        HeroTurn(hero, 3);
        hero->ReadyToCastSpell();
        Tap(hero, 9, 4);
        if (points == 1) {
            EXPECT_EQ(hero->hpRate(), 1);
            EXPECT_EQ(map->mapData.resurrectionPoint, 0);
            EXPECT_EQ(Count("UIManager.CreateLabel actor[8]"), 1);
            EXPECT_FLOAT_EQ(enemy->hpRate(), 0.9f);  // the spell still strikes
            EXPECT_EQ(Count("UIManager.CreateGameOver"), 0);
        } else {
            EXPECT_EQ(hero->hpRate(), 0);
            EXPECT_EQ(Count("UIManager.CreateGameOver"), 1);
            EXPECT_EQ(enemy->hpRate(), 1);  // a fallen hero casts nothing
        }
        Settle();
        // Takes the enemy off the board so that the next case can place a fresh one at (9, 4).
        enemy->Recover();
    }
}

TEST_F(HeroCommandsTest, AfterUsingABuildingTheButtonsWaitForTheHerosNextTurn) {
    PlaceBuilding(1, 2, BuildingType::fountainOfLife);
    HeroInfoBoard* board = Board();
    engine::Image spellBt;
    board->castSpellBt = &spellBt;
    HeroTurn(hero, 3);
    Tap(hero, 1, 2);  // alone on the floor: the next round opens with the hero at once
    EXPECT_FALSE(hero->waitCmd);
    // The hero is already the current actor while it is not yet waiting, so being current is not
    // enough for a button to work. A rest or spell accepted here would spoil the new turn checked
    // below.
    EXPECT_EQ(map->currActor, hero->gameObject);
    board->HeroRest();  // pressed during the short wait before the new turn
    board->HeroCastSpell();
    Settle();
    EXPECT_EQ(Count("UIManager.CreateLabel actor[4]"), 0);
    EXPECT_EQ(hero->currCMD, CMDType::move);
    EXPECT_FALSE(spellBt.grey());
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_FALSE(hero->isEndOfTurn);
}

TEST_F(HeroCommandsTest, CastingAndSummoningPlayTheirSoundAndBringTheirButtonBack) {
    PlaceEnemy(9, 4);
    HeroInfoBoard* board = Board();
    engine::Image spellBt, summonBt;
    board->castSpellBt = &spellBt;
    board->summonBt = &summonBt;
    board->Init(hero);
    // Both modes run through the same steps: arm, grey button, tap, button back. Lambdas without
    // captures fit the plain function pointer.
    struct Case {
        void (*arm)(Hero*);
        engine::Image* button;
        int x, y;
        const char* sound;
    } cases[] = {{[](Hero* h) { h->ReadyToCastSpell(); }, &spellBt, 9, 4, "SoundManager.PlayEffect SoundEffects/thunder.mp3 1"},
                 {[](Hero* h) { h->ReadyToSummonMonsters(); }, &summonBt, 3, 2, "SoundManager.PlayEffect SoundEffects/summon.mp3 1"}};
    for (const Case& c : cases) {
        CallLog::Clear();
        HeroTurn(hero, 3);
        c.arm(hero);
        engine::BeforeDraw::Run();
        EXPECT_TRUE(c.button->grey()) << c.sound;
        Tap(hero, c.x, c.y);
        engine::BeforeDraw::Run();
        // Checked before Settle: the button comes back once the command is taken, not when the
        // next turn starts.
        EXPECT_FALSE(c.button->grey()) << c.sound;
        EXPECT_EQ(Count(c.sound), 1) << c.sound;
        EXPECT_EQ(hero->ap(), 2) << c.sound;
        Settle();
    }
}
