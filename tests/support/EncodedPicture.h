#pragma once

#include <QByteArray>

// The file bytes of a plain picture of that size in `format` ("JPEG", "PNG"), as a database
// column or a dropped file holds them.
QByteArray encodedPicture(int width, int height, const char* format);
