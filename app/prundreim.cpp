// The program: the application object with its title, the one main window,
// and the loop until that window is closed. The exit code is always 0.

#include "platform/application.h"
#include "window/urundreim.h"

TFrundreim* Frundreim = nullptr;

int main(int argc, char** argv) {
    platform::Application application(argc, argv);
    application.SetTitle(QStringLiteral("Rundreim-Problem"));
    TFrundreim window;
    Frundreim = &window;
    window.ShowCentred();
    application.Run();
    return 0;
}
