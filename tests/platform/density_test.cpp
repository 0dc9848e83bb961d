// The mapping from the 96-dpi layout to a dense screen's device pixels that
// every backend shares: edges by rounding and back, pictures by whole
// factors, centred.

#include "platform/density.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;

constexpr double kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0};

TEST(Density, edgesRoundHalvesUpward) {
    const struct {
        int logical;
        double ratio;
        int device;
    } cases[] = {
        {1103, 1.0, 1103}, {1103, 1.25, 1379}, {1103, 1.5, 1655}, {1103, 2.0, 2206},
        {722, 1.25, 903},  {722, 1.5, 1083},   {1, 1.25, 1},      {1, 1.5, 2},
        {3, 1.5, 5},       {350, 1.75, 613},   {0, 1.5, 0},       {-1, 1.5, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ToDevice(c.logical, c.ratio), c.device)
            << c.logical << " at " << c.ratio;
    }
    EXPECT_DOUBLE_EQ(platform::RatioOfDpi(96), 1.0);
    EXPECT_DOUBLE_EQ(platform::RatioOfDpi(144), 1.5);
    EXPECT_DOUBLE_EQ(platform::RatioOfDpi(0), 1.0);
}

// Neighbours share their device edge, and the way back gives every logical
// edge again.
TEST(Density, rectanglesThatMeetKeepMeetingAndMapBackExactly) {
    for (const double ratio : kRatios) {
        for (int edge = -5; edge < 1200; ++edge) {
            ASSERT_EQ(platform::ToLogical(platform::ToDevice(edge, ratio), ratio), edge)
                << edge << " at " << ratio;
        }
        const Rect left{0, 0, 350, 722};
        const Rect right{350, 0, 753, 722};
        const Rect a = platform::ToDevice(left, ratio);
        const Rect b = platform::ToDevice(right, ratio);
        EXPECT_EQ(a.Right(), b.left) << ratio;
        EXPECT_EQ(b.Right(), platform::ToDevice(1103, ratio)) << ratio;
        EXPECT_EQ(platform::ToLogical(b, ratio), right) << ratio;
    }
    EXPECT_EQ(platform::ToDevice(Rect{351, 81, 615, 640}, 1.25), (Rect{439, 101, 769, 800}));
}

// A press on any device pixel lands on the logical pixel that covers it.
TEST(Density, eachDevicePixelBelongsToTheLogicalPixelThatCoversIt) {
    for (const double ratio : kRatios) {
        for (int logical = -3; logical < 700; ++logical) {
            for (int device = platform::ToDevice(logical, ratio);
                 device < platform::ToDevice(logical + 1, ratio); ++device) {
                ASSERT_EQ(platform::LogicalPixelAt(device, ratio), logical)
                    << device << " at " << ratio;
            }
        }
    }
    // At 1.5 logical 1 has device pixel 2 alone, logical 2 has 3 and 4.
    EXPECT_EQ(platform::LogicalPixelAt(2, 1.5), 1);
    EXPECT_EQ(platform::LogicalPixelAt(3, 1.5), 2);
    EXPECT_EQ(platform::LogicalPixelAt(4, 1.5), 2);
    EXPECT_EQ(platform::LogicalPixelAt(5, 1.5), 3);
}

TEST(Density, picturesGrowByTheLargestWholeFactorThatFitsCentred) {
    const struct {
        platform::Size device;
        int factor;
        platform::Point offset;
    } cases[] = {
        {{28, 29}, 1, {0, 0}},   // 96 dpi: as it is
        {{35, 36}, 1, {3, 3}},   // 1.25
        {{42, 44}, 1, {7, 7}},   // 1.5
        {{49, 51}, 1, {10, 11}}, // 1.75
        {{56, 58}, 2, {0, 0}},   // 2
        {{57, 57}, 1, {14, 14}}, // too low for 2
        {{10, 10}, 1, {-9, -9}}, // smaller than the picture: never below 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::PictureFactor({28, 29}, c.device), c.factor)
            << c.device.width << "x" << c.device.height;
        EXPECT_EQ(platform::PictureOffset({28, 29}, c.device), c.offset)
            << c.device.width << "x" << c.device.height;
    }
    EXPECT_EQ(platform::PictureFactor({0, 0}, {10, 10}), 1);
}

} // namespace
