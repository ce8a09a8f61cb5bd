#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlFont.h"

#include <gtest/gtest.h>

// The one open font serves every size and rim in turn, a cached glyph stays what it was drawn as, and its
// texture holds only its ink.
TEST(SdlFontTest, OneFontServesEverySizeRimAndColour) {
    engine::SdlApp app;
    engine::WindowOptions o;
    o.software = true;
    o.hidden = true;
    o.audio = false;
    ASSERT_TRUE(app.Open(o));
    engine::SdlFont* font = app.font();
    ASSERT_NE(font, nullptr);
    const engine::SdlFont::Glyph small = font->GetGlyph(U'H', 20);
    const engine::SdlFont::Glyph large = font->GetGlyph(U'H', 40);
    const engine::SdlFont::Glyph rim = font->GetGlyph(U'H', 40, 3);
    const engine::SdlFont::Glyph red = font->GetGlyph(U'H', 40, 0, 0xFF0000);
    ASSERT_NE(small.texture, nullptr);
    ASSERT_NE(rim.texture, nullptr);
    EXPECT_NEAR(large.h, 2 * small.h, 3);
    EXPECT_EQ(rim.w, large.w + 6);
    EXPECT_EQ(rim.h, large.h + 6);
    EXPECT_NE(red.texture, large.texture);
    EXPECT_EQ(red.w, large.w);
    // Only the inked part is kept, inside the box: a capital leaves the line's room below and above it.
    EXPECT_GT(large.inkW, 0);
    EXPECT_LT(large.inkH, large.h * 3 / 4);
    EXPECT_GE(large.inkX, 0);
    EXPECT_LE(large.inkX + large.inkW, large.w);
    EXPECT_GT(large.inkY, 0);
    EXPECT_LE(large.inkY + large.inkH, large.h);
    EXPECT_EQ(font->GetGlyph(U' ', 40).texture, nullptr);
    // Metrics asked after a rim was drawn are those of the plain face.
    EXPECT_NEAR(font->LineHeight(40), 2 * font->LineHeight(20), 3);
    EXPECT_EQ(font->GetGlyph(U'H', 20).texture, small.texture);
    app.Close();
}
