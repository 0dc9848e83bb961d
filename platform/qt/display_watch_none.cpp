#include "platform/qt/display_watch.h"

namespace platform::native {

// Without X11 Qt's own reports stand.
void WatchDisplay(const char*) {}

void DisplayReached() {}

void DisplayLeft() {}

} // namespace platform::native
