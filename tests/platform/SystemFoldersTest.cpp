/*
 * Checks that the platform's folders resolve under the home made for the test, and that its
 * Documents and Desktop exist.
 */
#include "SolstraTest.h"

#include "platform/Folders.h"

#include <QDir>

namespace {

using SystemFoldersTest = SolstraTest;

TEST_F(SystemFoldersTest, ResolveInsideTheTestsHome)
{
    const QDir home(homePath());
    const platform::Folders& folders = platform::folders();

    EXPECT_EQ(folders.home(), homePath());
    EXPECT_EQ(folders.documents(), home.filePath(QStringLiteral("Documents")));
    EXPECT_EQ(folders.desktop(), home.filePath(QStringLiteral("Desktop")));
    // The slash keeps a sibling folder whose name merely begins like the home from matching.
    EXPECT_TRUE(folders.applicationData().startsWith(homePath() + QLatin1Char('/')))
        << folders.applicationData().toStdString();
    EXPECT_TRUE(QDir(folders.documents()).exists());
    EXPECT_TRUE(QDir(folders.desktop()).exists());
}

} // namespace
