/*
 * Keeps one list of names per statement and name column, and answers from it while no write has
 * touched the columns read. Otherwise refresh() starts the query and read() takes its result: it
 * stores the names and signals, or starts another round if a write came in between.
 */
#include "widgets/PickListRows.h"

#include "app/App.h"
#include "database/LatestQuery.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

PickListRows& PickListRows::of(const QString& statement, const QString& nameColumn)
{
    static QHash<QString, QPointer<PickListRows>> shared;
    // The null character keeps the two parts apart: "ab" with "c" and "a" with "bc" get different
    // keys.
    QPointer<PickListRows>& rows = shared[statement + QChar(0) + nameColumn];
    if (!rows)
        rows = new PickListRows(statement, nameColumn, QCoreApplication::instance());
    return *rows;
}

PickListRows::PickListRows(const QString& statement, const QString& nameColumn, QObject* parent)
    : QObject(parent)
    , m_statement(statement)
    , m_nameColumn(nameColumn)
    , m_query(new LatestQuery(app().QelDB, this))
{
    connect(m_query, &LatestQuery::finished, this, &PickListRows::read);
}

bool PickListRows::pending() const
{
    return m_query->pending();
}

void PickListRows::refresh()
{
    if (pending())
        return; // the rows on their way say when they are current
    ColumnWrites& writes = app().QelDB.columnWrites();
    // With no columns known a write would go unnoticed, so the statement then runs every time.
    if (m_current && !m_columnsRead.isEmpty() && !writes.writtenSince(m_readAt, m_columnsRead)) {
        emit refreshed();
        return;
    }
    if (m_columnsRead.isEmpty())
        m_columnsRead = writes.columnsRead(m_statement);
    // Stamped before the run, so that a write made during it counts as later than the names.
    m_requestedAt = writes.now();
    m_query->run(m_statement);
}

void PickListRows::read(const QueryRows& rows)
{
    if (!rows.read()) {
        emit failed();
        return;
    }
    const int column = rows.columnIndex(m_nameColumn);
    m_names.clear();
    m_names.reserve(rows.rows.size());
    for (const QStringList& row : rows.rows)
        m_names.append(row.value(column));
    m_current = true;
    m_readAt = m_requestedAt;
    if (app().QelDB.columnWrites().writtenSince(m_readAt, m_columnsRead) && !m_columnsRead.isEmpty()) {
        refresh(); // written while the rows were read off the window's thread: read them again
        return;
    }
    emit refreshed();
}
