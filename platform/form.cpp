/*
 * Centres a window's outer frame on a screen; a frame larger than the screen starts at its
 * top-left.
 */
#include "platform/form.h"

#include <algorithm>

namespace platform {

Point CentredPosition(const Rect& screen, Size outerSize) {
    const int left = (screen.width - outerSize.width) / 2;
    const int top = (screen.height - outerSize.height) / 2;
    return {screen.left + std::max(left, 0), screen.top + std::max(top, 0)};
}

} // namespace platform
