/*
 * Maps edges between logical and device pixels by rounding, and places pictures enlarged by whole
 * factors. Rectangles go through the edge functions, LogicalPixelAt corrects a rounded guess, and
 * PictureOffset builds on PictureFactor.
 */
#include "platform/density.h"

#include <algorithm>
#include <cmath>

namespace platform {

int ToDevice(int logical, double ratio) {
    return static_cast<int>(std::floor(logical * ratio + 0.5));
}

Rect ToDevice(const Rect& logical, double ratio) {
    const int left = ToDevice(logical.left, ratio);
    const int top = ToDevice(logical.top, ratio);
    // The width is the difference of two rounded edges, so neighbours share an edge. At ratio 1.5,
    // logical pixel 1 covers device 2 to 3 and pixel 2 covers 3 to 5.
    return {left, top, ToDevice(logical.Right(), ratio) - left,
            ToDevice(logical.Bottom(), ratio) - top};
}

// With a ratio of 1 or more, a device edge lies less than half a logical
// pixel from the logical edge it came from.
int ToLogical(int device, double ratio) {
    return static_cast<int>(std::floor(device / ratio + 0.5));
}

Rect ToLogical(const Rect& device, double ratio) {
    const int left = ToLogical(device.left, ratio);
    const int top = ToLogical(device.top, ratio);
    return {left, top, ToLogical(device.Right(), ratio) - left,
            ToLogical(device.Bottom(), ratio) - top};
}

int LogicalPixelAt(int device, double ratio) {
    int logical = ToLogical(device, ratio);
    // Rounding may land on the next pixel: at 1.5, device 4 gives 3, whose edge is 5, so it steps
    // back to 2.
    while (ToDevice(logical, ratio) > device) {
        --logical;
    }
    while (ToDevice(logical + 1, ratio) <= device) {
        ++logical;
    }
    return logical;
}

int PictureFactor(Size picture, Size device) {
    // Guards the divisions below against an empty picture.
    if (picture.width <= 0 || picture.height <= 0) {
        return 1;
    }
    return std::max(1, std::min(device.width / picture.width, device.height / picture.height));
}

Point PictureOffset(Size picture, Size device) {
    const int factor = PictureFactor(picture, device);
    return {(device.width - picture.width * factor) / 2,
            (device.height - picture.height * factor) / 2};
}

} // namespace platform
