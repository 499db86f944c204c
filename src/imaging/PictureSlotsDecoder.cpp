/*
 * Each picture becomes a job in the thread pool that carries the number of its request, and a
 * result is reported only while the shared counter still holds that number.
 */
#include "imaging/PictureSlotsDecoder.h"

#include "app/PictureDecoder.h"

#include <QMetaObject>

PictureSlotsDecoder::PictureSlotsDecoder(QObject* parent)
    : QObject(parent)
{
}

PictureSlotsDecoder::~PictureSlotsDecoder()
{
    cancel();
    // A running job still uses this object to post its result, so the object has to outlast it.
    m_pool.waitForDone();
}

void PictureSlotsDecoder::decode(const QList<Request>& pictures, QSize bound)
{
    cancel();
    const quint64 request = m_latest->load();
    for (const Request& picture : pictures) {
        m_pool.start([this, latest = m_latest, request, picture, bound] {
            if (latest->load() != request)
                return;
            const QImage display = PictureDecoder::jpegWithin(picture.jpeg, bound);
            // Delivered on the window's thread, and dropped there when the page asked for
            // other pictures meanwhile or is gone.
            QMetaObject::invokeMethod(
                this,
                [this, latest, request, picture, display] {
                    // A cancel may come after the decoding: request 3 is dropped once the counter
                    // reads 4.
                    if (latest->load() == request)
                        emit decoded(picture.slot, picture.jpeg, display);
                },
                Qt::QueuedConnection);
        });
    }
}

void PictureSlotsDecoder::cancel()
{
    m_latest->fetch_add(1);
    m_pool.clear();
}
