#include "platform/qt/frame_extents.h"

namespace platform::native {

// Without X11 there is no window manager to ask.
std::optional<QMargins> FrameExtents(const QWindow&) {
    return std::nullopt;
}

} // namespace platform::native
