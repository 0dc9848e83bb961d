/*
 * Checks where the persons of a circle stand and which of them a point belongs to. UpdateGeometry
 * has to run before a place is asked for, so a helper lays out a 615 x 640 area with faces 28
 * wide, and the results are compared with fixed pixels. Placing and finding are also held against
 * each other: the point of a person has to lead back to the same index.
 */
#include "circle/circle_geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>

namespace {

struct Corners {
    // Counted from 1, as on the circle; the geometry counts from 0, hence the person - 1 below.
    std::int32_t person;
    CirclePoint face;
    CirclePoint number;
};

CircleGeometry OnTheWindowsArea(std::int32_t n) {
    CircleGeometry geometry;
    geometry.UpdateGeometry(n, 615, 640, 28);
    return geometry;
}

TEST(CircleGeometry, valuesOfTheStartingState) {
    const CircleGeometry g = OnTheWindowsArea(41);
    EXPECT_EQ(g.CenterX, 307);
    EXPECT_EQ(g.CenterY, 320);
    // Nine tenths of the smaller half: 615 / 2 gives 307 and 640 / 2 gives 320, so the width
    // decides. The comparison is exact.
    EXPECT_EQ(g.Radius, 307 * 0.9L);
    EXPECT_NEAR(static_cast<double>(g.Radius), 276.3, 1e-12);
    EXPECT_EQ(g.FaceWidth, 28);
    EXPECT_NEAR(static_cast<double>(g.AngleStep), 0.1532484, 1e-7);
    EXPECT_EQ(OnTheWindowsArea(1).AngleStep, 2 * std::numbers::pi_v<long double>);
}

// Persons follow clockwise from the top. For person 1 the face's y is 320 - 276.3 - 14 = 29.7,
// rounded to 30; the number stands 30 nearer the centre, at 320 - 246.3 - 6 = 67.7, rounded to 68.
TEST(CircleGeometry, faceAndNumberCorners) {
    const struct {
        std::int32_t n;
        std::vector<Corners> corners;
    } cases[] = {
        {41,
         {{1, {293, 30}, {301, 68}},
          {2, {335, 33}, {338, 71}},
          {11, {569, 296}, {547, 305}},
          {21, {314, 581}, {319, 559}},
          {31, {19, 337}, {57, 342}},
          {41, {251, 33}, {264, 71}}}},
        {4,
         {{1, {293, 30}, {301, 68}},
          {2, {569, 306}, {547, 314}},
          {3, {293, 582}, {301, 560}},
          {4, {17, 306}, {55, 314}}}},
        {1, {{1, {293, 30}, {301, 68}}}},
    };
    for (const auto& c : cases) {
        const CircleGeometry g = OnTheWindowsArea(c.n);
        for (const auto& corner : c.corners) {
            SCOPED_TRACE(testing::Message() << "n=" << c.n << " person " << corner.person);
            const CirclePoint face = g.FaceTopLeft(corner.person - 1);
            const CirclePoint number = g.NumberTopLeft(corner.person - 1);
            EXPECT_EQ(face.x, corner.face.x);
            EXPECT_EQ(face.y, corner.face.y);
            EXPECT_EQ(number.x, corner.number.x);
            EXPECT_EQ(number.y, corner.number.y);
        }
    }
}

// The nearest direction decides. A step is about 8.78 degrees: (280, 100) lies 7 degrees left of
// the top, more than half a step, so it belongs to 40, while (306, 100) still belongs to 0.
TEST(CircleGeometry, personAtPoint) {
    const CircleGeometry g = OnTheWindowsArea(41);
    const struct {
        std::int32_t x, y, person;
    } cases[] = {
        {306, 100, 0},  {307, 100, 0},  {280, 100, 40}, {307, 320, 10}, {308, 320, 10},
        {307, 600, 20}, {308, 600, 20}, {10, 320, 31},  {0, 0, 36},     {614, 0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g.PersonAtPoint(c.x, c.y, 41), c.person) << c.x << "," << c.y;
    }
    // The centre counts as due right, a quarter turn: one step of four here, 10.25 steps of 41
    // above.
    EXPECT_EQ(OnTheWindowsArea(4).PersonAtPoint(307, 320, 4), 1);
    EXPECT_EQ(OnTheWindowsArea(1).PersonAtPoint(307, 320, 1), 0);
}

// Every point of the area means a person; a press on a face means that face.
TEST(CircleGeometry, everyPointYieldsAPersonAndFacesMapToThemselves) {
    for (const std::int32_t n : {1, 2, 3, 7, 41, 45, 50}) {
        const CircleGeometry g = OnTheWindowsArea(n);
        for (std::int32_t y = 0; y < 640; y += 3) {
            for (std::int32_t x = 0; x < 615; ++x) {
                const std::int32_t person = g.PersonAtPoint(x, y, n);
                ASSERT_GE(person, 0) << n << " " << x << "," << y;
                ASSERT_LT(person, n) << n << " " << x << "," << y;
            }
        }
        for (std::int32_t i = 0; i < n; ++i) {
            const CirclePoint p = g.PersonPoint(i);
            EXPECT_EQ(g.PersonAtPoint(p.x, p.y, n), i) << "n=" << n;
        }
    }
}

TEST(CircleGeometry, smallAreaPutsNumbersAcrossTheCentre) {
    CircleGeometry g;
    g.UpdateGeometry(4, 40, 40, 28);
    EXPECT_EQ(g.Radius, 20 * 0.9L);
    // The number radius 18 - 30 is negative: person 1's number stands below the centre.
    EXPECT_GT(g.NumberTopLeft(0).y + 6, g.CenterY);
    // The 6 and 14 lead from the corners to the middles: 20 + 12 = 32 for the number, 20 - 18 = 2
    // for the face.
    EXPECT_LT(g.FaceTopLeft(0).y + 14, g.CenterY);
}

TEST(CircleGeometry, needsAPerson) {
    CircleGeometry g;
    EXPECT_THROW(g.UpdateGeometry(0, 615, 640, 28), std::invalid_argument);
    EXPECT_THROW(g.UpdateGeometry(-3, 615, 640, 28), std::invalid_argument);
}

} // namespace
