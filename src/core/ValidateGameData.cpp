/*
 * Checks the loaded game data against what the rules take for granted and records each breach as a
 * problem under gamedata.json. Run calls one check per topic; each reads the shared _config and
 * reports through Add, so a breach does not stop the checks after it, and one run gathers the
 * faults of the whole document. Most records are known by their position in a list, which is why
 * several checks compare list sizes with the ids the rules use. The constants at the top restate
 * limits of those rules and must change along with them.
 */
#include "core/ValidateGameData.h"

#include <cmath>
#include <set>
#include <string>

namespace {

constexpr const char* kFile = "gamedata.json";

// Affix ids the rules read: 0 to 80.
constexpr size_t kAffixCount = 81;
// The casino hands out one soul of this id.
constexpr int kCasinoSoul = 10;
// Enemy tiers are floor / 10 for floors 0 to 50; elites appear on tiers 0 to 4, bosses on 0 to 5.
constexpr int kLastTier = 5;
// One less than kLastTier, so CheckEnemies does not ask for an elite of tier 5.
constexpr int kLastEliteTier = 4;
constexpr int kBuildingTypes = 13;
// The tombstone's level blessings, refused once the level reaches the AP limit.
constexpr int kLevelBlessings[] = {56, 60, 61, 68};

// Words for the problem texts only. The numbers are those of ActorInfo::type, and CheckEnemies
// passes just 0, 1 and 2.
const char* EnemyTypeName(int type) {
    switch (type) {
    case 0:
        return "normal";
    case 1:
        return "boss";
    case 2:
        return "elite";
    default:
        return "unknown";
    }
}

} // namespace

// Both arguments are kept as references, so the config and the problem list must outlive this
// object.
ValidateGameData::ValidateGameData(const ConfigManager& config, ValidateProblems& problems)
    : _config(config), _problems(problems) {}

// No check uses the result of another, so the order here only sets the order of the report.
void ValidateGameData::Run() {
    CheckCounts();
    CheckEnemies();
    CheckEnemyRamp();
    CheckSouls();
    CheckBooks();
    CheckBlessings();
    CheckBuildings();
    CheckProperties();
    CheckAffixValues();
}

// Both bounds are allowed values: with 0 to 30, both 0 and 30 pass while -1 and 31 are reported.
// The value is only reported, never clamped.
void ValidateGameData::CheckInRange(const std::string& place, int32_t value, int32_t low, int32_t high,
                                    const char* why) {
    if (value < low || value > high)
        Add(place, std::to_string(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high) +
                       " (" + why + ")");
}

// Ranges far beyond the shipped content, low enough that the rules' sums and products stay in 32 bits and
// distances stay on the board.
void ValidateGameData::CheckProperty(const std::string& place, const ActorProperty& p) {
    constexpr int32_t kBoard = 30;  // longer than any line across the board
    // The lower bounds differ on purpose: mDis may be 0, so an actor that stays in place passes,
    // while attackDis, maxHP and MPLimit must be at least 1.
    CheckInRange(place + ".attack", p.attack, 0, 100000, "attack");
    CheckInRange(place + ".maxHP", p.maxHP, 1, 1000000, "a living actor has hit points");
    CheckInRange(place + ".AEType", p.AEType, 0, 99, "hit effect kind");
    CheckInRange(place + ".mDis", p.mDis, 0, kBoard, "cells on the board");
    CheckInRange(place + ".attackDis", p.attackDis, 1, kBoard, "cells on the board");
    CheckInRange(place + ".AType", p.AType, 0, 99, "attack kind");
    CheckInRange(place + ".MPResume", p.MPResume, 0, 100, "action points a round");
    CheckInRange(place + ".MPLimit", p.MPLimit, 1, 100, "an actor needs an action point to act");
}

void ValidateGameData::CheckProperties() {
    // A generic lambda, because the three lists hold different record types that share only a
    // member named property. An empty list gets one problem and its loop then does nothing.
    const auto each = [this](const char* name, const auto& list) {
        if (list.empty()) Add(name, "is empty; the game draws from it");
        for (size_t i = 0; i < list.size(); ++i)
            CheckProperty(std::string(name) + "[" + std::to_string(i) + "].property", list[i].property);
    };
    each("heroInfos", _config.heroInfos);
    each("actorInfos", _config.actorInfos);
    each("summonInfos", _config.summonInfos);
    // Books have no property to check, so only their presence matters here.
    if (_config.bookInfos.empty()) Add("bookInfos", "is empty; the library offers its books");
}

void ValidateGameData::CheckAffixValues() {
    const auto check = [this](const std::string& place, const AffixValue& a) {
        // isfinite is needed for NaN, which compares false with everything and would slip past the
        // size test alone.
        if (!std::isfinite(a.value) || std::abs(a.value) > 100000)
            Add(place + ".value", "is outside -100000 to 100000 (the rules multiply it)");
    };
    const auto checkAll = [&](const std::string& name, const std::vector<AffixValue>& list) {
        for (size_t i = 0; i < list.size(); ++i) check(name + "[" + std::to_string(i) + "]", list[i]);
    };
    // Actors of all three kinds keep a list of affixes inside their property, whereas a soul or a
    // book below carries a single one. The place text follows the same nesting, as in
    // "heroInfos[0].property.affixs[2].value".
    const auto properties = [&](const char* name, const auto& list) {
        for (size_t i = 0; i < list.size(); ++i)
            checkAll(std::string(name) + "[" + std::to_string(i) + "].property.affixs", list[i].property.affixs);
    };
    properties("heroInfos", _config.heroInfos);
    properties("actorInfos", _config.actorInfos);
    properties("summonInfos", _config.summonInfos);
    for (size_t i = 0; i < _config.soulInfos.size(); ++i)
        check("soulInfos[" + std::to_string(i) + "].affix", _config.soulInfos[i].affix);
    for (size_t i = 0; i < _config.bookInfos.size(); ++i)
        check("bookInfos[" + std::to_string(i) + "].affix", _config.bookInfos[i].affix);
    checkAll("bookAffix", _config.bookAffix);
    checkAll("buff", _config.buff);
}

void ValidateGameData::Add(const std::string& place, const std::string& what) {
    _problems.Add(kFile, place, what);
}

void ValidateGameData::CheckCounts() {
    // An id is a position, so 81 entries are just enough to hold ids 0 to 80. A longer list is
    // accepted.
    if (_config.affixInfos.size() < kAffixCount)
        Add("affixInfos",
            "has " + std::to_string(_config.affixInfos.size()) + " entries, the rules read ids 0 to 80");
    if (_config.heroInfos.size() < 2)
        Add("heroInfos", "needs at least 2 heroes (hero 0 starts unlocked, hero 1 is unlocked by a video)");
    if (_config.summonInfos.size() < 3)
        Add("summonInfos", "needs 3 summons (1, 2 and 3 AP spent choose ids 0, 1 and 2)");
}

void ValidateGameData::CheckEnemies() {
    // found[type] holds the tiers that have at least one enemy of that type
    std::set<int> found[3];
    for (size_t i = 0; i < _config.actorInfos.size(); ++i) {
        const ActorInfo& a = _config.actorInfos[i];
        const std::string place = "actorInfos[" + std::to_string(i) + "]";
        if (a.type < 0 || a.type > 2) {
            Add(place + ".type",
                std::to_string(a.type) + " is not an enemy type (0 normal, 1 boss, 2 elite)");
            // Skipping the record keeps a bad type from being used as an index into found, which
            // has only three sets.
            continue;
        }
        if (a.level < 0 || a.level > kLastTier)
            Add(place + ".level",
                "tier " + std::to_string(a.level) + " is never drawn (floors give tiers 0 to 5)");
        // A level outside the tiers is stored as well but changes nothing, since the loop below
        // asks only for tiers from 0 to lastTier.
        found[a.type].insert(a.level);
    }
    const struct {
        int type;
        int lastTier;
    } needs[] = {{0, kLastTier}, {2, kLastEliteTier}, {1, kLastTier}};
    // The floors in the message come from the tier: tier 0 gives 1-10 and tier 2 gives 21-30,
    // while the last tier gives 51-51 because it holds a single floor.
    for (const auto& need : needs)
        for (int tier = 0; tier <= need.lastTier; ++tier)
            if (!found[need.type].count(tier))
                Add("actorInfos", std::string("no ") + EnemyTypeName(need.type) + " enemy of tier " +
                                      std::to_string(tier) + " (floors " + std::to_string(tier * 10 + 1) +
                                      "-" + std::to_string(tier == kLastTier ? 51 : tier * 10 + 10) +
                                      " would fall back to enemy 0)");
}

// A tier's first-floor share is a fraction of the whole: above 0 (an enemy keeps its hit points) and at most
// 1 (the tier's tenth floor has the record's own numbers); one entry per tier at most.
void ValidateGameData::CheckEnemyRamp() {
    const auto& ramp = _config.enemyRamp;
    // Only too many entries are a problem: a list shorter than the six tiers, or an empty one,
    // passes.
    if (ramp.size() > static_cast<size_t>(kLastTier + 1))
        Add("enemyRamp", "has " + std::to_string(ramp.size()) + " entries, floors give tiers 0 to 5");
    // Testing for the good range and negating it also reports a NaN, for which both comparisons
    // are false.
    for (size_t i = 0; i < ramp.size(); ++i)
        if (!(ramp[i] > 0 && ramp[i] <= 1))
            Add("enemyRamp[" + std::to_string(i) + "]", "is outside 0 (excluded) to 1 (a share of the tier's numbers)");
}

void ValidateGameData::CheckSouls() {
    // Soul 10 exists only from 11 entries on, so a size of exactly 10 is still one short.
    if (_config.soulInfos.size() <= static_cast<size_t>(kCasinoSoul))
        Add("soulInfos", "soul " + std::to_string(kCasinoSoul) + " is missing (the casino hands it out)");
    if (_config.soulInfos.size() < 2) Add("soulInfos", "a book's two conditions need at least 2 souls");
    for (size_t i = 0; i < _config.soulInfos.size(); ++i) {
        const int q = _config.soulInfos[i].quality;
        if (q < 0)
            Add("soulInfos[" + std::to_string(i) + "].quality",
                "is negative; it names the frame box_<quality>");
    }
}

void ValidateGameData::CheckBooks() {
    for (size_t i = 0; i < _config.bookInfos.size(); ++i) {
        const BookInfo& b = _config.bookInfos[i];
        const std::string place = "bookInfos[" + std::to_string(i) + "]";
        if (b.maxLv < 1) Add(place + ".maxLv", "must be at least 1 (a studied book starts at level 1)");
        if (b.cost < 0) Add(place + ".cost", "must not be negative");
    }
    // Distinct ids count, not entries: three affixes that all have id 5 leave a set of one, and a
    // reroll would have nothing else to pick.
    std::set<int> ids;
    for (const AffixValue& a : _config.bookAffix)
        ids.insert(a.id);
    if (ids.size() < 2)
        Add("bookAffix", "needs at least 2 different affix ids (a reroll always picks a different one)");
}

void ValidateGameData::CheckBlessings() {
    if (_config.buff.empty()) Add("buff", "is empty; the tombstone preselects its first blessing");
    std::set<int> seen;
    // insert reports false when the id is already there, so the first entry with an id passes and
    // each later one is named.
    for (size_t i = 0; i < _config.buff.size(); ++i)
        if (!seen.insert(_config.buff[i].id).second)
            Add("buff[" + std::to_string(i) + "].id",
                "affix " + std::to_string(_config.buff[i].id) +
                    " is offered twice (the window keys its rows by affix id)");
    // Uses the ids gathered above, so it has to come after that loop has seen the whole list.
    for (int id : kLevelBlessings)
        if (!seen.count(id)) Add("buff", "the level blessing of affix " + std::to_string(id) + " is missing");
}

void ValidateGameData::CheckBuildings() {
    std::set<int> types;
    for (size_t i = 0; i < _config.buildingInfos.size(); ++i) {
        CheckInRange("buildingInfos[" + std::to_string(i) + "].interactType", _config.buildingInfos[i].interactType, 0,
                     1, "0 used by stepping against it, 1 struck to break it");
        const int t = _config.buildingInfos[i].type;
        if (t < 0 || t >= kBuildingTypes)
            Add("buildingInfos[" + std::to_string(i) + "].type",
                std::to_string(t) + " is not a building type (0 to 12)");
        // A type out of range goes into the set too, but the loop below asks only for 0 to 12, so
        // it cannot hide a missing type.
        types.insert(t);
    }
    for (int t = 0; t < kBuildingTypes; ++t)
        if (!types.count(t)) Add("buildingInfos", "no variant of building type " + std::to_string(t));
}
