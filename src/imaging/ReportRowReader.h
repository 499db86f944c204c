#pragma once

#include <QObject>
#include <QString>

class LatestQuery;
class QelDatabase;
struct QueryRows;

// Reads the row of an imaging report as the page shows it on the database's background reader.
// Its texts are stored after the pictures, so reaching them walks every page the pictures fill:
// from a cold disk that takes far longer than the window may wait. Only the latest request
// counts: an older one still waiting or running is dropped unreported.
class ReportRowReader : public QObject {
    Q_OBJECT
public:
    explicit ReportRowReader(QelDatabase& database, QObject* parent = nullptr);

    void read(const QString& reportKey);
    // Drops the request still running: nothing more is reported until the next read().
    void cancel();
    // The report whose row is awaited; empty when none is.
    const QString& awaited() const { return m_reportKey; }

signals:
    // The row of the latest request, with no row when no report has the key any more.
    void arrived(const QString& reportKey, const QueryRows& row);
    // The latest request could not be read (the engine's message).
    void failed(const QString& message);

private:
    void delivered(const QueryRows& rows);

    LatestQuery* m_query;
    QString m_reportKey;
};
