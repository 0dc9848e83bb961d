#pragma once
// Dense screens: the layout stays in pixels of a 96-dpi screen (logical
// pixels), and a backend maps it onto the screen's device pixels at a ratio
// of 1 or more. Edges map by rounding, so that rectangles that meet keep
// meeting; pictures are pixel art and grow by whole factors only, centred in
// the device rectangle their logical one covers.

#include "platform/geometry.h"

namespace platform {

// The device edge of a logical edge: v × ratio rounded, halves upward.
int ToDevice(int logical, double ratio);
// The rectangle between the device edges of the logical one.
Rect ToDevice(const Rect& logical, double ratio);
// The logical edge whose device edge this is; for any other device edge, the
// nearest logical edge.
int ToLogical(int device, double ratio);
Rect ToLogical(const Rect& device, double ratio);
// The logical pixel whose device pixels include the device pixel at d.
int LogicalPixelAt(int device, double ratio);

// The ratio of a screen density in dots per inch.
inline double RatioOfDpi(int dpi) {
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// The largest whole factor by which a picture fits a device rectangle of the
// given size, at least 1.
int PictureFactor(Size picture, Size device);
// Where the enlarged picture's top-left corner lies within that rectangle:
// centred, rounded toward the top-left.
Point PictureOffset(Size picture, Size device);

} // namespace platform
