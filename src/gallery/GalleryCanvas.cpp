#include "gallery/GalleryCanvas.h"

#include "widgets/PictureFit.h"

#include <QPainter>

namespace {
constexpr qsizetype KeptBytes = 96 * 1024 * 1024;
}

GalleryCanvas::GalleryCanvas(const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_kept(KeptBytes)
{
    setObjectName(objectName);
}

QString GalleryCanvas::cacheKey(const QString& key) const
{
    return QStringLiteral("%1@%2x%3").arg(key).arg(width()).arg(height());
}

bool GalleryCanvas::showKept(const QString& key)
{
    const QImage* kept = m_kept.object(cacheKey(key));
    if (!kept)
        return false;
    m_shown = *kept;
    update();
    return true;
}

void GalleryCanvas::showRead(const QString& key, const QImage& picture, QSize bound)
{
    if (!picture.isNull() && bound == size())
        keep(key, picture);
    showTaken(picture);
}

void GalleryCanvas::keep(const QString& key, const QImage& picture)
{
    m_kept.insert(cacheKey(key), new QImage(picture), picture.sizeInBytes());
}

void GalleryCanvas::showTaken(const QImage& picture)
{
    m_shown = picture;
    update();
}

void GalleryCanvas::clear()
{
    m_shown = QImage();
    update();
}

void GalleryCanvas::forget(const QString& key)
{
    const QString prefix = key + QLatin1Char('@');
    for (const QString& kept : m_kept.keys()) {
        if (kept.startsWith(prefix))
            m_kept.remove(kept);
    }
}

void GalleryCanvas::paintEvent(QPaintEvent*)
{
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    PictureFit::draw(painter, rect(), m_shown);
}
