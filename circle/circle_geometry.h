#pragma once
// Where the persons of the circle stand in the drawing area, and which person
// a point means. Pixels with the origin at the top-left corner, x to the right
// and y downward, so angles grow clockwise; person index 0 is at the top.
// Floating values are x87 extended precision, evaluated in a fixed order, and
// become integers by truncation toward zero.

#include <cstdint>

struct CirclePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const CirclePoint&, const CirclePoint&) = default;
};

struct CircleGeometry {
    long double AngleStep = 0; // between neighbouring persons, radians
    long double Radius = 0;    // of the circle of person points
    std::int32_t FaceWidth = 0;
    std::int32_t CenterX = 0;
    std::int32_t CenterY = 0;

    // Rewrites every value from the person count (>= 1), the area's size and
    // the face picture's width.
    void UpdateGeometry(std::int32_t n, std::int32_t width, std::int32_t height,
                        std::int32_t faceWidth);

    CirclePoint PersonPoint(std::int32_t i) const;
    // Top-left corner of person i's face picture.
    CirclePoint FaceTopLeft(std::int32_t i) const;
    // Top-left corner of person i's number, inside the circle of faces.
    CirclePoint NumberTopLeft(std::int32_t i) const;
    // The person whose direction from the centre is nearest to the point's.
    std::int32_t PersonAtPoint(std::int32_t x, std::int32_t y, std::int32_t n) const;
};
