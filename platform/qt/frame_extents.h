#pragma once
// The width of the frame that the window manager will put around a window
// that is not mapped yet.

#include <QMargins>
#include <optional>

class QWindow;

namespace platform::native {

// Asks the window manager for the frame of `window` (created, not yet
// mapped) and waits briefly for its answer. Nothing when there is no window
// manager, no answer, or the platform is not X11: on Wayland the compositor
// places windows itself.
std::optional<QMargins> FrameExtents(const QWindow& window);

} // namespace platform::native
