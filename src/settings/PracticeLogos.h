#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QelDatabase;

// The practice's pictures: the left and right header logos and the central picture, kept as
// their files' bytes in the practice row.
namespace PracticeLogos {

inline const QString Table = QStringLiteral("centro");
constexpr qint64 PracticeRowId = 1;

enum class StoreOutcome {
    Stored,
    Unreadable, // the file could not be read
    NotAPicture, // the bytes decode to no picture
    TooLarge, // a picture larger than the application reads
    WriteFailed, // the database refused the bytes
};

// Stores the file's bytes unchanged in `column` of the practice row. Only a readable picture
// file is stored; whatever the outcome, a logo is either replaced whole or kept as it was.
StoreOutcome store(QelDatabase& database, const QString& column, const QString& path);

// The picture that stored bytes hold; a null image for no bytes, bytes that are no picture or a
// picture too large to read.
QImage decode(const QByteArray& bytes);

} // namespace PracticeLogos
