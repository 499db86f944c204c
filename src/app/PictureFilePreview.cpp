/*
 * Decodes one preview at a time on a pool thread and emits it from the object's own thread,
 * numbering the requests to recognise outdated results.
 */
#include "app/PictureFilePreview.h"

#include "platform/PictureReader.h"

PictureFilePreview::PictureFilePreview(QObject* parent)
    : QObject(parent)
{
    m_thread.setMaxThreadCount(1);
}

PictureFilePreview::~PictureFilePreview()
{
    m_thread.clear();
    m_thread.waitForDone();
}

void PictureFilePreview::read(const QString& path, QSize bound)
{
    const quint64 request = ++m_latest;
    m_thread.clear();
    m_thread.start([this, path, bound, request] {
        const QImage preview = platform::PictureReader(path, platform::PictureReader::Kind::JpegOnly).reducedWithin(bound);
        QMetaObject::invokeMethod(
            this,
            [this, path, preview, request] {
                // If request 5 is made while 4 is decoding, m_latest is 5 when 4 arrives, and 4 is
                // dropped.
                if (request == m_latest)
                    emit decoded(path, preview);
            },
            Qt::QueuedConnection);
    });
}
