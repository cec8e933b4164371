// One application object for the whole test program (of the shell and of the
// connection tests), without a display unless TAVELLA_TEST_DISPLAY is set.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "app/shell/OrbinApp.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("TAVELLA_TEST_DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    COrbinApp app(argc, argv);
    return RUN_ALL_TESTS();
}
