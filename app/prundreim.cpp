// The program: the platform's start-up, the application object with its
// title, the one main window, and the loop until that window is closed. The
// exit code is 0, or 1 when there is no display to show the window on. On
// Windows the main icon and the manifest come with the program's resources
// (prundreim.rc).

#include "platform/application.h"
#include "window/urundreim.h"

#include <cstdlib>

TFrundreim* Frundreim = nullptr;

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "prundreim";
    if (!platform::Application::Start(self)) {
        return EXIT_FAILURE;
    }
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
