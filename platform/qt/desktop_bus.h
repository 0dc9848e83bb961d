#pragma once
// The buses the program talks to for screen readers: only those the desktop
// announces, never one started for it that would outlive it.

namespace platform::native {

// Before the application object. Without an announced session bus (neither
// DBUS_SESSION_BUS_ADDRESS nor the user bus in XDG_RUNTIME_DIR), the D-Bus
// library would have dbus-launch start a daemon that stays after the
// program; that is turned off, and an accessibility bus announced on the X
// root window (AT_SPI_BUS) is handed to Qt directly, since Qt looks for it
// only through a session bus.
void UseAnnouncedBusesOnly();

} // namespace platform::native
