// One application object for the whole test program, as the real program has.

#include "backend_support.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::Application application("win32_backend_tests.exe");
    application.SetTitle(kTitle);
    return RUN_ALL_TESTS();
}
