#pragma once

#include "database/QueryRows.h"

#include <QObject>
#include <QStringList>

class LatestQuery;
class QelDatabase;

// Reads some columns of one patient's row so that the window never waits longer than a frame:
// never the photo and attachments themselves, and a row whose photo or attachments are large
// (a camera's photo is megabytes, and reaching a column stored after it walks every page it
// fills) away from the window's thread. A light row reports before read() returns.
class PatientColumnsRead : public QObject {
    Q_OBJECT
public:
    explicit PatientColumnsRead(QelDatabase& database, QObject* parent = nullptr);

    // Those of `columns` that the file has; a read still on its way is dropped.
    void read(const QString& patientId, const QStringList& columns);
    // Drops the read still on its way: nothing is reported for it.
    void cancel();
    // A read moved off the window's thread and has not reported yet.
    bool pending() const;
    // The last row asked for holds a large photo or attachments: it is read away from the window's thread.
    bool readsApart() const { return m_readsApart; }

signals:
    // The columns of the patient last asked for (no row when no patient has the key), or the
    // statement's failure.
    void arrived(const QueryRows& rows);

private:
    QelDatabase& m_database;
    LatestQuery* m_light;
    LatestQuery* m_heavy;
    bool m_readsApart = false;
};
