/*
 * Builds a noisy gradient in memory, encodes it once as a JPEG on disk, and times the reading and
 * decoding of that file. The first call of cameraFile() pays for the encoding; decodeCameraFile()
 * makes that call before its loop, so no iteration includes it.
 */
#include "CameraPicture.h"

#include "app/PictureDecoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

QImage cameraPicture(const QSize& size, int seed)
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator grain{quint32(seed)};
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int(grain.bounded(24));
            // With seed 7, x = 160 and noise 5, red is 10 + 280 + 5 = 295, which wraps to 39.
            line[x] = qRgb((x / 16 + seed * 40 + noise) % 256, (y / 12 + noise) % 256, (x + y) / 28 % 256);
        }
    }
    return picture;
}

const QString& cameraFile()
{
    // Declared before the path, whose initializer writes into this folder.
    static const QTemporaryDir folder;
    static const QString path = [] {
        const QString file = QDir(folder.path()).filePath(QStringLiteral("camara.jpg"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(PictureDecoder::encodeJpeg(cameraPicture(QSize(8000, 6000), 7), 80));
        return file;
    }();
    return path;
}

void decodeCameraFile(benchmark::State& state, const QSize& size)
{
    const QString file = cameraFile();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(PictureDecoder::jpegWithin(in.readAll(), size));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
