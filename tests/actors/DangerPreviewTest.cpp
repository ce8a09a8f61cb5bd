/*
 * Compares the forecast of the enemies' next turn with what that turn really does. Each table row
 * builds a small fight around the hero, asks for the forecast, then lets the enemies play and
 * checks that the hit points lost lie between the forecast's bounds. A second test covers the
 * cells the enemies can strike and a forecast for a cell where the hero is not standing.
 */
#include "actors/DangerPreview.h"
#include "actors/FightFixture.h"

#include <algorithm>
#include <cmath>

using fighttest::FightTest;

namespace {

class DangerPreviewTest : public FightTest {
protected:
    // The hero's turn is over: the enemies play theirs, then the hero's next one begins (its poison tick).
    void EnemiesPlay(Hero* hero) {
        // Marking the hero's turn as over and clearing the current actor makes the scheduler pick
        // among the enemies first; once they are done, the round comes back to the hero.
        hero->isEndOfTurn = true;
        map->currActor = nullptr;
        map->NextActorAct();
        Settle();
    }
    // Hit points come as a floating-point number, so they are rounded; plain truncation could turn
    // 18.9999 into 18.
    static int HP(Actor* actor) { return static_cast<int>(std::lround(actor->GetHP())); }
};

} // namespace

// Every case is played out on several seeds: what the hero loses by the start of its next turn is always
// within the preview, which draws nothing from any random source.
TEST_F(DangerPreviewTest, WhatTheEnemiesTurnTakesIsWithinThePreview) {
    // Expected bounds add up from blows of 5 against 20 HP. Poison: two blows make 10, the 3
    // points held and 1 more from each blow make 5, together 15. Fluctuation: 5 × 1.5 = 7.5,
    // rounded up to 8, twice gives 16.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> enemies; // cells, each with 2 AP
        std::vector<std::pair<int32_t, float>> affixes; // of every enemy
        int32_t shield, poison;
        int minLoss, maxLoss, strikers;
        // True as soon as the upper bound reaches the hero's hit points, even if the lower one
        // does not: the critical row, 10 to 20, counts as lethal.
        bool lethal;
    } cases[] = {
        {"one beside, two blows of 5", {{5, 3}}, {}, 0, 0, 10, 10, 1, false},
        {"one walks a step then strikes once", {{7, 3}}, {}, 0, 0, 0, 5, 1, false},
        {"one too far to reach", {{12, 6}}, {}, 0, 0, 0, 0, 0, false},
        {"two beside: four blows finish 20 HP", {{5, 3}, {4, 4}}, {}, 0, 0, 20, 20, 2, true},
        {"fluctuation up to half again, each blow rounded up", {{5, 3}}, {{46, 0.5f}}, 0, 0, 10, 16, 1, false},
        {"a shield of 4 first", {{5, 3}}, {}, 4, 0, 6, 6, 1, false},
        {"poison held and poison struck", {{5, 3}}, {{8, 1}}, 0, 3, 15, 15, 1, false},
        {"critical blows may double", {{5, 3}}, {{2, 0.5f}}, 0, 0, 10, 20, 1, true},
        {"a continuous attack's second, halved hit", {{5, 3}}, {{12, 0.5f}}, 0, 0, 10, 16, 1, false},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            // Floor, map data and configuration are renewed for each seed, so no enemy, shield or
            // affix carries over from the run before.
            map->RecoverMapElements();
            map->mapData = MapData();
            map->mapData.difficulty = static_cast<int32_t>(Difficulty::Hard);
            gm->configManager = fighttest::FightConfig();
            for (const auto& [id, value] : c.affixes) EnemyAffix(0, id, value);
            Hero* hero = PlaceHero(4, 3);
            hero->shieldPoint(c.shield);
            hero->poisonPoint(c.poison);
            for (const auto& [x, y] : c.enemies) PlaceEnemy(x, y)->ap(2);
            engine::Random::InitState(seed);
            // The first number after seeding is the yardstick: seeding again and getting the same
            // number after the forecast proves that it drew none.
            const float before = engine::Random::Value();
            engine::Random::InitState(seed);
            const int64_t draws = map->mapData.rndTimes;
            const DangerForecast f = DangerPreview::Forecast(*hero);
            EXPECT_EQ(engine::Random::Value(), before) << "the preview drew a platform random number";
            EXPECT_EQ(map->mapData.rndTimes, draws) << "the preview drew a seeded number";
            // The check above used up a number, so the seed is set once more before the fight is
            // played.
            engine::Random::InitState(seed);
            EXPECT_EQ(f.minLoss, c.minLoss);
            EXPECT_EQ(f.maxLoss, c.maxLoss);
            EXPECT_EQ(f.strikers, c.strikers);
            EXPECT_EQ(f.lethal, c.lethal);
            const int hp = HP(hero);
            EnemiesPlay(hero);
            const int lost = hp - HP(hero);
            // The hero cannot lose more than it has, so the lower bound is capped at its current
            // hit points.
            EXPECT_GE(lost, std::min(f.minLoss, hp));
            EXPECT_LE(lost, f.maxLoss);
        }
    }
}

TEST_F(DangerPreviewTest, TheReachIsWhereTheEnemiesCanStrikeAndAnotherCellHasItsOwnPreview) {
    Hero* hero = PlaceHero(4, 3);
    PlaceEnemy(10, 3)->ap(2); // walks 2, then strikes 1 cell away: reaches x 7 to 13 along its row
    const DangerForecast here = DangerPreview::Forecast(*hero);
    EXPECT_EQ(here.maxLoss, 0);
    auto reached = [&](int x, int y) {
        return std::any_of(here.reach.begin(), here.reach.end(),
                           [&](const MapPos& p) { return p.x == x && p.y == y; });
    };
    EXPECT_TRUE(reached(7, 3));
    EXPECT_FALSE(reached(6, 3));
    EXPECT_TRUE(reached(10, 6));
    EXPECT_FALSE(reached(4, 3));
    // From 3 cells away the enemy spends one action point on walking and the other on a single
    // blow of 5.
    const DangerForecast there = DangerPreview::Forecast(*hero, MapPos(7, 3));
    EXPECT_EQ(there.maxLoss, 5);
    EXPECT_EQ(At(hero), "4,3") << "asking about another cell moves nobody";
}
