// The main of every test executable: the application object exists before the first test, on
// the offscreen platform unless the caller chose another, so widget tests run without a display,
// and in an environment free of the settings of the shell that started it.

#include "BackgroundWork.h"
#include "TestEnvironment.h"
#include "app/App.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (BackgroundWork::listed(argc, argv))
        return 0;
    TestEnvironment::forgetUsersSettings();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
