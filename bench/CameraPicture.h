#pragma once

#include <QImage>
#include <QSize>

// A camera-like picture: a gradient with grain, so that its JPEG files have a real size.
QImage cameraPicture(const QSize& size, int seed);
