/*
 * Checks that the application's temporary folder is open to its user alone, and that whatever else
 * stands in its place is refused. Each test asks the code under test for the path, and most then
 * remove the folder and plant something there: a folder with wider rights, a link, a file or
 * another user's folder. They then ask again and compare the returned path, the error text and the
 * permission bits on disk.
 */
#include "SolstraTest.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat so that a link is examined itself, not its target. The mask drops the file type and
// keeps the permission bits with setuid, setgid and sticky. A path that cannot be read gives 0,
// which none of the tests expects.
mode_t permissions(const QString& path)
{
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

// Sets the process's umask for the lifetime of the object.
class ScopedUmask {
public:
    // umask() returns the mask it replaces, which is all the destructor needs to restore it.
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }

private:
    mode_t previous_;
};

class PrivateTemporaryFolderTest : public SolstraTest {
protected:
    // Where the folder belongs: created once by the code under test, then removed, so that
    // each test can plant what it needs there.
    QString plantingPath()
    {
        const QString path = platform::folders().privateTemporary();
        EXPECT_FALSE(path.isEmpty());
        // rmdir succeeds only on an empty folder, so this also shows that a new one starts empty.
        EXPECT_TRUE(QDir().rmdir(path));
        return path;
    }
};

TEST_F(PrivateTemporaryFolderTest, IsCreatedForTheUserAloneUnderTheTemporaryLocation)
{
    // Under the usual umask a folder made without care would be 0755.
    const ScopedUmask usualUmask(022);

    QString error;
    const QString path = platform::folders().privateTemporary(&error);

    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir::tempPath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("sanvora-")));
    EXPECT_EQ(permissions(path), mode_t(0700));
    EXPECT_EQ(platform::folders().privateTemporary(), path) << "an existing folder is taken again";
}

TEST_F(PrivateTemporaryFolderTest, OurFolderWithWiderRightsIsNarrowedAndKept)
{
    const QString path = plantingPath();
    ASSERT_TRUE(QDir().mkdir(path));
    // Set explicitly, because the rights mkdir gives depend on the umask of whoever runs the
    // tests.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0755), 0);
    // The file shows that the folder itself was kept, not deleted and made again.
    QFile earlierPrintout(QDir(path).filePath(QStringLiteral("receta.pdf")));
    ASSERT_TRUE(earlierPrintout.open(QIODevice::WriteOnly));
    earlierPrintout.close();

    EXPECT_EQ(platform::folders().privateTemporary(), path);
    EXPECT_EQ(permissions(path), mode_t(0700));
    EXPECT_TRUE(earlierPrintout.exists());
}

TEST_F(PrivateTemporaryFolderTest, LinkOrFileInItsPlaceIsRefusedAndLeftAlone)
{
    const QString path = plantingPath();
    const QString elsewhere = QDir(homePath()).filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    // If the code followed the link and narrowed its target, these rights would become 0700 and
    // the last check would notice.
    ASSERT_EQ(chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);

    const struct {
        const char* planted;
        std::function<bool()> plant;
    } cases[] = {
        {"a link to a folder of ours", [&] { return QFile::link(elsewhere, path); }},
        {"a file", [&] {
             QFile file(path);
             return file.open(QIODevice::WriteOnly);
         }},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.planted);
        ASSERT_TRUE(planted.plant());

        QString error;
        EXPECT_EQ(platform::folders().privateTemporary(&error), QString());
        EXPECT_TRUE(error.contains(path)) << error.toStdString();

        // Clears the place for the next case. It removes a link itself, not the folder it points
        // to, and it fails if the refused item is already gone.
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_EQ(permissions(elsewhere), mode_t(0755)) << "the link's target was changed";
}

TEST_F(PrivateTemporaryFolderTest, AnotherUsersFolderIsRefusedAndLeftAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    constexpr uid_t nobody = 65534;
    const QString path = plantingPath();
    ASSERT_TRUE(QDir().mkdir(path));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0755), 0);
    // Root can change the rights of any folder, so finding 0755 afterwards shows that this one was
    // refused, not narrowed.
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), nobody, nobody), 0);

    QString error;
    EXPECT_EQ(platform::folders().privateTemporary(&error), QString());
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(permissions(path), mode_t(0755));
}

} // namespace
