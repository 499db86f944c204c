#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class LatestQuery;
class QelDatabase;
struct QueryRows;

// Reads the stored pictures of an imaging report and decodes them at the size the slots show,
// both on the database's background reader: the window's thread never reads nor decodes them.
// Only the latest request counts: an older one still waiting or running is dropped unreported.
class SlotPicturesReader : public QObject {
    Q_OBJECT
public:
    struct Picture {
        int slot = 0;
        QByteArray jpeg; // as stored
        QImage display;  // null when the stored bytes are no JPEG picture
    };

    explicit SlotPicturesReader(QelDatabase& database, QObject* parent = nullptr);

    // Reads the pictures of the slots `wanted` of the report `reportKey`, each reduced to fit `bound`.
    void read(const QString& reportKey, const QList<int>& wanted, QSize bound);
    // Drops the request still running: nothing more is reported until the next read().
    void cancel();

signals:
    // The pictures of the latest request, all at once.
    void pictures(const QString& reportKey, const QList<SlotPicturesReader::Picture>& read);
    // The report of the latest request has no row any more: it was deleted meanwhile.
    void gone(const QString& reportKey);
    // The latest request could not be read (the engine's message).
    void failed(const QString& message);

private:
    void delivered(const QueryRows& rows);

    LatestQuery* m_query;
    QString m_reportKey;
};
