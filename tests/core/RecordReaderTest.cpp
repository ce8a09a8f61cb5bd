/*
 * Checks that a record written by RecordWriter is read back unchanged by RecordReader, and that
 * bad input gives an error naming the exact place. One Fields template lists the members for both
 * directions, so names and types cannot drift apart between writing and reading.
 */
#include "core/RecordReader.h"

#include "core/RecordOf.h"
#include "core/RecordWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// A saved record of the kinds the game keeps: a long number, a keyed map, a list of numbers.
struct Saved {
    // The defaults differ from zero and empty, so a kept default can be told from a value that was
    // merely cleared.
    int64_t startTime = -1;
    uint8_t level = 7;
    std::map<std::string, int> tutorialIds;
    std::vector<float> rates;
    std::string name = "none";
};

template <class V, RecordOf<Saved> R> void Fields(V& v, R& r) {
    v("startTime", r.startTime);
    v("level", r.level);
    v("tutorialIds", r.tutorialIds);
    v("rates", r.rates);
    v("name", r.name);
}

TEST(RecordReaderTest, SavedRecordsRoundTripAndIgnoreUnknownFields) {
    Saved s;
    // Too large for 32 bits, so any narrowing on the way would show.
    s.startTime = 1766460000123;
    // Above 127, so a detour through a signed byte would change it.
    s.level = 200;
    s.tutorialIds = {{"3", 1}, {"10", 0}};
    // One third has no exact decimal form; the text must carry enough digits to restore the
    // identical float.
    s.rates = {0.25f, 1.0f / 3.0f};
    s.name = "Ann \"the\" Bold";
    auto doc = RecordWriter::ToJson(s);
    doc["addedLater"] = true;
    const auto read = RecordReader::FromText<Saved>(doc.dump(), "save");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value.startTime, s.startTime);
    EXPECT_EQ(read.value.level, 200);
    EXPECT_EQ(read.value.tutorialIds, s.tutorialIds);
    EXPECT_EQ(read.value.rates, s.rates);
    EXPECT_EQ(read.value.name, s.name);
}

TEST(RecordReaderTest, KeepingDefaultsForgivesMissingFieldsButNotWrongOnes) {
    const auto lenient = [](const char* text) {
        return RecordReader::FromText<Saved>(text, "save", RecordReader::Missing::KeepDefault);
    };
    const auto old = lenient(R"({"name": "Bo"})");
    ASSERT_TRUE(old.ok()) << old.error;
    EXPECT_EQ(old.value.startTime, -1);
    EXPECT_EQ(old.value.level, 7);
    EXPECT_EQ(old.value.name, "Bo");

    // 256 is one past the largest uint8_t, and -1 below would wrap to 255 if it were simply cast.
    EXPECT_EQ(lenient(R"({"level": 256})").error, "save: level: the number 256 is out of range");
    EXPECT_EQ(lenient(R"({"level": -1})").error, "save: level: the number -1 is out of range");
    EXPECT_EQ(lenient(R"({"tutorialIds": {"3": "yes"}})").error,
              "save: tutorialIds.3: expected an integer, found a string");
    EXPECT_EQ(lenient(R"({"rates": [0.5, null]})").error, "save: rates[1]: expected a number, found null");
    // A float reaches about 3.4e38, so this fits a double but not the field.
    EXPECT_EQ(lenient(R"({"rates": [-1e39]})").error, "save: rates[0]: the number -1e+39 is out of range");
    // Without KeepDefault a missing field is an error, and the first one listed in Fields is
    // reported.
    EXPECT_EQ(RecordReader::FromText<Saved>("{}", "save").error, R"(save: missing field "startTime")");
}

} // namespace
