#include "ui/IllegalWordDetection.h"
#include "core/ContentPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Case {
    const char* words;
    const char* text;
    const char* filtered;
};

std::string Filtered(const char* words, std::string text) {
    IllegalWordDetection::Clear();
    IllegalWordDetection::Init(std::string(words));
    return IllegalWordDetection::Filter(text, "*");
}
} // namespace

TEST(IllegalWordDetectionTest, MasksListedWordsAsTheTableSays) {
    const Case cases[] = {
        // Either case of A-Z matches; the characters around the word stay.
        {"abc", "xAbCx", "x***x"},
        // Skip characters inside a word belong to its span.
        {"abc", "a b c", "*****"},
        {"abc", "a\tb~c", "*****"},
        // The full stop is no skip character: the word is broken.
        {"abc", "a.b.c", "a.b.c"},
        {"abc", "ab", "ab"},
        {"abc", "", ""},
        // A one-character word wherever it stands.
        {"x", "x", "*"},
        {"x", "axbx", "a*b*"},
        {"屌", "屌你屌", "*你*"},
        // Chinese words, with full-width punctuation and a space between the characters.
        {"傻逼|去死", "你傻，逼吗", "你***吗"},
        {"傻逼|去死", "去 死吧", "***吧"},
        // The first listed word to end wins; the search goes on after it.
        {"fuck|fucker", "fucker", "****er"},
        {"shit", "SHIT shit", "**** ****"},
        // Words longer than the start table counts (eight characters) are still found.
        {"motherfucker", "you MOTHERFUCKER!", "you ************!"},
        {"abcdefghijk", "abcdefghij abcdefghijk", "abcdefghij ***********"},
        // Empty pieces of the list are no words; characters outside the basic plane pass.
        {"||abc||", "😀abc😀", "😀***😀"},
        {"abc", "😀😀", "😀😀"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filtered(c.words, c.text), c.filtered) << c.words << " / " << c.text;
}

TEST(IllegalWordDetectionTest, MasksInPlaceWithTheMasksFirstCharacter) {
    IllegalWordDetection::Clear();
    IllegalWordDetection::Init(std::string("abc"));
    std::u16string text = u"zabcz";
    std::u16string& same = IllegalWordDetection::Filter(text, u"#!");
    EXPECT_EQ(&same, &text);
    EXPECT_EQ(text, u"z###z");
    const auto spans = IllegalWordDetection::DetectIllegalWords(u"abc abc");
    EXPECT_EQ(spans, (std::map<int, int>{{0, 3}, {4, 3}}));
    // A text without a listed word keeps its bytes, also bytes that are no UTF-8.
    std::string raw = "a\xff"
                      "b";
    EXPECT_EQ(IllegalWordDetection::Filter(raw, "*"), "a\xff"
                                                      "b");
}

TEST(IllegalWordDetectionTest, SkipListCoversItsCodePoints) {
    size_t count = 0;
    for (const auto& r : IllegalWordDetection::SkipList())
        count += static_cast<size_t>(r.last - r.first + 1);
    EXPECT_EQ(count, 339u);
    IllegalWordDetection::Clear();
    IllegalWordDetection::Init(std::string("abc"));
    for (char16_t c : std::u16string(u" \t\n\r!\"#$%&'()*+-:;=@^_{|}~αΩ、。！（）【】★→①"))
        EXPECT_TRUE(IllegalWordDetection::SkipBitArray.test(c)) << static_cast<int>(c);
    for (char16_t c : std::u16string(u".,/?<>[]\\`0aZ中"))
        EXPECT_FALSE(IllegalWordDetection::SkipBitArray.test(c)) << static_cast<int>(c);
}

TEST(IllegalWordDetectionTest, TheShippedListMasksItsWords) {
    auto list = IllegalWordDetection::ReadWordList(ContentPath::Content("badwords.txt"));
    ASSERT_TRUE(list.ok()) << list.error;
    IllegalWordDetection::Clear();
    IllegalWordDetection::Init(list.value);
    std::string text = "Brave 傻逼 hero";
    EXPECT_EQ(IllegalWordDetection::Filter(text, "*"), "Brave ** hero");
    std::string plain = "Brave hero 勇者";
    EXPECT_EQ(IllegalWordDetection::Filter(plain, "*"), "Brave hero 勇者");
}
