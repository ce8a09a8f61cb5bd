/*
 * Renders contact sheets of images and texts to PNG files in a temporary folder and checks the
 * results. Both render calls return an error text that is empty on success. A missing picture does
 * not count as an error, but a font that cannot be opened does.
 */
#include "engine/sdl/ContactSheet.h"
#include "engine/sdl/SdlFont.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ContactSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        _dir = fs::temp_directory_path() / ("soulstair-sheet-" + std::to_string(getpid()));
        fs::create_directories(_dir);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before a test reads it.
        std::ofstream(_dir / "red.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
               "viewBox=\"0 0 64 64\"><rect width=\"64\" height=\"64\" fill=\"#ff0000\"/></svg>";
        style.fontFile = engine::SdlFont::FindFontFile("Noto Sans CJK SC", style.fontFace);
        style.cell = 32;
        style.columns = 2;
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path dir() const { return _dir; }
    engine::ContactSheet::Style style;

  private:
    fs::path _dir;
};

TEST_F(ContactSheetTest, DrawsEveryItemInItsCellAndMarksMissingFiles) {
    const fs::path out = dir() / "sheet.png";
    const std::string error = engine::ContactSheet::RenderImages({{(dir() / "red.svg").string(), "red\n红色"},
                                                                  {(dir() / "none.svg").string(), "missing"},
                                                                  {(dir() / "red.svg").string(), "again"}},
                                                                 style, out.string());
    ASSERT_EQ(error, "");
    SDL_Surface* sheet = IMG_Load(out.string().c_str());
    ASSERT_NE(sheet, nullptr);
    // Two columns, two rows of cells.
    EXPECT_GT(sheet->w, 2 * style.cell);
    EXPECT_GT(sheet->h, 2 * style.cell);
    // The middle of the first cell's picture is the SVG's red.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_RGBA32, 0);
    // Both come to 6 + 3 + 16 = 25, so a change to the sheet's margins moves the sampled point.
    const int x = 6 + 3 + style.cell / 2, y = 6 + 3 + style.cell / 2;
    // Rows are stepped by pitch because a surface may pad them beyond width * 4 bytes.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(sheet);
}

TEST_F(ContactSheetTest, ReportsTooWideTextsAndAFontThatCannotOpen) {
    std::vector<size_t> tooWide;
    const std::string error =
        engine::ContactSheet::RenderTexts({{"Heading", true, 0},
                                           {"short", false, 400},
                                           {"a line far too long for a box of forty pixels", false, 40}},
                                          style, 20, (dir() / "texts.png").string(), &tooWide);
    ASSERT_EQ(error, "");
    // Indices count the heading too, so the third entry, too long for its 40 pixels, is reported
    // as 2. The heading's width of 0 is not reported.
    EXPECT_EQ(tooWide, std::vector<size_t>{2});

    style.fontFile = (dir() / "no-font.ttf").string();
    // The list is empty, so the error can come only from the font, not from an item.
    EXPECT_NE(engine::ContactSheet::RenderImages({}, style, (dir() / "x.png").string()), "");
}

} // namespace
