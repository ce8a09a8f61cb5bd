/*
 * Checks how game data text becomes a ConfigManager and goes back to text. One small valid
 * document is the base: tests read it as it stands or pass an edited copy through Mutated, while
 * the syntax test brings its own broken texts. A read yields a value or an error text, and that
 * text starts with the document's name and leads to the faulty place. The tests share only the
 * constant fixture, so they can run in any order.
 */
#include "core/ConfigManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

// Two of every record, with nested lists, fractional values and both booleans.
const char* kFixture = R"({
  "heroInfos": [
    {"id": 0, "property": {"attack": 3, "maxHP": 20, "AEType": 0, "mDis": 3, "attackDis": 1, "AType": 0,
                           "MPResume": 2, "MPLimit": 4, "affixs": [{"id": 1, "value": 0.5}]}},
    {"id": 1, "property": {"attack": 2, "maxHP": 16, "AEType": 3, "mDis": 2, "attackDis": 3, "AType": 1,
                           "MPResume": 2, "MPLimit": 3, "affixs": []}}
  ],
  "affixInfos": [{"id": 0, "sign": true, "percentage": false}, {"id": 1, "sign": false, "percentage": true},
                 {"id": 2, "sign": true, "percentage": true}],
  "soulInfos": [{"id": 0, "quality": 1, "affix": {"id": 2, "value": 1}},
                {"id": 1, "quality": 3, "affix": {"id": 0, "value": 0.1}}],
  "actorInfos": [
    {"id": 0, "type": 0, "level": 0, "property": {"attack": 1, "maxHP": 5, "AEType": 1, "mDis": 2, "attackDis": 1,
                                                  "AType": 0, "MPResume": 1, "MPLimit": 2, "affixs": []}},
    {"id": 1, "type": 1, "level": 2, "property": {"attack": 9, "maxHP": 90, "AEType": 5, "mDis": 1,
                                                  "attackDis": 4, "AType": 2, "MPResume": 3, "MPLimit": 3,
                                                  "affixs": [{"id": 0, "value": 2}, {"id": 2, "value": -1.25}]}}
  ],
  "bookInfos": [{"id": 0, "maxLv": 5, "cost": 100, "affix": {"id": 1, "value": 0.05}},
                {"id": 1, "maxLv": 3, "cost": 250, "affix": {"id": 2, "value": 1}}],
  "bookAffix": [{"id": 2, "value": 1}, {"id": 2, "value": 2}],
  "buff": [{"id": 1, "value": 0.2}, {"id": 0, "value": 1}],
  "summonInfos": [{"id": 0, "property": {"attack": 2, "maxHP": 8, "AEType": 2, "mDis": 2, "attackDis": 1,
                                          "AType": 0, "MPResume": 1, "MPLimit": 1, "affixs": []}}],
  "buildingInfos": [{"id": 0, "type": 0, "interactType": 0}, {"id": 1, "type": 8, "interactType": 1}]
})";

// Parses the fixture afresh on each call, so one case's edit never reaches the next. The result is
// always well-formed JSON, which limits these faults to wrong shapes and values. The dump sorts
// keys alphabetically, so an edited document also reaches the reader with its fields in another
// order than the fixture's.
std::string Mutated(const std::function<void(nlohmann::json&)>& change) {
    auto doc = nlohmann::json::parse(kFixture);
    change(doc);
    return doc.dump();
}

TEST(ConfigManagerTest, ReadsEveryFieldAndWritesItBackUnchanged) {
    const auto read = ConfigManager::FromJson(kFixture);
    // Stops here on failure, since the checks below index into the lists that were read.
    ASSERT_TRUE(read.ok()) << read.error;
    const ConfigManager& c = read.value;
    ASSERT_EQ(c.heroInfos.size(), 2u);
    EXPECT_EQ(c.heroInfos[0].property.MPLimit, 4);
    EXPECT_FLOAT_EQ(c.heroInfos[0].property.affixs.at(0).value, 0.5f);
    EXPECT_TRUE(c.affixInfos[1].percentage);
    EXPECT_FALSE(c.affixInfos[1].sign);
    // Ties the stored integers to the enums: type 1 must remain the boss here and type 8 the stone
    // below. Renumbering either enum would change what existing game data means.
    EXPECT_EQ(c.actorInfos[1].type, static_cast<int>(EnemyType::boss));
    EXPECT_EQ(c.actorInfos[1].level, 2);
    EXPECT_FLOAT_EQ(c.actorInfos[1].property.affixs[1].value, -1.25f);
    EXPECT_EQ(c.bookInfos[1].cost, 250);
    EXPECT_EQ(c.buff.front().id, 1);
    EXPECT_EQ(c.buildingInfos[1].type, static_cast<int>(BuildingType::stone));

    // Written text reads back to the same records, in the same field order, with floats kept short.
    const std::string written = c.ToJson();
    // The field is a float, and 0.1f widened to a double is 0.10000000149011612. Looking for the
    // exact text 0.1 catches a writer that widens before it prints.
    EXPECT_NE(written.find(R"("affix":{"id":0,"value":0.1})"), std::string::npos) << written;
    const auto again = ConfigManager::FromJson(written);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.value.ToJson(), written);
    // Compared as parsed values, because the fixture's spacing, key order and number spelling
    // differ from the written text: an affix value of 1 equals a written 1.0.
    EXPECT_EQ(nlohmann::json::parse(written), nlohmann::json::parse(kFixture));
}

TEST(ConfigManagerTest, TheEnemyRampIsOptionalAndWrittenOnlyWhenGiven) {
    const auto without = ConfigManager::FromJson(kFixture);
    ASSERT_TRUE(without.ok()) << without.error;
    EXPECT_TRUE(without.value.enemyRamp.empty());
    EXPECT_EQ(without.value.ToJson().find("enemyRamp"), std::string::npos);
    // Indexing a missing key adds it to the document. The second entry is an integer on purpose:
    // it is accepted for a float and comes back as 1.0.
    const auto with = ConfigManager::FromJson(Mutated([](nlohmann::json& d) { d["enemyRamp"] = {0.5, 1}; }));
    ASSERT_TRUE(with.ok()) << with.error;
    EXPECT_EQ(with.value.enemyRamp, (std::vector<float>{0.5f, 1}));
    const std::string written = with.value.ToJson();
    EXPECT_NE(written.find(R"("enemyRamp":[0.5,1.0])"), std::string::npos) << written;
    // Optional covers only absence: a ramp that is present with the wrong type is still an error.
    const auto wrong = ConfigManager::FromJson(Mutated([](nlohmann::json& d) { d["enemyRamp"] = "steep"; }));
    EXPECT_EQ(wrong.error, "gamedata.json: enemyRamp: expected a list, found a string");
}

// One edit to the fixture and the complete error it must cause; the label only identifies the case
// when a check fails.
struct Fault {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* message;
};

TEST(ConfigManagerTest, NamesTheFileAndThePlaceOfEveryFault) {
    // Positions in a path count from 0. A missing field is reported at the record that lacks it, a
    // wrong value at the field itself. 4294967296 is 2^32, which cut to 32 bits would become 0,
    // the very type the fixture has there, so it must be refused and not narrowed. The fixture has
    // three affixes, so 3 and -1 are the nearest ids outside 0 to 2. A repeated id needs no rule
    // of its own: it breaks the position rule.
    const Fault faults[] = {
        {"missing list", [](auto& d) { d.erase("buff"); }, R"(gamedata.json: missing field "buff")"},
        {"missing nested field", [](auto& d) { d["heroInfos"][1]["property"].erase("maxHP"); },
         R"(gamedata.json: heroInfos[1].property: missing field "maxHP")"},
        {"string for an integer", [](auto& d) { d["actorInfos"][0]["level"] = "3"; },
         "gamedata.json: actorInfos[0].level: expected an integer, found a string"},
        {"fraction for an integer", [](auto& d) { d["bookInfos"][1]["cost"] = 2.5; },
         "gamedata.json: bookInfos[1].cost: expected an integer, found the number 2.5"},
        {"number for a boolean", [](auto& d) { d["affixInfos"][2]["sign"] = 1; },
         "gamedata.json: affixInfos[2].sign: expected a boolean, found the number 1"},
        {"object for a list", [](auto& d) { d["heroInfos"][0]["property"]["affixs"] = nlohmann::json::object(); },
         "gamedata.json: heroInfos[0].property.affixs: expected a list, found an object"},
        {"null for a record", [](auto& d) { d["soulInfos"][1]["affix"] = nullptr; },
         "gamedata.json: soulInfos[1].affix: expected an object, found null"},
        {"integer beyond 32 bits", [](auto& d) { d["buildingInfos"][0]["type"] = 4294967296LL; },
         "gamedata.json: buildingInfos[0].type: the number 4294967296 is out of range"},
        {"id not its position", [](auto& d) { d["summonInfos"][0]["id"] = 4; },
         "gamedata.json: summonInfos[0]: id is 4, expected 0 (the record at position i must have id i)"},
        {"id repeated", [](auto& d) { d["buildingInfos"][1]["id"] = 0; },
         "gamedata.json: buildingInfos[1]: id is 0, expected 1 (the record at position i must have id i)"},
        {"affix id past the catalogue", [](auto& d) { d["actorInfos"][1]["property"]["affixs"][1]["id"] = 3; },
         "gamedata.json: actorInfos[1].property.affixs[1].id: affix id 3 is not in affixInfos (0 to 2)"},
        {"negative affix id", [](auto& d) { d["buff"][0]["id"] = -1; },
         "gamedata.json: buff[0].id: affix id -1 is not in affixInfos (0 to 2)"},
        {"document not an object", [](auto& d) { d = nlohmann::json::array(); },
         "gamedata.json: expected an object, found a list"},
    };
    for (const auto& f : faults) {
        const auto read = ConfigManager::FromJson(Mutated(f.change));
        // The whole message is compared, so rewording an error means changing the table too.
        EXPECT_EQ(read.error, f.message) << f.what;
    }
}

TEST(ConfigManagerTest, ListsWithoutIdsMayRepeatAndReferToAnyAffix) {
    // After the edit bookAffix holds ids 0 and 2, so position 1 has id 2, which the position rule
    // would refuse. Here an id points into affixInfos and says nothing about the entry's own
    // place.
    const auto read = ConfigManager::FromJson(Mutated([](auto& d) { d["bookAffix"][0]["id"] = 0; }));
    EXPECT_TRUE(read.ok()) << read.error;
}

TEST(ConfigManagerTest, SyntaxErrorsGiveLineAndColumn) {
    const struct {
        const char* text;
        const char* prefix;
    } cases[] = {
        {"{\n  \"heroInfos\": [,]\n}", "data.json: line 2, column 17: syntax error"},
        {"{\"heroInfos\": []", "data.json: line 1, column 17: syntax error"},
        {"", "data.json: line 1, column 1: syntax error"},
        {"{\n\n   x", "data.json: line 3, column 4: syntax error"},
    };
    for (const auto& c : cases) {
        // The second argument replaces the default document name, gamedata.json, in the error.
        const auto read = ConfigManager::FromJson(c.text, "data.json");
        // Finding the prefix at position 0 means the error starts with it; the wording after it is
        // left free.
        EXPECT_EQ(read.error.rfind(c.prefix, 0), 0u) << read.error;
    }
}

} // namespace
