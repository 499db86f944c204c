#include "CameraPicture.h"

#include <QRandomGenerator>

QImage cameraPicture(const QSize& size, int seed)
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator grain{quint32(seed)};
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int(grain.bounded(24));
            line[x] = qRgb((x / 16 + seed * 40 + noise) % 256, (y / 12 + noise) % 256, (x + y) / 28 % 256);
        }
    }
    return picture;
}
