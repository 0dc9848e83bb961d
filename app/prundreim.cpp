// The program: the application object with its title, the one main window,
// and the loop until that window is closed. The exit code is always 0.

#include "platform/qt/application.h"
#include "window/urundreim.h"

#include <cstdio>
#include <cstdlib>

TFrundreim* Frundreim = nullptr;

namespace {

// Qt gives up with an abort when it finds no display; say what is missing
// instead. A platform that needs none (offscreen, say) is left to Qt.
bool DisplayMissing() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsDisplay =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    char* self = argc > 0 ? argv[0] : const_cast<char*>("prundreim");
    if (DisplayMissing()) {
        std::fprintf(stderr,
                     "%s: kein Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); "
                     "auf einem virtuellen Bildschirm starten mit: xvfb-run -a %s\n",
                     self, self);
        return EXIT_FAILURE;
    }
    // The program reads no command line: Qt gets the program name alone, so
    // none of its own options (-geometry, -style, ...) act.
    int qtArgc = 1;
    char* qtArgv[] = {self, nullptr};
    platform::native::Application application(qtArgc, qtArgv);
    application.SetTitle(TFrundreim::Title());
    TFrundreim window;
    Frundreim = &window;
    window.ShowCentred();
    application.Run();
    return 0;
}
