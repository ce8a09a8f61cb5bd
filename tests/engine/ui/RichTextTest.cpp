#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
std::u32string Joined(const std::vector<TextRun>& runs) {
    std::u32string s;
    for (const auto& r : runs) s += r.text;
    return s;
}
} // namespace

TEST(RichTextTest, ColourMarkupSplitsRuns) {
    const Color white{1, 1, 1, 1};
    struct Case {
        const char* text;
        std::u32string visible;
        size_t runs;
        Color lastColor;
    };
    const Case cases[] = {
        {"<color=#28FF28>+5</color>", U"+5", 1, {40 / 255.0f, 1, 40 / 255.0f, 1}},
        {"a<color=cyan>b</color>c", U"abc", 3, white},
        {"<color=#FF000080>x", U"x", 1, {1, 0, 0, 128 / 255.0f}},
        {"<color=nonsense>x</color>", U"<color=nonsense>x", 1, white},  // unknown colour: shown as written
        {"1 < 2 <b>bold</b>", U"1 < 2 bold", 1, white},
        {"<color=\"yellow\">\xe4\xb8\xad</color>", U"\u4e2d", 1, {1, 0.92f, 0.016f, 1}},
        {"bad \xff byte", U"bad \ufffd byte", 1, white},
    };
    for (const auto& c : cases) {
        const auto runs = ParseRichText(c.text, white);
        EXPECT_EQ(Joined(runs), c.visible) << c.text;
        ASSERT_EQ(runs.size(), c.runs) << c.text;
        EXPECT_EQ(runs.back().color, c.lastColor) << c.text;
    }
    EXPECT_EQ(Joined(ParseRichText("<color=red>x</color>", white, false)), U"<color=red>x</color>");
}

TEST(RichTextTest, LayoutBreaksWrapsAndAligns) {
    FontMetrics& m = FontMetrics::Current();  // the estimate: Latin 0.55 em, ideographs 1 em
    TextLayout layout;
    // A line feed makes two lines; centred lines are centred one by one.
    layout.Build(ParseRichText("ab\nabcd", {}), m, 20, 200, 100, TextAnchor::MiddleCenter, true);
    ASSERT_EQ(layout.lines, 2);
    EXPECT_FLOAT_EQ(layout.glyphs[0].x, (200 - 22) / 2.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[2].x, (200 - 44) / 2.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[0].y, (100 - 2 * 29) / 2.0f);
    // Words wrap at spaces; the space is not drawn at the line start.
    layout.Build(ParseRichText("aaaa bbbb", {}), m, 20, 60, 100, TextAnchor::UpperLeft, true);
    ASSERT_EQ(layout.lines, 2);
    EXPECT_EQ(layout.glyphs[5].codepoint, U'b');
    EXPECT_FLOAT_EQ(layout.glyphs[5].x, 0);
    EXPECT_FLOAT_EQ(layout.glyphs[5].y, 29);
    // Ideographs wrap anywhere; right alignment ends every line at the box edge.
    layout.Build(ParseRichText("\u4e00\u4e8c\u4e09\u56db\u4e94", {}), m, 20, 45, 100, TextAnchor::UpperRight, true);
    EXPECT_EQ(layout.lines, 3);
    EXPECT_FLOAT_EQ(layout.glyphs[1].x + 20, 45);
    // Without wrapping a long line stays one line.
    layout.Build(ParseRichText("aaaa bbbb", {}), m, 20, 60, 100, TextAnchor::UpperLeft, false);
    EXPECT_EQ(layout.lines, 1);
}
