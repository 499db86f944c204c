#include "SolstraTest.h"

#include "platform/FileChoosers.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

using platform::FileKind;

class RememberedFoldersTest : public SolstraTest {
protected:
    QString folder(const QString& name)
    {
        const QString path = QDir(homePath()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    // The folder each dialog started in, in order.
    QStringList startFolders() const
    {
        QStringList folders;
        for (const auto& choice : scriptedDialogs().fileChoices())
            folders.append(choice.folder);
        return folders;
    }
    platform::Dialogs::FileChoice startingIn(const QString& folder) { return {QStringLiteral("Abrir"), folder, {}, {}}; }
};

TEST_F(RememberedFoldersTest, EachKindStartsWhereItsLastDialogEndedAlsoAfterARestart)
{
    const QString documents = folder(QStringLiteral("Documents"));
    const QString pictures = folder(QStringLiteral("Pictures"));
    const QString photos = folder(QStringLiteral("Fotos/2026"));
    const QString backups = folder(QStringLiteral("Copias"));

    scriptedDialogs().expectOpenFile(photos + QStringLiteral("/eco.jpg"));
    platform::openFile(FileKind::Pictures, startingIn(documents));
    scriptedDialogs().expectSaveFile(backups + QStringLiteral("/Solstra2.sqlite"));
    platform::saveFile(FileKind::Backups, startingIn(documents));
    // A cancelled dialog leaves the folder remembered as it was.
    scriptedDialogs().expectOpenFile(QString());
    platform::openFile(FileKind::Pictures, startingIn(documents));
    scriptedDialogs().expectOpenFile(documents + QStringLiteral("/informe.pdf"));
    platform::openFile(FileKind::Documents, startingIn(backups));
    scriptedDialogs().expectSaveFile(QString());
    platform::saveFile(FileKind::Backups, startingIn(documents));
    scriptedDialogs().expectSaveFile(QString());
    platform::saveFile(FileKind::Export, startingIn(documents));
    // The first of each kind starts in the user's Pictures or Documents folder, wherever its caller would.
    EXPECT_EQ(startFolders(), (QStringList{pictures, documents, photos, documents, backups, documents}));

    // The folders are kept in the application's settings file, where the next start finds them.
    QSettings stored(QDir(homePath()).filePath(QStringLiteral(".config/%1/%2.conf")
                                                   .arg(QCoreApplication::organizationName(),
                                                        QCoreApplication::applicationName())),
                     QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("folders/pictures")).toString(), photos);
    EXPECT_EQ(stored.value(QStringLiteral("folders/backups")).toString(), backups);
    EXPECT_EQ(stored.value(QStringLiteral("folders/documents")).toString(), documents);

    // A remembered folder that is gone: the dialog starts in the kind's first folder, or the
    // home folder when that one is missing too.
    ASSERT_TRUE(QDir(photos).removeRecursively());
    scriptedDialogs().expectOpenFile(QString());
    platform::openFile(FileKind::Pictures, startingIn(documents));
    EXPECT_EQ(startFolders().last(), pictures);
    ASSERT_TRUE(QDir(pictures).removeRecursively());
    scriptedDialogs().expectOpenFile(QString());
    platform::openFile(FileKind::Pictures, startingIn(documents));
    EXPECT_EQ(startFolders().last(), homePath());
}

} // namespace
