#pragma once
// The width of the frame that the window manager will put around a window
// that is not mapped yet, and the window's size and place in the window
// system's own pixels, which differ from Qt's on dense screens.

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <optional>

class QWindow;

namespace platform::native {

// Asks the window manager for the frame of `window` (created, not yet
// mapped) and waits briefly for its answer. Nothing when there is no window
// manager, no answer, or the platform is not X11: on Wayland the compositor
// places windows itself.
// In the window system's pixels.
std::optional<QMargins> FrameExtents(const QWindow& window);

// The size of `window` (created) in the window system's pixels; nothing
// where the platform is not X11.
std::optional<QSize> NativeSize(const QWindow& window);

// Tells the window manager, in the Motif hints that many honour, that
// `window` (created, not yet mapped) can be moved and closed and nothing
// else, with a border, a title and a window menu: no minimise or maximise
// button, no resize handles. Qt's own hints allow resizing. Only on X11.
void SetFixedBorderHints(const QWindow& window);

// Moves `window` (created, not yet mapped) so that its client area starts at
// `topLeft` in the window system's pixels, a place that Qt's scaled
// coordinates may not reach. Only on X11.
void MoveNative(const QWindow& window, QPoint topLeft);

} // namespace platform::native
