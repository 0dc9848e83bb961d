#include "platform/qt/display_watch.h"

namespace platform::native {

// Without X11 Qt's own reports stand.
void WatchDisplay(const char*) {}

void DisplayReached() {}

} // namespace platform::native
