#include "platform/qt/desktop_bus.h"

namespace platform::native {

// Without X11 there is neither an autolaunched bus nor a root window.
void UseAnnouncedBusesOnly() {}

} // namespace platform::native
