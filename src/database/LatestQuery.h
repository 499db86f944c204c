#pragma once

#include "database/QueryRows.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <chrono>

class BackgroundReader;
class QelDatabase;

// Runs the statements of one list, search or pick list so that the window never waits on them
// longer than a frame, and reports only the rows of the latest statement asked for.
//
// A statement first runs on the window's connection for at most WindowBudget; one that is done
// by then reports its rows before run() returns, as a plain query would. One that needs longer
// moves to the database's BackgroundReader and reports when its rows arrive. A newer run()
// interrupts the statement still running and drops its rows, so typing fast costs nothing.
// A statement that ran past the budget starts on the BackgroundReader from then on, until it
// reads there within the budget: the window does not spend a frame again on what will not end in it.
//
// A query that keeps its rows reports them again, at once, for the same statement and values
// while nothing they were read from has changed: no column they read was written on the
// window's connection and no other connection committed.
class LatestQuery : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds WindowBudget{8};

    // Where a statement starts: on the window's connection within WindowBudget, or on the
    // BackgroundReader only, for a statement whose rows the window's thread must never read
    // (pictures: a single large value can take longer than any budget to read).
    enum class Start { WithinWindowBudget, OffWindow };

    explicit LatestQuery(QelDatabase& database, QObject* parent = nullptr, Start start = Start::WithinWindowBudget);
    ~LatestQuery() override;

    // `shape`, when given, turns the rows into what the caller shows before they are reported,
    // on the thread that read them.
    void run(const QString& sql, const QVariantList& values = {}, const Shape& shape = {});
    // Drops the statement still running, if any: nothing is reported for it.
    void cancel();
    // A statement moved off the window's thread and has not reported yet.
    bool pending() const { return m_ticket != 0; }
    // Whether the rows last read are kept (off by default).
    void setKeepsRows(bool keeps);

signals:
    // The rows of the latest statement, or its failure (a database error, or no open database).
    // Closing the database drops a statement still running without a report.
    void finished(const QueryRows& rows);

private:
    // The rows last read, with what says whether they still hold.
    struct Kept {
        QString sql;
        QVariantList values;
        quint64 readAt = 0;          // the ColumnWrites clock when the read started
        QString dataVersion;         // the window's connection's data version then
        QueryRows rows;
        bool valid = false;
    };

    void delivered(quint64 ticket, const QueryRows& rows);
    void readerClosed();
    void report(const QueryRows& rows);
    bool keptStillHolds(const QString& sql, const QVariantList& values);
    QString dataVersion();

    QelDatabase& m_database;
    const Start m_start;
    QPointer<BackgroundReader> m_reader;
    QMetaObject::Connection m_fromReader;
    quint64 m_ticket = 0;
    bool m_keepsRows = false;
    Kept m_kept;
    Kept m_reading; // the statement being read, kept once its rows report
    QString m_readingOffWindow; // the statement the BackgroundReader reads
    QSet<QString> m_pastBudget; // statements that last ran past the window's budget
    QHash<QString, QSet<QString>> m_columnsRead;
};
