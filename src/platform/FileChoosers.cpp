#include "platform/FileChoosers.h"

#include <QFileInfo>
#include <QSettings>

namespace platform {

namespace {

QString settingKey(FileKind kind)
{
    switch (kind) {
    case FileKind::Pictures:
        return QStringLiteral("folders/pictures");
    case FileKind::Documents:
        return QStringLiteral("folders/documents");
    case FileKind::Backups:
        return QStringLiteral("folders/backups");
    case FileKind::Export:
        return QStringLiteral("folders/export");
    }
    return QString();
}

// Starts `choose` in the folder remembered for `kind` and remembers the folder of its answer.
template <typename Choose>
QString chooseRemembering(FileKind kind, Dialogs::FileChoice choice, Choose choose)
{
    const QString remembered = QSettings().value(settingKey(kind)).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        choice.folder = remembered;
    const QString path = choose(choice);
    if (!path.isEmpty()) {
        QSettings settings;
        settings.setValue(settingKey(kind), QFileInfo(path).absolutePath());
        settings.sync();
    }
    return path;
}

} // namespace

QString openFile(FileKind kind, Dialogs::FileChoice choice)
{
    return chooseRemembering(kind, std::move(choice), [](const Dialogs::FileChoice& c) { return dialogs().openFile(c); });
}

QString saveFile(FileKind kind, Dialogs::FileChoice choice)
{
    return chooseRemembering(kind, std::move(choice), [](const Dialogs::FileChoice& c) { return dialogs().saveFile(c); });
}

} // namespace platform
