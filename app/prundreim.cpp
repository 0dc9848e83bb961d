// The program: the application object with its title, the one main window,
// and the loop until that window is closed. The exit code is 0, or 1 when
// there is no display to show the window on.

#include "platform/application.h"
#include "platform/qt/desktop_bus.h"
#include "platform/qt/display_watch.h"
#include "window/urundreim.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

TFrundreim* Frundreim = nullptr;

namespace {

bool Unset(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
}

// Qt gives up with an abort when it finds no display; say what is missing
// instead. A platform that needs none (offscreen, say) is left to Qt.
bool DisplayMissing() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view name = platform ? platform : "";
    const bool needsDisplay =
        name.empty() || name.starts_with("xcb") || name.starts_with("wayland");
    return needsDisplay && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "prundreim";
    if (DisplayMissing()) {
        std::fprintf(stderr,
                     "%s: kein Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); "
                     "auf einem virtuellen Bildschirm starten mit: xvfb-run -a %s\n",
                     self, self);
        return EXIT_FAILURE;
    }
    platform::native::WatchDisplay(self);
    platform::native::UseAnnouncedBusesOnly();
    // The program reads no command line: the platform gets the program's
    // path alone, so none of its own options (-geometry, -style, ...) act.
    platform::Application application(self);
    application.SetTitle(TFrundreim::Title());
    TFrundreim window;
    Frundreim = &window;
    window.ShowCentred();
    application.Run();
    return 0;
}
