#include "core/RecordTextWriter.h"

#include "core/ConfigManager.h"
#include "core/ContentPath.h"
#include "core/LanguageManager.h"
#include "core/RecordOf.h"
#include "core/RecordWriter.h"
#include "map/TurnData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Every kind of value a stored record holds, with the spellings a document dumps its own way.
struct Edges {
    bool on = true;
    int8_t small = -128;
    uint64_t big = std::numeric_limits<uint64_t>::max();
    int64_t least = std::numeric_limits<int64_t>::min();
    std::vector<float> floats;
    double precise = 0.1;
    std::string text;
    std::map<std::string, int32_t> keyed;
    std::vector<std::vector<int32_t>> nested;
};

template <class V, RecordOf<Edges> R> void Fields(V& v, R& r) {
    v("on", r.on);
    v("small", r.small);
    v("big", r.big);
    v("least", r.least);
    v("floats", r.floats);
    v("precise", r.precise);
    v("text", r.text);
    v("keyed", r.keyed);
    v.Indexed("nested", r.nested);
}

struct Empty {};
template <class V, RecordOf<Empty> R> void Fields(V&, R&) {}

struct Holder {
    Empty empty;
    std::vector<Empty> empties;
};
template <class V, RecordOf<Holder> R> void Fields(V& v, R& r) {
    v("empty", r.empty);
    v("empties", r.empties);
}

template <class T> std::string Document(const T& record) { return RecordWriter::ToJson(record).dump(); }

template <class T> T Shipped(const char* file) {
    const auto text = ContentPath::ReadText(ContentPath::Content(file));
    EXPECT_TRUE(text.ok()) << text.error;
    const auto read = T::FromJson(text.value);
    EXPECT_TRUE(read.ok()) << read.error;
    return read.value;
}

} // namespace

// The straight text is the document's dump letter for letter: for every edge of the values and for the
// records the game stores and ships (the settings keep what was there before).
TEST(RecordTextWriterTest, WritesWhatTheDocumentWouldDump) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<Edges> cases = {
        {},
        {false, 0, 0, 0, {100.0f, 0.1f, -0.0f, 1e-5f, 3.4e38f, 1.0f / 3.0f, nan, inf, -inf}, 1e300, "", {}, {{}, {}}},
        {true, 5, 7, -1, {}, -2.5, "say \"hi\"\\ back\n\t\x01 \xe4\xbd\xa0\xe5\xa5\xbd", {{"b\"", 2}, {"a", 1}}, {{1, 2}, {3}}},
    };
    for (const Edges& e : cases) EXPECT_EQ(RecordTextWriter::ToText(e), Document(e));
    EXPECT_EQ(RecordTextWriter::ToText(Holder{{}, {{}, {}}}), Document(Holder{{}, {{}, {}}}));

    TurnData turn;
    turn.actors.resize(2);
    turn.actors[1].hpRate = 0.37f;
    turn.buildings.push_back({3, 4, 5, 6});
    turn.platformRandom = {1, 0xffffffffffffffffull, 3, 4};
    turn.tutorialIds = {0, 12};
    EXPECT_EQ(RecordTextWriter::ToText(turn), Document(turn));
    const auto config = Shipped<ConfigManager>("gamedata.json");
    EXPECT_EQ(RecordTextWriter::ToText(config), Document(config));
    const auto texts = Shipped<LanguageManager>("language.json");
    EXPECT_EQ(RecordTextWriter::ToText(texts), Document(texts));
}

// Text that is not UTF-8 is refused as the document refuses it, not stored damaged.
TEST(RecordTextWriterTest, RefusesTextThatIsNotUtf8) {
    Edges e;
    e.text = "bad \xff byte";
    EXPECT_THROW(Document(e), nlohmann::json::type_error);
    EXPECT_THROW(RecordTextWriter::ToText(e), nlohmann::json::type_error);
}
