#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QelDatabase;

// Turns files dropped on the gallery into pictures of a category.
namespace GalleryImport {

struct Outcome {
    int imported = 0;
    // The database's message when an insert failed; the files after it were not read.
    QString failure;
    // Pictures larger than the application reads, skipped (by file name).
    QStringList tooLarge;
};

// Stores each file that opens as a picture as a JPEG of quality 75 at its own size (turned as
// its orientation tag says), dated `today`, named after the file, in `category`. Files that are
// no pictures are skipped. Each picture is committed on its own; the first failed insert ends the
// import, the pictures before it staying.
Outcome importFiles(QelDatabase& database, const QList<QUrl>& files, const QString& category, const QDate& today);

} // namespace GalleryImport
