#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <benchmark/benchmark.h>

// A camera-like picture: a gradient with grain, so that its JPEG files have a real size.
QImage cameraPicture(const QSize& size, int seed);

// The file of a camera picture of 8000 × 6000 (about 14 MB) that the benchmarks choose or drop,
// written once in a folder of its own.
const QString& cameraFile();

// The bare decode of the camera file at `size`, the floor of a camera picture shown.
void decodeCameraFile(benchmark::State& state, const QSize& size);
