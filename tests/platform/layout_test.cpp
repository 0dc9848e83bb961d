// The layout arithmetic every backend shares: where aligned controls go on a
// panel, and where a window is centred.

#include "platform/layout.h"

#include <gtest/gtest.h>

namespace {

using platform::Align;
using platform::Rect;

TEST(ArrangeRects, topFirstThenTheSidesThenTheClientInTheRest) {
    // The calculation pane: a strip on top, a margin at the left, the list;
    // the placing order differs from the layout order on purpose.
    const std::vector<platform::Placement> placed = {
        {nullptr, Align::Client}, {nullptr, Align::Left}, {nullptr, Align::Top},
        {nullptr, Align::Right},  {nullptr, Align::None},
    };
    const std::vector<platform::Size> sizes = {{5, 5}, {12, 3}, {900, 80}, {136, 9}, {40, 20}};
    const std::vector<Rect> rects = platform::ArrangeRects({1, 1, 350, 720}, placed, sizes);
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[2], (Rect{1, 1, 350, 80}));     // top: full width, its own height
    EXPECT_EQ(rects[1], (Rect{1, 81, 12, 640}));    // left: its own width, the height left
    EXPECT_EQ(rects[3], (Rect{215, 81, 136, 640})); // right: against the right edge
    EXPECT_EQ(rects[0], (Rect{13, 81, 202, 640}));  // client: the rest
    EXPECT_EQ(rects[4], Rect{});                    // not aligned: not placed
}

TEST(ArrangeRects, twoTopsStackInPlacingOrder) {
    const std::vector<platform::Placement> placed = {{nullptr, Align::Top}, {nullptr, Align::Top}};
    const std::vector<Rect> rects =
        platform::ArrangeRects({0, 0, 100, 100}, placed, {{1, 10}, {1, 20}});
    EXPECT_EQ(rects[0], (Rect{0, 0, 100, 10}));
    EXPECT_EQ(rects[1], (Rect{0, 10, 100, 20}));
}

TEST(CentredPosition, placesTheOuterFrameInTheMiddleButNeverOffScreen) {
    const struct {
        Rect screen;
        platform::Size outer;
        platform::Point expected;
    } cases[] = {
        {{0, 0, 1920, 1080}, {1107, 745}, {406, 167}},
        {{0, 0, 1280, 1024}, {1105, 743}, {87, 140}},
        {{0, 0, 800, 600}, {1107, 745}, {0, 0}},
        {{0, 0, 1024, 600}, {1105, 743}, {0, 0}},
        {{0, 0, 1200, 700}, {1105, 743}, {47, 0}},
        {{1920, 0, 1280, 1024}, {1105, 743}, {2007, 140}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::CentredPosition(c.screen, c.outer), c.expected);
    }
}

} // namespace
