/*
 * Turns a save into one UPDATE handed to the database's writer and follows it by ticket until its
 * outcome comes back. save() notes the ticket in m_saving; written() removes it there and emits
 * stored, refused or gone. waitFor() runs a local event loop until one of these names its ticket,
 * then takes the result from m_outcomes. Columns given to keepRefused() stay in m_refused by row
 * key until they are taken.
 */
#include "database/BackgroundRowSaves.h"

#include "database/QelDatabase.h"
#include "database/WriterWaitNotice.h"

#include <QEventLoop>
#include <QStringList>

#include <algorithm>

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

bool writes(const BackgroundRowSaves::Columns& columns, const QString& column)
{
    return std::any_of(columns.cbegin(), columns.cend(), [&column](const auto& written) { return written.first == column; });
}

} // namespace

BackgroundRowSaves::BackgroundRowSaves(QelDatabase& database, QString table, QString keyColumn, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_table(std::move(table))
    , m_keyColumn(std::move(keyColumn))
{
}

quint64 BackgroundRowSaves::save(const QString& key, const Columns& columns, QString* failure)
{
    BackgroundWriter* writer = m_database.backgroundWriter();
    if (!writer) {
        *failure = m_database.ErrorMessage();
        return 0;
    }
    // Asked for at each save, as the writer is; being unique, the connection does not make one
    // outcome arrive twice.
    connect(writer, &BackgroundWriter::written, this, &BackgroundRowSaves::written, Qt::UniqueConnection);
    QStringList settings;
    QVariantList values;
    // Placeholders and values grow in step, and the key follows last for the WHERE: columns a and
    // b give SET "a" = ?, "b" = ? with the values of a, of b and the key.
    for (const auto& [column, value] : columns) {
        settings.append(quoted(column) + QStringLiteral(" = ?"));
        values.append(value);
    }
    values.append(key);
    const quint64 ticket = writer->update({m_table, m_keyColumn, key.toLongLong(), {}},
                                          QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                              .arg(quoted(m_table), settings.join(QStringLiteral(", ")), quoted(m_keyColumn)),
                                          values);
    m_saving.insert(ticket, {ticket, key, columns});
    return ticket;
}

bool BackgroundRowSaves::saving(const QString& key) const
{
    return std::any_of(m_saving.cbegin(), m_saving.cend(), [&key](const Save& save) { return save.key == key; });
}

bool BackgroundRowSaves::waitFor(quint64 ticket)
{
    if (!m_saving.contains(ticket))
        return m_outcomes.take(ticket);
    // Marks the ticket as waited for: written() records an outcome only where an entry exists, so
    // saves nobody waits for leave none behind. It stays false if the wait ends without an
    // outcome.
    m_outcomes.insert(ticket, false);
    QEventLoop waiting;
    const QMetaObject::Connection told = connect(this, &BackgroundRowSaves::stored, &waiting, [&](const Save& save) {
        if (save.ticket == ticket)
            waiting.quit();
    });
    const QMetaObject::Connection refusedToo = connect(this, &BackgroundRowSaves::refused, &waiting, [&](const Save& save) {
        if (save.ticket == ticket)
            waiting.quit();
    });
    const QMetaObject::Connection goneToo = connect(this, &BackgroundRowSaves::gone, &waiting, [&](const Save& save) {
        if (save.ticket == ticket)
            waiting.quit();
    });
    if (m_saving.contains(ticket) && m_database.IsOpen()) {
        const WriterWaitNotice notice(m_database.lockWait(), *m_database.backgroundWriter());
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The application quitting ends the wait early: the writer still writes the save first.
    if (m_saving.contains(ticket) && m_database.IsOpen())
        m_database.backgroundWriter()->finish();
    disconnect(told);
    disconnect(refusedToo);
    disconnect(goneToo);
    return m_outcomes.take(ticket);
}

void BackgroundRowSaves::keepRefused(const Save& save)
{
    // The refused save has left m_saving before written() emits refused, so a match found from
    // there is another save of the row still on its way.
    const auto writtenLater = [this, &save](const QString& column) {
        return std::any_of(m_saving.cbegin(), m_saving.cend(),
                           [&](const Save& later) { return later.key == save.key && writes(later.columns, column); });
    };
    Columns& kept = m_refused[save.key];
    // With a = 1 and b = 2 refused while a later save writes b, only a = 1 is kept, replacing a
    // value of a kept earlier.
    for (const auto& [column, value] : save.columns) {
        if (writtenLater(column))
            continue;
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const auto& c) { return c.first == column; });
        if (same != kept.end())
            same->second = value;
        else
            kept.append({column, value});
    }
    // The lookup above made an entry even if nothing was kept; left empty, it would make
    // holdsRefused() answer true.
    if (kept.isEmpty())
        m_refused.remove(save.key);
}

void BackgroundRowSaves::written(quint64 ticket, const BlobTarget&, BackgroundWriter::Outcome outcome, const QString& message)
{
    const auto found = m_saving.constFind(ticket);
    if (found == m_saving.cend())
        return; // another save's
    // Copied because erasing ends the entry, and erased before the signals so that saving() and
    // busy() no longer count this save when their slots ask.
    const Save save = *found;
    m_saving.erase(found);
    if (m_outcomes.contains(ticket))
        m_outcomes[ticket] = outcome == BackgroundWriter::Outcome::Stored;
    if (outcome == BackgroundWriter::Outcome::Failed) {
        emit refused(save, message);
        return;
    }
    if (outcome == BackgroundWriter::Outcome::RowGone) {
        emit gone(save);
        return;
    }
    // The window's kept lists read the row again.
    m_database.columnWrites().committedElsewhere();
    emit stored(save);
}
