#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "ui/InterfaceSize.h"
#include "ui/NumberBoard.h"
#include "ui/RemindBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class InterfaceSizeTest : public testing::Test {
  protected:
    void SetUp() override { engine::Prefs::UseMemory(); }
    void TearDown() override {
        engine::Screen::Reset();
        engine::Prefs::UseMemory();
    }
    // A screen of `w` x `h` points at `density` pixels per point.
    static void Screen(int w, int h, float density) {
        engine::Screen::SetSize(static_cast<int>(w * density), static_cast<int>(h * density));
        engine::Screen::SetPixelsPerPoint(density);
    }
    // The smallest control of the boards, in points.
    static float ControlPoints() {
        return InterfaceSize::controlUnits * InterfaceSize::HudScale() * engine::Canvas::ScaleFactor() /
               engine::Screen::pixelsPerPoint();
    }
};

// On phones held sideways the boards grow until a thumb fits their smallest control; desktop windows keep
// them as they were; the two boards never overlap.
TEST_F(InterfaceSizeTest, TheBoardsGrowToAThumbOnAPhoneAndStayOnADesktop) {
    struct Case {
        int w, h;
        float density;
        float minPoints, maxScale;
    } cases[] = {
        {1920, 1080, 1, 0, 1},  // desktop: as designed
        {1280, 720, 1, 0, 1},
        {800, 360, 3, 44, 2},   // a phone at device scale 3
        {667, 375, 2, 44, 2},   // a 16:9 phone: the boards without their portraits
        {2400, 1080, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.density));
        Screen(c.w, c.h, c.density);
        const float s = InterfaceSize::HudScale();
        EXPECT_LE(s, c.maxScale);
        EXPECT_GE(s, 1);
        EXPECT_GE(ControlPoints(), c.minPoints);
        EXPECT_EQ(InterfaceSize::NarrowBoards(), c.w == 667);
        const float across = InterfaceSize::BoardsWidth() * s + 3 * InterfaceSize::boardMargin;
        EXPECT_LE(across, engine::Canvas::Size().x + 0.01f);
        // The band under the board holds the boards up to the docked buttons' tops, over the wall row at most.
        const float ppu = engine::Screen::height() / (8 + InterfaceSize::BoardMarginBottom(s) + 0.45f);
        const float bandPx = (InterfaceSize::bottomOffset +
                              (InterfaceSize::boardHeight + InterfaceSize::dockOverhang) * s) *
                             engine::Canvas::ScaleFactor();
        if (s > 1) {
            EXPECT_LE(bandPx, (InterfaceSize::BoardMarginBottom(s) + 1) * ppu + 0.5f);
        }
    }
}

// The player's choice is a stored scale factor; the nearest of the three sizes is the one shown.
TEST_F(InterfaceSizeTest, TheChoiceIsAStoredScaleFactor) {
    EXPECT_EQ(InterfaceSize::Current(), InterfaceSize::normal);
    EXPECT_FLOAT_EQ(InterfaceSize::Factor(), 1);
    Screen(1920, 1080, 1);
    InterfaceSize::Set(InterfaceSize::small);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(InterfaceSize::key), InterfaceSize::factors[0]);
    EXPECT_FLOAT_EQ(InterfaceSize::HudScale(), InterfaceSize::factors[0]);
    engine::Prefs::SetFloat(InterfaceSize::key, 1.15f);  // a scale set elsewhere
    EXPECT_EQ(InterfaceSize::Current(), InterfaceSize::large);
    engine::Prefs::SetFloat(InterfaceSize::key, -3);
    EXPECT_FLOAT_EQ(InterfaceSize::Factor(), 1);
}

// Windows take the player's size as it is, as far as the screen holds them, and the settings step through every size from 80 % to 150 % and round again.
TEST_F(InterfaceSizeTest, WindowsTakeTheSizeAsFarAsTheScreenHoldsThem) {
    const struct {
        int w, h;
        float factor, width, height, scale;
    } cases[] = {
        {1920, 1080, 1.0f, 1000, 600, 1.0f},   {1920, 1080, 0.8f, 1000, 600, 0.8f},
        {1920, 1080, 1.5f, 1000, 600, 1.5f},   {1920, 1080, 1.5f, 1500, 980, 1080 * 0.96f / 980},
        {2400, 1080, 1.3f, 1640, 960, 1.08f},
    };
    for (const auto& c : cases) {
        Screen(c.w, c.h, 1);
        engine::Prefs::SetFloat(InterfaceSize::key, c.factor);
        EXPECT_NEAR(InterfaceSize::WindowScale(c.width, c.height), c.scale, 1e-4f) << c.w << " " << c.factor;
    }
    std::vector<std::string> shown;
    InterfaceSize::Set(InterfaceSize::normal);
    for (int i = 0; i < InterfaceSize::choices; ++i) {
        InterfaceSize::Set(static_cast<InterfaceSize::Choice>((InterfaceSize::Current() + 1) % InterfaceSize::choices));
        shown.push_back(InterfaceSize::Percent(InterfaceSize::Current()));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"115%", "130%", "150%", "80%", "100%"}));
}

// At every size on both screens a reminder is drawn at the player's size, stands inside the screen and right
// of the money counter, and the board's first floor row starts below it (its top wall row may lie under it).
TEST_F(InterfaceSizeTest, TheRemindersBandGrowsWithTheSizeClearOfTheCounterAndTheFloorCells) {
    for (const int w : {1280, 2400}) {
        const int h = w == 1280 ? 720 : 1080;
        for (const float factor : InterfaceSize::factors) {
            SCOPED_TRACE(std::to_string(w) + " at " + std::to_string(factor));
            Screen(w, h, 1);
            engine::Prefs::SetFloat(InterfaceSize::key, factor);
            const engine::Vec2 canvas = engine::Canvas::Size();
            const float height = RemindBoard::minTextHeight + 6;
            const float scale = InterfaceSize::WindowScale(RemindBoard::width, height);
            EXPECT_FLOAT_EQ(scale, factor);
            const float band = RemindBoard::top + height * scale, clear = InterfaceSize::TopBandRightClear(band);
            const float shortText = 520;  // "You cannot summon any more."
            const RemindBoard::Placement at = RemindBoard::Place(scale, shortText, canvas.x, NumberBoard::Reach(), clear);
            const float left = at.x - at.width * at.scale / 2, right = at.x + at.width * at.scale / 2;
            EXPECT_GE(left, -canvas.x / 2 + NumberBoard::Reach());
            EXPECT_LE(right, canvas.x / 2 - clear);
            EXPECT_GE(at.width, shortText + RemindBoard::textMargin - 0.5f) << "a short reminder stays on one line";
            EXPECT_GE(at.scale, factor * 0.95f) << "at about the player's size";
            const InterfaceSize::Frame frame = InterfaceSize::BoardFrame(0.25f, 0.45f);
            const float bottom = frame.bottom, top = frame.top, marginRight = frame.right;
            const float cell = std::min(canvas.y / (8 + bottom + top), canvas.x / (18 + 0.25f + marginRight));
            const float boardTop = (canvas.y - cell * 8 - (bottom - top) * cell) / 2;  // from the screen's top
            EXPECT_GE(boardTop + cell, RemindBoard::top + height * at.scale - 0.5f);
        }
    }
}

} // namespace
