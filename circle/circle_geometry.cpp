/*
 * Places n persons evenly on a circle and maps a point back to the nearest person. UpdateGeometry
 * has to run first, since the other methods read the centre, radius and angle step it stores.
 */
#include "circle/circle_geometry.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kHalfPi = kPi / 2;
constexpr long double kTwoPi = kPi * 2;
constexpr long double kRadiusShare = 0.9L;
constexpr long double kNumberInset = 30; // numbers stand this far inside the faces
constexpr std::int32_t kNumberShift = 6; // and are moved this far left and up

// Callers truncate the offset before adding the centre, so points round towards the centre on
// every side: -3.7 becomes -3, 3.7 becomes 3.
std::int32_t Trunc(long double v) {
    return static_cast<std::int32_t>(v);
}

} // namespace

void CircleGeometry::UpdateGeometry(std::int32_t n, std::int32_t width, std::int32_t height,
                                    std::int32_t faceWidth) {
    // Checked before any field is written, so a rejected count leaves the previous geometry
    // intact.
    if (n < 1) {
        throw std::invalid_argument("UpdateGeometry: needs at least one person");
    }
    AngleStep = kTwoPi / n;
    CenterX = width / 2;
    CenterY = height / 2;
    Radius = CenterX * kRadiusShare;
    // The shorter side decides the radius: a 400 by 300 area gives 180 and 135, so 135 is kept.
    const long double vertical = CenterY * kRadiusShare;
    if (vertical < Radius) {
        Radius = vertical;
    }
    FaceWidth = faceWidth;
}

CirclePoint CircleGeometry::PersonPoint(std::int32_t i) const {
    const long double theta = i * AngleStep - kHalfPi;
    return {Trunc(std::cos(theta) * Radius) + CenterX, Trunc(std::sin(theta) * Radius) + CenterY};
}

CirclePoint CircleGeometry::FaceTopLeft(std::int32_t i) const {
    const CirclePoint p = PersonPoint(i);
    const std::int32_t half = FaceWidth / 2;
    return {p.x - half, p.y - half};
}

CirclePoint CircleGeometry::NumberTopLeft(std::int32_t i) const {
    const long double theta = i * AngleStep - kHalfPi;
    const long double r = Radius - kNumberInset;
    return {Trunc(std::cos(theta) * r) + CenterX - kNumberShift,
            Trunc(std::sin(theta) * r) + CenterY - kNumberShift};
}

std::int32_t CircleGeometry::PersonAtPoint(std::int32_t x, std::int32_t y, std::int32_t n) const {
    if (x == CenterX) {
        x = CenterX + 1; // the vertical line through the centre counts to its right
    }
    const long double psi =
        std::atan2(static_cast<long double>(CenterX - x), static_cast<long double>(y - CenterY));
    // The extra half step turns truncation into rounding to the nearest person. With n = 4, a
    // point straight to the right has psi = -pi/2, so b becomes 3pi/4 after the wrap and k =
    // Trunc(1.5) = 1.
    long double b = kPi / n + (psi - kPi);
    if (b < 0) {
        b = b + kTwoPi;
    }
    const std::int32_t k = Trunc(n * (b / kTwoPi));
    return k == n ? 0 : k; // a hair below a full turn is person number 1's direction
}
