#pragma once
// What the Qt backend does before the application object exists; the
// program reaches it through platform::Application::Start.

namespace platform::native {

// Whether Qt would look for a display that the environment does not name:
// the platform (QT_QPA_PLATFORM) is unset, xcb or wayland, and neither
// DISPLAY nor WAYLAND_DISPLAY is set. A platform that needs none (offscreen,
// say) is left to Qt.
bool DisplayMissing();

} // namespace platform::native
