#include "platform/FileChoosers.h"

#include "platform/Folders.h"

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

// Where a chooser of `kind` starts before one of its kind was ever answered.
QString firstFolder(FileKind kind)
{
    const QString folder = kind == FileKind::Pictures ? folders().pictures() : folders().documents();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : folders().home();
}

// Starts `choose` in the folder remembered for `kind` and remembers the folder of its answer.
template <typename Choose>
QString chooseRemembering(FileKind kind, Dialogs::FileChoice choice, Choose choose)
{
    const QString remembered = QSettings().value(settingKey(kind)).toString();
    choice.folder = !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : firstFolder(kind);
    const QString path = choose(choice);
    if (!path.isEmpty()) {
        QSettings settings;
        settings.setValue(settingKey(kind), QFileInfo(path).absolutePath());
        settings.sync();
    }
    return path;
}

// The name `path` is written under: `path` itself when `suffixes` is empty or holds its suffix
// (in any case), else `path` with the first of them added.
QString withSuffixOfKind(const QString& path, const QStringList& suffixes)
{
    if (suffixes.isEmpty() || suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return path;
    return path + QLatin1Char('.') + suffixes.first();
}

// A file the chooser did not ask about is replaced only when the user says so; Return keeps it.
bool replacingAllowed(const QString& path)
{
    Dialogs::Confirmation question;
    question.message = QStringLiteral("Ya existe un archivo llamado «%1».").arg(QFileInfo(path).fileName());
    question.explanation = QStringLiteral("¿Deseas reemplazarlo? Su contenido se perderá.");
    question.actionCaption = QStringLiteral("Reemplazar");
    question.cancelCaption = QStringLiteral("Cancelar");
    question.defaultAnswer = Dialogs::Answer::Cancel;
    return dialogs().confirm(question) == Dialogs::Answer::Action;
}

} // namespace

QString openFile(FileKind kind, Dialogs::FileChoice choice)
{
    return chooseRemembering(kind, std::move(choice), [](const Dialogs::FileChoice& c) { return dialogs().openFile(c); });
}

QString saveFile(FileKind kind, Dialogs::FileChoice choice, const QStringList& suffixes)
{
    const QString chosen =
        chooseRemembering(kind, std::move(choice), [](const Dialogs::FileChoice& c) { return dialogs().saveFile(c); });
    if (chosen.isEmpty())
        return chosen;
    const QString written = withSuffixOfKind(chosen, suffixes);
    if (written != chosen && QFileInfo::exists(written) && !replacingAllowed(written))
        return QString();
    return written;
}

} // namespace platform
