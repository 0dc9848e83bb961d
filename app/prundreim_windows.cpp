// The program on Windows: the application object with its title, the one
// main window, and the loop until that window is closed. The exit code is
// always 0. The main icon and the manifest come with the program's
// resources (prundreim.rc).

#include "platform/application.h"
#include "window/urundreim.h"

TFrundreim* Frundreim = nullptr;

// The program reads no command line.
int main() {
    platform::Application application("prundreim.exe");
    application.SetTitle(TFrundreim::Title());
    TFrundreim window;
    Frundreim = &window;
    window.ShowCentred();
    application.Run();
    return 0;
}
