// The Qt backend's start-up: the display check, the display watch and the
// desktop buses, all before the application object, which Qt would abort in
// without a display and which reads the buses as it is made.

#include "platform/qt/start_up.h"

#include "platform/application.h"
#include "platform/qt/desktop_bus.h"
#include "platform/qt/display_watch.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace native {
namespace {

bool Unset(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
}

} // namespace

bool DisplayMissing() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view name = platform ? platform : "";
    const bool needsDisplay =
        name.empty() || name.starts_with("xcb") || name.starts_with("wayland");
    return needsDisplay && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY");
}

} // namespace native

// Qt gives up with an abort when it finds no display; say what is missing
// instead.
bool Application::Start(const char* programPath) {
    if (native::DisplayMissing()) {
        std::fprintf(stderr,
                     "%s: kein Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); "
                     "auf einem virtuellen Bildschirm starten mit: xvfb-run -a %s\n",
                     programPath, programPath);
        return false;
    }
    native::WatchDisplay(programPath);
    native::UseAnnouncedBusesOnly();
    return true;
}

} // namespace platform
