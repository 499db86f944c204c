#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class QelDatabase;

// Turns files dropped on the gallery into pictures of a category.
namespace GalleryImport {

// What is kept of a picture file: a JPEG of quality 75 at its own size, turned as its
// orientation tag says; empty when it does not decode. Takes seconds for a camera picture: it
// runs away from the window's thread.
QByteArray keptPicture(const QString& path);

// Inserts the picture `jpeg`, dated `today`, named after its file, in `category`, committed on
// its own. False with the database's message in *failure.
bool store(QelDatabase& database, const QByteArray& jpeg, const QString& fileName, const QString& category,
           const QDate& today, QString* failure);

} // namespace GalleryImport
