#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

class LatestQuery;
class QelDatabase;
struct QueryRows;

// Reads a stored picture (a gallery entry's, a patient's photo) and decodes it fitted into the
// size it is shown at, both on the database's background reader: the window's thread never reads
// nor decodes it. Only the latest request counts: an older one still waiting is dropped, and one
// whose bytes were being read is neither decoded nor reported.
class StoredPictureReader : public QObject {
    Q_OBJECT
public:
    // `statement` selects the picture's bytes as its first column, the row's key bound to its
    // one placeholder.
    StoredPictureReader(QelDatabase& database, QString statement, QObject* parent = nullptr);

    // Reads the picture of the row `entryKey`, fitted into `bound` in its own proportions.
    void read(const QString& entryKey, QSize bound);
    // Drops the request still running: nothing more is reported until the next read().
    void cancel();
    // A request has not been answered yet.
    bool reading() const;

signals:
    // The picture of the latest request, decoded for `bound`; null when the row stores no
    // picture (or is gone) or its bytes are no picture.
    void arrived(const QString& entryKey, const QImage& picture, QSize bound);
    // The latest request could not be read (the engine's message).
    void failed(const QString& message);

private:
    void delivered(const QueryRows& rows);

    LatestQuery* m_query;
    const QString m_statement;
    QString m_entryKey;
    QSize m_bound;
    // The latest request, read by the reading thread: one replaced is not worth decoding.
    std::shared_ptr<std::atomic<quint64>> m_latest = std::make_shared<std::atomic<quint64>>(0);
};
