/*
 * Checks how the difference between two successive frames becomes the set of rectangles to draw
 * again. The comparison is stateful: each call sets the given draw list against the one from the
 * call before and then keeps it as the new basis, so the tests call it once to lay down a frame,
 * change the list, and call it again. The outcome is either a full redraw or a list of marked
 * rectangles, given as left, top, right and bottom edges.
 */
#include "engine/ui/FrameDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::CommandArea;
using engine::DrawCommand;
using engine::DrawList;
using engine::FrameDamage;
using engine::PixelRect;

DrawCommand At(int x, int y, int w, int h) {
    DrawCommand c;
    c.dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    return c;
}

// Areas as the commands' own rectangles; the commands listed in `whole` are drawn whole.
std::vector<CommandArea> Areas(const DrawList& l, std::vector<size_t> whole = {}) {
    std::vector<CommandArea> a;
    for (const DrawCommand& c : l.commands)
        a.push_back({{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.xMax()),
                      static_cast<int>(c.dst.yMax())}});
    for (size_t i : whole) a[i].whole = true;
    return a;
}

// From a frame of three apart and a big one under them, one change each: what is marked to draw again.
TEST(FrameDamageTest, MarksWhatCameWentMovedOrChangedPlaces) {
    struct Case {
        const char* name;
        std::function<void(DrawList&)> change;
        std::vector<PixelRect> marked;
        bool full = false;
    };
    // A moved command marks its old and new place together: x from 10 to 12 at width 4 gives 10 to
    // 16. When two commands swap places in the order, marking one of them is enough. The last case
    // covers 100 by 70 of 100 by 100 pixels, which is too much to be worth separate marks, so the
    // answer is a full redraw with no rectangles.
    const std::vector<Case> cases = {
        {"nothing", [](DrawList&) {}, {}},
        {"moved", [](DrawList& l) { l.commands[1].dst.x = 12; }, {{10, 0, 16, 4}}},
        {"recoloured", [](DrawList& l) { l.commands[2].color.g = 0.5f; }, {{20, 0, 24, 4}}},
        {"new between", [](DrawList& l) { l.commands.insert(l.commands.begin() + 2, At(40, 40, 2, 2)); }, {{40, 40, 42, 42}}},
        {"gone", [](DrawList& l) { l.commands.erase(l.commands.begin() + 1); }, {{10, 0, 14, 4}}},
        {"places changed", [](DrawList& l) { std::swap(l.commands[1], l.commands[2]); }, {{10, 0, 14, 4}}},
        {"clipped", [](DrawList& l) { l.clips = {{0, 0, 5, 5}}, l.commands[0].clip = 0; }, {{0, 0, 4, 4}}},
        {"background", [](DrawList& l) { l.background.r = 0.5f; }, {}, true},
        {"most of the screen", [](DrawList& l) { l.commands[3].dst = {0, 30, 100, 70}; }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.commands = {At(0, 0, 4, 4), At(10, 0, 4, 4), At(20, 0, 4, 4), At(0, 50, 60, 50)};
        FrameDamage damage;
        damage.Compare(list, Areas(list), 100, 100);
        EXPECT_TRUE(damage.full());  // the first frame
        c.change(list);
        damage.Compare(list, Areas(list), 100, 100);
        EXPECT_EQ(damage.full(), c.full);
        EXPECT_EQ(damage.rects(), c.marked);
    }
}

// A command drawn whole that a change only touches is drawn again all of it; marks that meet are merged,
// and too many separate marks are merged into fewer.
TEST(FrameDamageTest, GrowsOverWholeCommandsAndMergesMarks) {
    DrawList list;
    list.commands = {At(0, 0, 10, 10), At(8, 8, 4, 4), At(30, 0, 4, 4)};
    FrameDamage damage;
    damage.Compare(list, Areas(list, {0}), 100, 100);
    // The move marks 8 to 13 across and 8 to 12 down. That touches the first command, 0 to 10 both
    // ways, which is drawn whole, so the mark grows to 0, 0, 13, 12.
    list.commands[1].dst.x = 9;
    damage.Compare(list, Areas(list, {0}), 100, 100);
    EXPECT_EQ(damage.rects(), (std::vector<PixelRect>{{0, 0, 13, 12}}));

    list.commands.clear();
    for (int i = 0; i < 20; ++i) list.commands.push_back(At(i * 5, 0, 2, 2));
    // Only lays down the new basis; its result is not looked at.
    damage.Compare(list, Areas(list), 100, 100);
    for (DrawCommand& c : list.commands) c.dst.y = 1;
    damage.Compare(list, Areas(list), 100, 100);
    ASSERT_FALSE(damage.full());
    EXPECT_LE(damage.rects().size(), FrameDamage::maxRects);
    long area = 0;
    for (size_t i = 0; i < damage.rects().size(); ++i) {
        area += damage.rects()[i].Area();
        // The marks must not overlap, or pixels would be drawn twice and the area summed here
        // would count them twice.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(damage.rects()[i].Overlaps(damage.rects()[j]));
    }
    // Twenty commands 2 wide and 2 high, each moved down by 1, change at least 2 by 3 pixels
    // apiece; merging may add to that but never lose any.
    EXPECT_GE(area, 20 * 2 * 3);
    // The list is unchanged, so the full redraw can come only from the invalidation.
    damage.Invalidate();
    damage.Compare(list, Areas(list), 100, 100);
    EXPECT_TRUE(damage.full());
}

} // namespace
