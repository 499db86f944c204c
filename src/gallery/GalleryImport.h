#pragma once

#include "database/BackgroundWriter.h"
#include "database/BlobTarget.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// Turns files dropped on the gallery into pictures of a category.
namespace GalleryImport {

// What is kept of a picture file: a JPEG of quality 75 at its own size, turned as its
// orientation tag says; empty when it does not decode. Takes seconds for a camera picture: it
// runs away from the window's thread.
QByteArray keptPicture(const QString& path);

// Where a new gallery picture goes: a row of its own, made when it is stored.
BlobTarget newRow();
// What is stored with it: dated `today`, named after its file, in `category`.
BackgroundWriter::Alongside alongside(const QString& fileName, const QString& category, const QDate& today);

} // namespace GalleryImport
