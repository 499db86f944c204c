#include "settings/PracticeLogos.h"

#include "database/QelDatabase.h"
#include "platform/PictureReader.h"

#include <QFile>

namespace PracticeLogos {

StoreOutcome store(QelDatabase& database, const QString& column, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return StoreOutcome::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return StoreOutcome::Unreadable;
    // Checked before writing: a file that is no picture would leave the practice without its
    // logo on every printout.
    platform::PictureReader reader(bytes);
    if (reader.refusal() == platform::PictureReader::Refusal::TooLarge)
        return StoreOutcome::TooLarge;
    if (reader.whole().isNull())
        return StoreOutcome::NotAPicture;
    if (!database.WriteBlob(Table, column, PracticeRowId, bytes))
        return StoreOutcome::WriteFailed;
    return StoreOutcome::Stored;
}

QImage decode(const QByteArray& bytes)
{
    return platform::PictureReader(bytes).whole();
}

} // namespace PracticeLogos
