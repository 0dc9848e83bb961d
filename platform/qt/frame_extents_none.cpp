#include "platform/qt/frame_extents.h"

namespace platform::native {

// Without X11 there is no window manager to ask, and Qt's coordinates are
// all there is.
std::optional<QMargins> FrameExtents(const QWindow&) {
    return std::nullopt;
}

std::optional<QSize> NativeSize(const QWindow&) {
    return std::nullopt;
}

void MoveNative(const QWindow&, QPoint) {}

void SetFixedBorderHints(const QWindow&) {}

} // namespace platform::native
