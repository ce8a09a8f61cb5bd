/*
 * Checks that Base64 encoding and decoding undo each other and that malformed text gives no value.
 */
#include "engine/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(engine::Base64::Encode(bytes), text);
        EXPECT_EQ(engine::Base64::Decode(text), bytes) << text;
    }
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(engine::Base64::Decode(engine::Base64::Encode(all)), all);
}

TEST(Base64, RefusesWhatIsNotWellFormed) {
    // Besides bad padding and foreign characters, nonzero leftover bits are refused: the h in Zh==
    // is 33, binary 100001, whose last four bits belong to no byte.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!", "Zh==", "Zm9=", "=Zm9", "Zm 9v", "Zg==Zg=="})
        EXPECT_FALSE(engine::Base64::Decode(bad).has_value()) << bad;
}

} // namespace
