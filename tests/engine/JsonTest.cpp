/*
 * Checks JSON reading that reports trouble in its result instead of throwing, and writing that
 * keeps key order. Parse errors carry a line and column, and a file name when the text came from a
 * file. Records are filled field by field, so damaged saved data costs only the fields it touches.
 */
#include "TempFolder.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Record {
    int count = 0;
    std::string name = "none";
    std::vector<int> ids;
};
// Found by the JSON library through the namespace of Record when get<Record>() is called.
void from_json(const json& j, Record& r) {
    Json::Read(j, "count", r.count);
    Json::Read(j, "name", r.name);
    Json::Read(j, "ids", r.ids);
}

TEST(JsonTest, ParsesADocument) {
    const JsonDocument doc = Json::Parse(R"({"a": [1, 2], "b": "名"})");
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(doc.value["a"][1], 2);
    EXPECT_EQ(doc.value["b"], "名");
}

TEST(JsonTest, ReportsWhereADocumentIsBroken) {
    struct Case {
        const char* text;
        int line, column;
    };
    // Lines and columns count from 1. Text that ends too soon is reported one past its last
    // character: "[1, 2" has five, so the column is 6.
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": }", 3, 8},
        {"[1, 2", 1, 6},
        {"", 1, 1},
        {"{\"a\": 1}\nx", 2, 1},
        // Too large for a double: the parser names no place of its own for this one.
        {"{\n  \"gold\": 1e400}", 2, 15},
    };
    for (const Case& c : cases) {
        const JsonDocument doc = Json::Parse(c.text);
        EXPECT_FALSE(doc.ok) << c.text;
        EXPECT_EQ(doc.error.line, c.line) << c.text;
        EXPECT_EQ(doc.error.column, c.column) << c.text;
        EXPECT_FALSE(doc.error.message.empty());
        EXPECT_NE(doc.error.ToString().find("line " + std::to_string(c.line)), std::string::npos);
    }
}

TEST(JsonTest, FileErrorsNameTheFile) {
    TempFolder folder;
    const std::string bad = folder.Write("bad.json", "{\"a\": tru}");
    const JsonDocument broken = Json::ParseFile(bad);
    EXPECT_FALSE(broken.ok);
    // rfind from position 0 compared with 0 tests that the message starts with the path and place.
    EXPECT_EQ(broken.error.ToString().rfind(bad + ": line 1, column", 0), 0u) << broken.error.ToString();
    const JsonDocument missing = Json::ParseFile(folder / "missing.json");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.ToString().find("missing.json"), std::string::npos);
    EXPECT_TRUE(Json::ParseFile(folder.Write("good.json", "[true]")).ok);
}

TEST(JsonTest, RecordFieldsThatAreMissingOrMistypedKeepTheirDefaults) {
    const Record full = Json::Parse(R"({"count": 3, "name": "x", "ids": [4, 5]})").value.get<Record>();
    EXPECT_EQ(full.count, 3);
    EXPECT_EQ(full.name, "x");
    EXPECT_EQ(full.ids, (std::vector<int>{4, 5}));
    // A list with one bad element is dropped whole: ids stays empty and does not keep the 1. A
    // null name counts as mistyped.
    const Record damaged = Json::Parse(R"({"count": "three", "ids": [1, "x"], "name": null})").value.get<Record>();
    EXPECT_EQ(damaged.count, 0);
    EXPECT_EQ(damaged.name, "none");
    EXPECT_TRUE(damaged.ids.empty());
    Record fromArray;
    // An array has no keys to look up, and that too must give a default record.
    EXPECT_NO_THROW(fromArray = json::array().get<Record>());
    int number = 1;
    std::string why;
    EXPECT_FALSE(Json::To(json("text"), number, &why));
    // A failed conversion leaves the target untouched and puts the reason in why.
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(why.empty());
}

TEST(JsonTest, RequestBodiesKeepTheirKeyOrder) {
    ordered_json body;
    body["id"] = "p1";
    body["score"] = 12;
    body["nickname"] = "n";
    body["heroId"] = 2;
    // The innermost pairs are read as key and value, so this is an array holding one object.
    body["souls"] = ordered_json::array({{{"id", 3}, {"amount", 1}}});
    EXPECT_EQ(Json::Dump(body), R"({"id":"p1","score":12,"nickname":"n","heroId":2,"souls":[{"id":3,"amount":1}]})");
    EXPECT_EQ(Json::Dump(ordered_json::object()), "{}");
    // These bytes are not valid UTF-8, which the library's own dump refuses by default with an
    // exception.
    EXPECT_NO_THROW(Json::Dump(json(std::string("\xff\xfe bad"))));
}

} // namespace
