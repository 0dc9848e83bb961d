// Runs the GUI tests inside one application object, on Qt's offscreen
// platform unless another one is asked for.

#include "platform/application.h"
#include "window/urundreim.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    platform::Application application(argv[0]);
    application.SetTitle(TFrundreim::Title());
    return RUN_ALL_TESTS();
}
