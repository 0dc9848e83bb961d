// Runs the GUI tests inside one application object, on Qt's offscreen
// platform unless another one is asked for.

#include "platform/qt/application.h"
#include "window/urundreim.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    platform::native::Application application(argc, argv);
    application.SetTitle(TFrundreim::Title());
    return RUN_ALL_TESTS();
}
