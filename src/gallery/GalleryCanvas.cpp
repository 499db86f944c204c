#include "gallery/GalleryCanvas.h"

#include "platform/PictureReader.h"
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

bool GalleryCanvas::showPicture(const QString& key, const QByteArray& bytes)
{
    const QImage picture = platform::PictureReader(bytes).within(size());
    if (picture.isNull()) {
        clear();
        return false;
    }
    m_shown = picture;
    keep(key, picture);
    update();
    return true;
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
