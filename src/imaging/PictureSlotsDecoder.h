#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Decodes the pictures of the report shown for its slots on threads of its own, so that walking
// the list of reports never waits for a picture. Only the latest request counts: a new one drops
// the pictures an older one has not yet started, and throws away those it was decoding.
class PictureSlotsDecoder : public QObject {
    Q_OBJECT
public:
    struct Request {
        int slot;
        QByteArray jpeg;
    };

    explicit PictureSlotsDecoder(QObject* parent = nullptr);
    // Waits for the decodes running; nothing is reported for them.
    ~PictureSlotsDecoder() override;

    // Decodes each picture reduced to fit `bound`, in its proportions; earlier requests are dropped.
    void decode(const QList<Request>& pictures, QSize bound);
    // Drops every request: nothing more is reported until the next decode().
    void cancel();

signals:
    // The picture of `jpeg` for `slot` of the latest request; null when the bytes are no JPEG.
    void decoded(int slot, const QByteArray& jpeg, const QImage& display);

private:
    QThreadPool m_pool;
    // Shared with the decodes running, which report only while it still counts their request.
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
};
