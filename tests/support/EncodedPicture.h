#pragma once

#include <QByteArray>
#include <QSize>

// The file bytes of a plain picture of that size in `format` ("JPEG", "PNG"), as a database
// column or a dropped file holds them.
QByteArray encodedPicture(int width, int height, const char* format);

// A colour JPEG of 8000 × 7000 (56 megapixels), as a phone camera takes it: decoded whole it
// needs 224 MB, more than an image reader allows by default. Made once per test program.
const QByteArray& cameraJpeg();

// A JPEG of a few hundred bytes whose header declares `declared`: what a damaged or hostile
// file looks like to a reader before it decodes it.
QByteArray jpegDeclaring(QSize declared);
