#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

// The file bytes of a plain picture of that size in `format` ("JPEG", "PNG"), as a database
// column or a dropped file holds them.
QByteArray encodedPicture(int width, int height, const char* format);

// A colour JPEG of 8000 × 7000 (56 megapixels), as a phone camera takes it: decoded whole it
// needs 224 MB, more than an image reader allows by default. Made once per test program.
const QByteArray& cameraJpeg();

// A JPEG with a camera's grain, whose decoding costs what a photograph's does (a plain colour
// decodes in no time at any size). Made once per size and test program.
const QByteArray& grainyCameraJpeg(QSize size = QSize(4000, 3000));

// A JPEG of a few hundred bytes whose header declares `declared`: what a damaged or hostile
// file looks like to a reader before it decodes it.
QByteArray jpegDeclaring(QSize declared);

// A PNG of 40 × 30 with 16 bits a channel, as scanners and image editors write them.
QByteArray sixteenBitPng();

// A PNG of a few bytes whose header declares `declared`.
QByteArray pngDeclaring(QSize declared);

// A picture that shows which way is up: red in its top-left quarter, blue elsewhere.
QImage orientationScene(QSize size);
// The scene as a camera stores it: the pixels as the sensor read them, with the orientation tag
// that says how to turn them upright (the EXIF orientations 1 to 8).
QByteArray cameraJpegTagged(QSize upright, QImageIOHandler::Transformations tag);
// A JPEG's pixels as they are stored, whatever its orientation tag says.
QImage pixelsAsStored(const QByteArray& jpeg);
// Whether `picture` shows orientationScene upright, at `size`.
bool showsSceneUpright(const QImage& picture, QSize size);
