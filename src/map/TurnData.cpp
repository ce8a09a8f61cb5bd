/*
 * Decides whether a turn snapshot could be resumed with the given game data. Problem returns a
 * description of the first thing wrong, or an empty string when nothing is. It settles the version
 * and the run first, then list sizes, windows and random state, and then walks the pieces. Actors
 * and buildings share one set of taken cells and one set of places, so a clash between the two
 * kinds is found as well as one within a kind.
 */
#include "map/TurnData.h"

#include "core/StoredLimits.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr int32_t kWidth = 18;
constexpr int32_t kHeight = 8;

bool IsId(int32_t id, size_t count) { return id >= 0 && static_cast<size_t>(id) < count; }

// With these sizes the outer ring is wall, which leaves x from 1 to 16 and y from 1 to 6 for
// pieces.
bool Interior(int32_t x, int32_t y) { return x >= 1 && y >= 1 && x <= kWidth - 2 && y <= kHeight - 2; }

bool Counter(int32_t v) { return v >= 0 && v <= StoredLimits::counter; }

// A changed attack or hit-point limit may fall below zero (a debuff), within the same bounds.
bool SignedCounter(int32_t v) { return v >= -StoredLimits::counter && v <= StoredLimits::counter; }

// Checks one actor on its own; cells and places need the whole floor and are left to the caller.
// The hero's id is compared with the run's, while enemy and summon ids must be positions in their
// config tables.
std::string ActorProblem(const ActorState& a, const TurnData& turn, const ConfigManager& config) {
    const std::string who = a.kind + " " + std::to_string(a.id);
    if (a.kind == "hero" && a.id != turn.run.heroId) return "a hero other than the run's";
    if (a.kind == "enemy" && !IsId(a.id, config.actorInfos.size())) return "unknown " + who;
    if (a.kind == "summon" && (!IsId(a.id, config.summonInfos.size()) || a.level < 1 || a.level > 2))
        return "unknown " + who;
    if (a.kind != "hero" && a.kind != "enemy" && a.kind != "summon") return "unknown kind of actor '" + a.kind + "'";
    if (a.dir < 0 || a.dir > 3) return who + " faces nowhere";
    // The finite test is needed because NaN compares false with both bounds and would otherwise
    // pass.
    if (!std::isfinite(a.hpRate) || a.hpRate < 0 || a.hpRate > StoredLimits::hpRate)
        return who + ": hit points out of range";
    for (int32_t v : {a.shieldPoint, a.gold, a.poisonPoint, a.disposableAttack, a.magicCritPoint, a.brokenPoint,
                      a.faintPoint, a.invisiblePoint, a.dodgePoint, a.magicPoint, a.defense, a.numberOfAttacks,
                      a.summonsRSMCount, a.dodgeCount, a.incAllEnemyATKCount, a.incAllEnemySPCount})
        if (!Counter(v)) return who + ": counter out of range";
    for (int32_t v : {a.ap, a.tempAttack, a.tempMaxHP, a.atkDebuffer})
        if (!SignedCounter(v)) return who + ": counter out of range";
    return "";
}

} // namespace

std::string TurnData::Problem(const ConfigManager& config) const {
    if (version != currentVersion) return "snapshot version " + std::to_string(version) + " is not known";
    if (const std::string problem = run.Problem(config); !problem.empty()) return problem;
    if (roundsBegun < 0) return "negative round count";
    if (actors.size() > StoredLimits::list || buildings.size() > StoredLimits::list ||
        tutorialIds.size() > StoredLimits::list)
        return "list too long";
    if (const std::string problem = windows.Problem(config); !problem.empty()) return problem;
    if (platformRandom.size() != 4) return "the platform random state is not four words";
    // The size is tested first, so this comparison covers the whole state.
    if (platformRandom == std::vector<uint64_t>(4, 0)) return "the platform random state is all zero";
    // Every piece on a cell of its own inside the walls, and exactly one hero.
    std::set<std::pair<int32_t, int32_t>> taken;
    int heroes = 0;
    for (const ActorState& a : actors) {
        if (const std::string problem = ActorProblem(a, *this, config); !problem.empty()) return problem;
        heroes += a.kind == "hero" ? 1 : 0;
        // Interior runs first, so a wall cell never enters the set. insert reports false for a
        // cell already there: a second piece on (3, 4) is refused.
        if (!Interior(a.x, a.y) || !taken.insert({a.x, a.y}).second)
            return a.kind + " on a wall or a taken cell";
    }
    if (heroes != 1) return std::to_string(heroes) + " heroes on the floor";
    // The places among the pieces: each of 0 ... n - 1 once.
    std::set<int32_t> places;
    for (const ActorState& a : actors) places.insert(a.at);
    for (const BuildingState& b : buildings) places.insert(b.at);
    const size_t pieces = actors.size() + buildings.size();
    // Distinct places as many as the pieces, with least 0 and greatest n - 1, leave no room for a
    // gap. Among three pieces, 0, 1, 1 fails on the count and 0, 1, 3 on the greatest. The hero
    // found above means there is at least one piece, so n - 1 cannot wrap in the message.
    if (places.size() != pieces || (pieces > 0 && (*places.begin() != 0 || *places.rbegin() != int32_t(pieces) - 1)))
        return "the pieces' places are not 0 to " + std::to_string(pieces - 1) + " once each";
    for (const BuildingState& b : buildings) {
        if (!IsId(b.bId, config.buildingInfos.size())) return "unknown building " + std::to_string(b.bId);
        if (!Interior(b.x, b.y) || !taken.insert({b.x, b.y}).second) return "building on a wall or a taken cell";
    }
    // An open window belongs to a building on the floor.
    if (question.x != -1 || question.y != -1) {
        // A question at (-1, -1) means no window is open and skips this search. Only buildings
        // count, so the cell of an actor does not satisfy it.
        bool found = false;
        for (const BuildingState& b : buildings) found = found || (b.x == question.x && b.y == question.y);
        if (!found) return "an open window of no building";
    }
    if (question.offer.size() > StoredLimits::list) return "list too long";
    for (int32_t id : question.offer)
        if (!IsId(id, config.soulInfos.size())) return "unknown soul " + std::to_string(id) + " offered";
    return "";
}
