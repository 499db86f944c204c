/*
 * Gives statements to the BackgroundWriter and runs a local event loop until their ticket is
 * reported, so callers get a plain true or false while the window keeps drawing. A
 * WritesWhileWindowDraws object puts this path in place of the database's write route for its
 * lifetime, and storeWhileWindowDraws wraps one around a callback. commitWhileWindowDraws skips
 * the route and hands over a whole list.
 */
#include "database/WritesWhileWindowDraws.h"

#include "database/BackgroundWriter.h"
#include "database/QelDatabase.h"
#include "database/WriterWaitNotice.h"

#include <QEventLoop>

#include <optional>

namespace {

bool commitOnWriter(QelDatabase& database, const std::function<quint64(BackgroundWriter&)>& give, QString* failure)
{
    BackgroundWriter* writer = database.backgroundWriter();
    if (!writer) {
        *failure = database.ErrorMessage();
        return false;
    }
    quint64 ticket = 0;
    std::optional<BackgroundWriter::Outcome> outcome;
    QEventLoop waiting;
    const QMetaObject::Connection told = QObject::connect(
        writer, &BackgroundWriter::written, &waiting,
        [&](quint64 written, const BlobTarget&, BackgroundWriter::Outcome result, const QString& message) {
            // Only this call's own ticket may end the wait; a report about another write is passed
            // over.
            if (written != ticket)
                return;
            outcome = result;
            *failure = message;
            waiting.quit();
        });
    ticket = give(*writer);
    if (!outcome) {
        const WriterWaitNotice notice(database.lockWait(), *writer);
        // User input is held back, not lost: Qt delivers it once this loop is over, so no click
        // can start another action in mid-write.
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The application quitting ends the wait early; the statement is still committed first.
    if (!outcome)
        writer->finish();
    // The lambda refers to locals of this call, so it must not outlive them.
    QObject::disconnect(told);
    database.columnWrites().committedElsewhere();
    // An empty outcome compares unequal to Stored, so a write without a report counts as failed.
    return outcome == BackgroundWriter::Outcome::Stored;
}

} // namespace

WritesWhileWindowDraws::WritesWhileWindowDraws(QelDatabase& database)
    : m_database(database)
{
    // The call returns the route it replaces, which the destructor needs; nested objects must
    // therefore end in reverse order.
    m_replaced = m_database.routeWrites([&database](const QString& sql, const QVariantList& values, QString* failure) {
        return commitOnWriter(database, [&](BackgroundWriter& writer) { return writer.execute(sql, values); }, failure);
    });
}

WritesWhileWindowDraws::~WritesWhileWindowDraws()
{
    m_database.routeWrites(std::move(m_replaced));
}

bool commitWhileWindowDraws(QelDatabase& database, const QList<BoundStatement>& statements, QString* failure,
                            const QList<BlobTarget>& deletedRows)
{
    return commitOnWriter(database, [&](BackgroundWriter& writer) { return writer.executeAll(statements, deletedRows); },
                          failure);
}

bool storeWhileWindowDraws(QelDatabase& database, const std::function<bool()>& store)
{
    const WritesWhileWindowDraws onTheDisk(database);
    return store();
}
