/*
 * Checks where an actor can go and act on a floor grid, how paths are linked, and how walking
 * updates the grid. A search returns cells that point back through source to the cell they were
 * reached from, and GetPath turns such a chain into steps. Since walks depend on those links,
 * several tests fix the order of results and not just their content. Cells are compared as "x,y"
 * text; the floor's inside runs from (1, 1) to (16, 6) with walls around it. Marks drawn for a
 * range are read back from the tip tilemap.
 */
#include "actors/Actor.h"

#include "actors/Hero.h"
#include "buildings/Building.h"
#include "core/SoundEffectPath.h"
#include "map/FloorFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using floortest::FloorTest;
using floortest::Property;
using floortest::ScriptedActor;

namespace {

// Keeps the order of the cells, so comparing the result checks the search order as well, and a
// failure prints readable coordinates.
std::vector<std::string> Cells(const std::vector<MapPos>& cells) {
    std::vector<std::string> out;
    for (const auto& c : cells) out.push_back(std::to_string(c.x) + "," + std::to_string(c.y));
    return out;
}

std::vector<std::string> Cells(const std::vector<MapPos::Ptr>& cells) {
    std::vector<std::string> out;
    for (const auto& c : cells) out.push_back(std::to_string(c->x) + "," + std::to_string(c->y));
    return out;
}

// Drops order and repeats. A cell listed twice goes unnoticed here, which is why some tests also
// check the size.
std::set<std::string> SetOf(const std::vector<std::string>& cells) { return {cells.begin(), cells.end()}; }

// A chain start -> (x, y) ... built by hand, as a search would link it.
std::vector<MapPos::Ptr> Chain(std::initializer_list<std::pair<int, int>> cells) {
    // The first cell keeps a null source, which marks it as the start; the others hold shared
    // ownership of the cell before them, so keeping the last one keeps the whole chain alive.
    std::vector<MapPos::Ptr> out;
    for (auto [x, y] : cells) {
        auto c = std::make_shared<MapPos>(x, y);
        if (!out.empty()) c->source = out.back();
        out.push_back(c);
    }
    return out;
}

class ActorRangesTest : public FloorTest {
protected:
    // Varies just the move distance and the attack distance; the other two property values are the
    // same for all actors made here.
    ScriptedActor* Actor(int x, int y, int32_t mDis, int32_t attackDis) {
        ScriptedActor* a = Place("enemy", x, y);
        a->property = Property(mDis, attackDis, 1, 3);
        return a;
    }
    // Occupies the cell on the grid and then gives the object a real Building with the record id,
    // since the range search treats buildings differently by record.
    engine::GameObject* PlaceBuilding(int x, int y, int32_t id) {
        engine::GameObject* obj = Block(x, y, "building");
        obj->AddComponent<Building>()->Init(MapPos(x, y), id);
        return obj;
    }
};

} // namespace

// The centre comes first, then neighbours left, up, right, down, ring by ring; other tests rely on
// this when they erase the first entry. A distance d gives 1 + 2d(d + 1) cells, so 41 for 4, and a
// negative one counts as 0.
TEST_F(ActorRangesTest, RangeShapesComeInBreadthFirstNeighbourOrder) {
    EXPECT_EQ(Cells(Actor::GetRangeWithDistance(1)), (std::vector<std::string>{"0,0", "-1,0", "0,1", "1,0", "0,-1"}));
    EXPECT_EQ(Cells(Actor::GetRangeWithDistance(2)),
              (std::vector<std::string>{"0,0", "-1,0", "0,1", "1,0", "0,-1", "-2,0", "-1,1", "-1,-1", "0,2", "1,1",
                                        "2,0", "1,-1", "0,-2"}));
    EXPECT_EQ(Cells(Actor::GetRangeWithDistance(0)), (std::vector<std::string>{"0,0"}));
    EXPECT_EQ(Cells(Actor::GetRangeWithDistance(-3)), (std::vector<std::string>{"0,0"}));
    EXPECT_EQ(Actor::GetRangeWithDistance(4).size(), 41u);
}

TEST_F(ActorRangesTest, OpenFloorGivesADiamondOfReachAndARingToActOn) {
    ScriptedActor* a = Actor(5, 3, 2, 1);
    a->DisplayMoveRange();
    // The diamond of distance 2: 1 + 4 + 8 = 13 cells, the actor's own included.
    EXPECT_EQ(a->moveRangePos().size(), 13u);
    EXPECT_EQ(a->attackRangePos().size(), 11u) << "the ring of 12, less the wall cell (5, 0)";
    EXPECT_EQ(SetOf(Marked(map->tipTile_Blue)), SetOf(Cells(a->moveRangePos())));
    EXPECT_EQ(SetOf(Marked(map->tipTile_Red)), SetOf(Cells(a->attackRangePos())));
    for (const auto& reach : a->moveRangePos()) {
        EXPECT_LE(MapPos::CalDistance(*reach, *a->currPos), 2);
        EXPECT_LE(Actor::GetPath(reach).size(), 2u);
    }
    for (const auto& red : a->attackRangePos()) {
        // Asserted, not expected, because the next line dereferences it.
        ASSERT_NE(red->source, nullptr);
        EXPECT_EQ(MapPos::CalDistance(*red, *red->source), 1) << "acted on from a reachable neighbour";
        EXPECT_EQ(MapPos::CalDistance(*red, *a->currPos), 3);
    }
}

// In the corner, walls close two sides and the blocks the other two. The blocked cells are still
// offered to act on, linked to the actor's own cell object, while the wall cells are not.
TEST_F(ActorRangesTest, ABoxedInActorReachesOnlyItsCellButStillActsAround) {
    ScriptedActor* a = Actor(1, 1, 3, 1);
    Block(2, 1);
    Block(1, 2);
    a->DisplayMoveRange();
    EXPECT_EQ(Cells(a->moveRangePos()), (std::vector<std::string>{"1,1"}));
    EXPECT_EQ(SetOf(Cells(a->attackRangePos())), (std::set<std::string>{"2,1", "1,2"}));
    for (const auto& red : a->attackRangePos()) EXPECT_EQ(red->source, a->currPos);
}

TEST_F(ActorRangesTest, AWalkLongerThanTheMoveDistanceIsNotReach) {
    // A wall over the actor: (5, 5) is two cells away but a walk of six.
    ScriptedActor* a = Actor(5, 3, 3, 1);
    for (int x = 4; x <= 6; ++x) Block(x, 4);
    a->DisplayMoveRange();
    const auto reach = SetOf(Cells(a->moveRangePos()));
    // (5, 5) would pass a test of plain distance, so its absence shows that steps are counted. (7,
    // 4) is three steps around the end of the wall and stays in.
    EXPECT_FALSE(reach.count("5,5"));
    EXPECT_TRUE(reach.count("7,4"));
    EXPECT_TRUE(reach.count("5,1"));
    for (const auto& cell : a->moveRangePos()) EXPECT_LE(Actor::GetPath(cell).size(), 3u);
}

TEST_F(ActorRangesTest, AUsedBuildingIsOnlyActedOnFromTheNextCell) {
    struct Case {
        int32_t id;
        bool red;
    };
    // Record 0 is used (interact type 0), record 8 is broken by attacks.
    for (const Case& c : {Case{0, false}, Case{8, true}}) {
        ScriptedActor* a = Actor(3, 3, 1, 2);
        // From (3, 3) with one step the actor gets to (3, 4), two cells from the building. That is
        // enough for attack distance 2, but not for a building that has to be used from the next
        // cell.
        engine::GameObject* b = PlaceBuilding(3, 6, c.id);
        a->DisplayMoveRange();
        EXPECT_EQ(SetOf(Cells(a->attackRangePos())).count("3,6"), c.red ? 1u : 0u) << "record " << c.id;
        // This loop does not set up the floor again, so both cells are emptied and both objects
        // switched off by hand; otherwise the second case would start on an occupied floor.
        map->ClearElement(3, 3);
        map->ClearElement(3, 6);
        a->gameObject->SetActive(false);
        b->SetActive(false);
    }
}

// The start is left out and the target kept, so the chain of four cells gives three steps. StepsTo
// must agree with the length of the path, and takes null as no steps.
TEST_F(ActorRangesTest, PathsRunFromTheFirstStepToTheTarget) {
    auto chain = Chain({{2, 2}, {3, 2}, {4, 2}, {4, 3}});
    EXPECT_EQ(Cells(Actor::GetPath(chain[1])), (std::vector<std::string>{"3,2"}));
    EXPECT_EQ(Cells(Actor::GetPath(chain[3])), (std::vector<std::string>{"3,2", "4,2", "4,3"}));
    EXPECT_TRUE(Actor::GetPath(chain[0]).empty()) << "the start cell is no walk";
    for (const auto& c : chain) EXPECT_EQ(Actor::StepsTo(c), Actor::GetPath(c).size());
    EXPECT_EQ(Actor::StepsTo(nullptr), 0u);
}

TEST_F(ActorRangesTest, TheTargetSearchFindsEachReachableTargetOnce) {
    // The move distance of 2 does not limit this search: the far target, eight cells away, must be
    // found as well.
    ScriptedActor* a = Actor(2, 3, 2, 1);
    engine::GameObject* far = Block(10, 3, "hero");
    engine::GameObject* near = Block(4, 3, "summon");
    Block(2, 5, "building");
    for (int y = 1; y <= 6; ++y)
        if (y != 2) Block(7, y, "building");  // one gap in a wall
    const auto targets = a->FindPathWithRangeAndFunc(
        [] {
            // The centre offset is first in the range. Without it a target has to be beside the
            // cell acted from, not on it.
            auto r = Actor::GetRangeWithDistance(1);
            r.erase(r.begin());
            return r;
        }(),
        [](engine::GameObject* obj) { return obj->tag == "hero" || obj->tag == "summon"; });
    // Has to hold before the results are indexed below. Near comes before far because the search
    // spreads outward from the actor.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(Cells(targets), (std::vector<std::string>{"4,3", "10,3"}));
    EXPECT_EQ(map->GetElement(targets[0]->x, targets[0]->y), near);
    EXPECT_EQ(map->GetElement(targets[1]->x, targets[1]->y), far);
    for (const auto& t : targets) {
        const auto path = Actor::GetPath(t);
        ASSERT_FALSE(path.empty());
        // The path ends on the target's own cell, which is occupied; the cells before it must be
        // empty and one step apart, so the last but one is where the actor would stop.
        EXPECT_EQ(path.back(), t);
        EXPECT_EQ(MapPos::CalDistance(*path.front(), *a->currPos), 1);
        for (size_t i = 1; i < path.size(); ++i) EXPECT_EQ(MapPos::CalDistance(*path[i - 1], *path[i]), 1);
        for (size_t i = 0; i + 1 < path.size(); ++i) EXPECT_EQ(map->GetElement(path[i]->x, path[i]->y), nullptr);
    }
    // The far target is reached only through the gap at (7, 2).
    EXPECT_TRUE(SetOf(Cells(Actor::GetPath(targets[1]))).count("7,2"));
}

// With walls and occupants on all sides there is no step to take, so the actor's own cell must be
// tried as a place to act from. The building on (1, 2) fails the filter and is left out.
TEST_F(ActorRangesTest, ATargetNextToABoxedInActorIsFoundFromItsCell) {
    ScriptedActor* a = Actor(1, 1, 2, 1);
    Block(2, 1, "hero");
    Block(1, 2, "building");
    auto range = Actor::GetRangeWithDistance(1);
    range.erase(range.begin());
    const auto targets = a->FindPathWithRangeAndFunc(range, [](engine::GameObject* o) { return o->tag == "hero"; });
    ASSERT_EQ(Cells(targets), (std::vector<std::string>{"2,1"}));
    EXPECT_EQ(targets[0]->source, a->currPos);
}

TEST_F(ActorRangesTest, TargetsInRangeOfOneCellComeInTheRangesOrderEachFromTheFirstCellInRange) {
    // Acts from up to two cells away, so two of the targets need no walk and link directly to the
    // actor's cell.
    ScriptedActor* a = Actor(3, 3, 2, 2);
    auto range = Actor::GetRangeWithDistance(2);
    range.erase(range.begin());
    // From (3, 3): (3, 5) is offset (0, 2), before (5, 3) at (2, 0) in the range; (1, 3) is no target; (9, 3)
    // is first in range of (7, 3), reached from the right of the actor.
    Block(3, 5, "hero");
    Block(5, 3, "summon");
    Block(1, 3, "building");
    Block(9, 3, "summon");
    const auto targets =
        a->FindPathWithRangeAndFunc(range, [](engine::GameObject* o) { return o->tag == "hero" || o->tag == "summon"; });
    ASSERT_EQ(Cells(targets), (std::vector<std::string>{"3,5", "5,3", "9,3"}));
    EXPECT_EQ(targets[0]->source, a->currPos);
    EXPECT_EQ(targets[1]->source, a->currPos);
    ASSERT_NE(targets[2]->source, nullptr);
    EXPECT_TRUE(targets[2]->source->Equals(MapPos(7, 3))) << "the nearest cell to the actor with it in range";
    // The seventh entry is the target itself, two cells beyond (7, 3). With a longer range the
    // last entry of a path is therefore not a step next to the one before.
    EXPECT_EQ(Actor::GetPath(targets[2]).size(), 7u) << "six steps to (7, 3) around the summon on (5, 3)";
}

TEST_F(ActorRangesTest, EmptyCellsAreFoundInRingsPassingThroughOccupiedOnes) {
    // The centre is not returned even though (5, 3) is empty at this point, and the search stops
    // at the two cells asked for, taken in neighbour order.
    EXPECT_EQ(Cells(Actor(9, 9, 1, 1)->GetEmptyPos(MapPos(5, 3), 2)), (std::vector<std::string>{"4,3", "5,4"}));
    Block(4, 3);
    Block(5, 4);
    Block(6, 3);
    Block(5, 2);
    ScriptedActor* a = Actor(5, 3, 1, 1);
    // All four neighbours are occupied now, yet the search goes on through them to the next ring.
    const auto ring = a->GetEmptyPos(MapPos(5, 3), 3);
    EXPECT_EQ(Cells(ring), (std::vector<std::string>{"3,3", "4,4", "4,2"}));
    // Holds the ring the cell was found in, two cells from the centre here.
    for (const auto& c : ring) EXPECT_EQ(c->fgValue, 2);
    // A nearly full floor gives what it has.
    for (int x = 1; x <= 16; ++x)
        for (int y = 1; y <= 6; ++y)
            if (!map->GetElement(x, y) && !(x == 16 && y == 6)) Block(x, y);
    EXPECT_EQ(Cells(a->GetEmptyPos(MapPos(5, 3), 4)), (std::vector<std::string>{"16,6"}));
}

TEST_F(ActorRangesTest, ThreatAndSkillAreasIgnoreOccupants) {
    ScriptedActor* a = Actor(5, 3, 2, 1);
    Block(4, 3);
    Block(5, 4);
    // The counts equal those of an open floor, although two neighbours are blocked: the threat
    // shown is where the actor could come if nobody stood in the way.
    a->DisplayEnemyMoveRange();
    EXPECT_EQ(Marked(map->tipTile_Blue).size(), 13u);
    EXPECT_EQ(Marked(map->tipTile_Red).size(), 11u) << "the ring of 12, less the wall cell (5, 0)";
    // Both displays draw on the same board, so the first marks have to go before the second are
    // counted.
    map->tipTilemapMap->ClearAllTiles();
    ScriptedActor* corner = Actor(1, 1, 1, 1);
    corner->DisplaySkillRange(5);
    // From the corner just the quarter to the right and up lies on the floor: 1 + 2 + 3 + 4 + 5 +
    // 6 = 21 cells within distance 5.
    EXPECT_EQ(Marked(map->tipTile_Green).size(), 21u);
    for (const auto& cell : Marked(map->tipTile_Green)) EXPECT_NE(cell, "0,1");
}

TEST_F(ActorRangesTest, AWalkSpendsOneActionPointAndMovesTheGridStepByStep) {
    for (int fast : {0, 1}) {
        SCOPED_TRACE(fast);
        ScriptedActor* a = Actor(2, 2, 5, 1);
        a->mode = ScriptedActor::Mode::wait;
        a->fastModeRes = fast;
        a->ap(3);
        CallLog::Clear();
        // GetPath drops the starting cell, which leaves five steps to walk. The grid entry moves
        // with the actor as the steps are done, not when the walk begins.
        a->StartMove(Actor::GetPath(Chain({{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {6, 3}}).back()));
        EXPECT_EQ(map->GetElement(2, 2), a->gameObject) << "still on the cell it is leaving";
        // A step takes one frame in fast mode and no more than 0.16 seconds otherwise; after it
        // the old cell is free and the next one taken.
        engine::Loop::Tick(fast ? 1.0f / 60 : 0.16f);
        EXPECT_EQ(map->GetElement(2, 2), nullptr);
        EXPECT_EQ(map->GetElement(3, 2), a->gameObject);
        // The limit bounds the whole remaining walk, so a step that got slower fails here.
        EXPECT_TRUE(engine::Loop::RunUntilIdle(fast ? 5.0f / 60 : 1.0f));
        EXPECT_EQ(Calls(std::string("SoundManager.PlayEffect ") + SoundEffectPath::mouseMove + " 1").size(), 5u);
        EXPECT_EQ(a->ap(), 2);
        EXPECT_TRUE(a->currPos->Equals(MapPos(6, 3)));
        // The link back is cut on arrival. If it stayed, the new cell would look like the middle
        // of a walk, and paths from it would run back to the old start.
        EXPECT_EQ(a->currPos->source, nullptr);
        EXPECT_EQ(map->GetElement(6, 3), a->gameObject);
        EXPECT_EQ(a->gameObject->Position(), map->CellToWorld(6, 3));
        EXPECT_EQ(a->starts, 1) << "it acts again once the walk is over";
        // The next pass uses the same floor, so the end cell is freed for it.
        map->ClearElement(6, 3);
        a->gameObject->SetActive(false);
    }
}

// Of the 2 invisible points one remains, while all 4 magic points are gone after a walk of a
// single step.
TEST_F(ActorRangesTest, AWalkEndsInvisibilityByOneAndMagicAtOnce) {
    ScriptedActor* a = Actor(2, 2, 5, 1);
    a->mode = ScriptedActor::Mode::wait;
    a->ap(3);
    a->invisiblePoint(2);
    a->magicPoint(4);
    a->StartMove(Actor::GetPath(Chain({{2, 2}, {3, 2}}).back()));
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(a->invisiblePoint(), 1);
    EXPECT_EQ(a->magicPoint(), 0);
}

TEST_F(ActorRangesTest, ChangePosJumpsWithoutCost) {
    ScriptedActor* a = Actor(2, 2, 5, 1);
    a->ap(2);
    // Moves both the grid entry and the object in the world at once, but takes no AP and does not
    // make the actor act again, unlike a walk.
    a->ChangePos(MapPos(8, 4));
    EXPECT_EQ(map->GetElement(2, 2), nullptr);
    EXPECT_EQ(map->GetElement(8, 4), a->gameObject);
    EXPECT_EQ(a->gameObject->Position(), map->CellToWorld(8, 4));
    EXPECT_EQ(a->ap(), 2);
    EXPECT_EQ(a->starts, 0);
}

TEST_F(ActorRangesTest, TheHeroClearsTheMarkingsAndTreadsItsOwnSteps) {
    Block(12, 5, "enemy");
    Hero* hero = Place<Hero>("hero", 1, 1);
    hero->ap(2);
    hero->StartToAct();
    EXPECT_TRUE(hero->waitCmd);
    // From the corner the reach is 1 + 2 + 3 + 4 = 10 cells.
    EXPECT_EQ(hero->moveRangePos().size(), 10u) << "move distance 3 from the corner";
    EXPECT_FALSE(Marked(map->tipTile_Blue).empty());
    CallLog::Clear();
    // The wait for a command ends and the markings go as soon as the walk starts, before any time
    // has passed, so no further cell can be picked from the old range.
    hero->StartMove(Actor::GetPath(Chain({{1, 1}, {2, 1}, {3, 1}}).back()));
    EXPECT_FALSE(hero->waitCmd);
    EXPECT_EQ(map->tipTilemapMap->TileCount(), 0u);
    // Two ticks for two steps. The hero's steps play the move sound, where the other actor's walk
    // played mouseMove.
    engine::Loop::Tick(0.16f);
    engine::Loop::Tick(0.16f);
    EXPECT_EQ(Calls(std::string("SoundManager.PlayEffect ") + SoundEffectPath::move + " 1").size(), 2u);
    EXPECT_TRUE(hero->currPos->Equals(MapPos(3, 1)));
}

TEST_F(ActorRangesTest, AnActorOffTheGridSearchesNothing) {
    ScriptedActor* a = Actor(3, 3, 2, 1);
    // A valid search first, so that the lists hold something; otherwise finding them empty later
    // would prove nothing.
    a->DisplayMoveRange();
    ASSERT_FALSE(a->attackRangePos().empty());
    map->tipTilemapMap->ClearAllTiles();
    // Outside the grid on both axes. The three displays and the target search must return without
    // reading a cell there and without drawing.
    a->currPos = std::make_shared<MapPos>(30, -4);
    a->DisplayMoveRange();
    a->DisplayEnemyMoveRange();
    a->DisplaySkillRange(3);
    EXPECT_TRUE(a->moveRangePos().empty());
    EXPECT_TRUE(a->attackRangePos().empty()) << "no act of the earlier search stays offered";
    EXPECT_EQ(map->tipTilemapMap->TileCount(), 0u);
    EXPECT_TRUE(a->FindPathWithRangeAndFunc(Actor::GetRangeWithDistance(1), [](engine::GameObject*) { return true; })
                    .empty());
}

TEST_F(ActorRangesTest, ACellToActOnLinksToTheFirstReachableCellInKeyOrder) {
    // Reach 1, attack distance 2: (3, 3) is in reach of the actor's own cell (key 0) and of (4, 3) (key 1).
    ScriptedActor* a = Actor(5, 3, 1, 2);
    a->property.AType = 0;
    a->DisplayMoveRange();
    std::map<std::string, MapPos::Ptr> red;
    for (const auto& c : a->attackRangePos()) red[std::to_string(c->x) + "," + std::to_string(c->y)] = c->source;
    ASSERT_TRUE(red.count("3,3"));
    // The key is the number of steps from the start. Both cells have (3, 3) within two, and the
    // lower key wins, so the actor would act without walking.
    EXPECT_EQ(red["3,3"], a->currPos);
    ASSERT_TRUE(red.count("5,6"));
    EXPECT_TRUE(red["5,6"]->Equals(MapPos(5, 4))) << "only (5, 4) is within two cells";
    EXPECT_EQ(a->attackRangePos().size(), 25u - 5u - 1u) << "the diamond of 3, less the 5 reachable cells and (5, 0)";
}

TEST_F(ActorRangesTest, EqualKeysAreExpandedInTheOrderTheyWereFound) {
    // On an open floor every cell is linked to the first expanded neighbour that found it: neighbours are
    // tried left, up, right, down, and cells of one distance are expanded in the order they were found, so
    // the links (and with them the walks the hero and the enemies take) are the same on every run.
    ScriptedActor* a = Actor(5, 3, 2, 1);
    a->DisplayMoveRange();
    std::map<std::string, std::string> links;
    auto key = [](const MapPos& c) { return std::to_string(c.x) + "," + std::to_string(c.y); };
    // Just the actor's own cell has no source, so it is written as "start"; the cells to act on
    // are known to have one and are read without a test.
    for (const auto& c : a->moveRangePos()) links[key(*c)] = c->source ? key(*c->source) : "start";
    for (const auto& c : a->attackRangePos()) links[key(*c)] = key(*c->source);
    const std::map<std::string, std::string> expected = {
        {"5,3", "start"}, {"4,3", "5,3"}, {"5,4", "5,3"}, {"6,3", "5,3"}, {"5,2", "5,3"},  // reach 1
        {"3,3", "4,3"},   {"4,4", "4,3"}, {"4,2", "4,3"}, {"5,5", "5,4"}, {"6,4", "5,4"},  // reach 2
        {"7,3", "6,3"},   {"6,2", "6,3"}, {"5,1", "5,2"},
        {"2,3", "3,3"},   {"3,4", "3,3"}, {"3,2", "3,3"}, {"4,5", "4,4"}, {"4,1", "4,2"},  // to act on
        {"5,6", "5,5"},   {"6,5", "5,5"}, {"7,4", "6,4"}, {"8,3", "7,3"}, {"7,2", "7,3"},
        {"6,1", "6,2"}};
    // Comparing whole maps also catches additional or missing cells, not just a wrong link.
    EXPECT_EQ(links, expected);
    std::vector<std::string> reachOrder;
    // Also pins the order of the list itself: distance 0, then 1, then 2, and within a distance
    // the order of finding.
    for (const auto& c : a->moveRangePos()) reachOrder.push_back(key(*c));
    EXPECT_EQ(reachOrder, (std::vector<std::string>{"5,3", "4,3", "5,4", "6,3", "5,2", "3,3", "4,4", "4,2", "5,5",
                                                    "6,4", "7,3", "6,2", "5,1"}));
}

// Marks drawn on an empty board stand until the floor they came from changes (an occupant goes or comes, a
// reach changes) or the board is drawn on; then drawing them again is needed, and they stand once redrawn.
TEST_F(ActorRangesTest, MarksStandUntilTheFloorOrTheBoardChanges) {
    struct Case {
        const char* change;
        std::function<void(ScriptedActor*)> apply;
        bool stand;
    };
    // Each change runs after the marks were drawn and found standing. The functions read the map
    // when called, not when the table is made, so they act on the floor of the current SetUp.
    const std::vector<Case> cases = {
        {"nothing", [](ScriptedActor*) {}, true},
        {"an occupant goes", [this](ScriptedActor*) { map->ClearElement(4, 3); }, false},
        {"an occupant comes", [this](ScriptedActor*) { Block(3, 5); }, false},
        {"a building to use comes", [this](ScriptedActor*) { PlaceBuilding(2, 6, 0); }, false},
        {"the move distance grows", [](ScriptedActor* a) { a->property.mDis = 3; }, false},
        {"the reach grows", [](ScriptedActor* a) { a->property.attackDis = 2; }, false},
        {"the board is drawn on", [this](ScriptedActor*) { map->tipTilemapMap->SetTile(0, 0, &map->tipTile_Green); }, false},
        {"the board is cleared", [this](ScriptedActor*) { map->tipTilemapMap->ClearAllTiles(); }, false},
        {"the mark's colour changes", [this](ScriptedActor*) { map->tipTile_Red.color.a = 0.5f; }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        ScriptedActor* a = Actor(3, 3, 2, 1);
        // Stands beside the actor before drawing, so that the case where an occupant goes has one
        // to remove.
        Block(4, 3);
        a->DisplayMoveRange();
        ASSERT_TRUE(a->MarksStand()) << c.change;
        c.apply(a);
        EXPECT_EQ(a->MarksStand(), c.stand) << c.change;
        // Clearing comes before drawing again because marks drawn over others do not stand, as the
        // end of this test shows.
        map->tipTilemapMap->ClearAllTiles();
        a->DisplayMoveRange();
        EXPECT_TRUE(a->MarksStand()) << c.change << ", drawn again";
        TearDown();
    }
    // Marks drawn over others do not stand: drawing them again on their own would leave the others out.
    SetUp();
    ScriptedActor* a = Actor(3, 3, 2, 1);
    map->tipTilemapMap->SetTile(0, 0, &map->tipTile_Green);
    a->DisplayMoveRange();
    EXPECT_FALSE(a->MarksStand());
}
