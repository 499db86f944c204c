#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>

// Decodes the copy of a JPEG file shown as its preview, on a thread of its own: even reduced, a
// camera picture takes a tenth of a second. Only the latest request counts, so that moving through
// a list of camera pictures never queues their decodes: an older one still waiting is dropped and
// one being decoded is not reported.
class PictureFilePreview : public QObject {
    Q_OBJECT
public:
    explicit PictureFilePreview(QObject* parent = nullptr);
    // Waits for the decode running; what it gives is not reported.
    ~PictureFilePreview() override;

    // Decodes the picture of `path` fitted into `bound` in its own proportions.
    void read(const QString& path, QSize bound);

signals:
    // The preview of the latest request; null when the file is no JPEG picture.
    void decoded(const QString& path, const QImage& preview);

private:
    QThreadPool m_thread;
    std::atomic<quint64> m_latest{0};
};
