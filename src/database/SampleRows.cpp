/*
 * Compares sample rows with a table as whole rows of text, in memory, and inserts the ones it
 * lacks. The table is read to its end first, and the missing inserts then go to the commit as a
 * single batch. A failed read or commit comes back as nullopt.
 */
#include "database/SampleRows.h"

#include "database/QelDatabase.h"
#include "database/WritesWhileWindowDraws.h"

#include <QSet>
#include <QVariant>

namespace SampleRows {

std::optional<int> insertMissing(QelDatabase& database, const QString& table, const QStringList& columns,
                                 const QList<QStringList>& rows, QString* failure)
{
    std::optional<RecordSet> present =
        database.SQLSelect(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
    if (!present) {
        *failure = database.ErrorMessage();
        return std::nullopt;
    }
    // Just the named columns are compared, so a row that differs elsewhere, in its key for
    // instance, still counts as held.
    QSet<QStringList> held;
    for (; !present->AfterLastRow(); present->MoveNext()) {
        QStringList texts;
        for (const QString& column : columns)
            texts.append(present->Text(column));
        held.insert(texts);
    }
    present->Close();

    const QStringList placeholders(columns.size(), QStringLiteral("?"));
    // Columns a and b give "(a, b) VALUES (?,?)"; names are spliced in because a placeholder can
    // stand only for a value.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QLatin1Char(',')));
    QList<BoundStatement> missing;
    for (const QStringList& row : rows) {
        if (held.contains(row))
            continue;
        QVariantList values;
        for (const QString& text : row)
            values.append(text);
        missing.append({insert, values});
    }
    // Committed, all or none, while the window draws: on a large practice the disk takes a while.
    if (!missing.isEmpty() && !commitWhileWindowDraws(database, missing, failure))
        return std::nullopt;
    // Zero, with no commit begun, when nothing was missing.
    return int(missing.size());
}

QString addedMessage(int added, const QString& singular, const QString& plural)
{
    // Zero takes the plural, as in "Se añadieron 0 ...".
    if (added == 1)
        return QStringLiteral("Se añadió 1 %1 de ejemplo").arg(singular);
    return QStringLiteral("Se añadieron %1 %2 de ejemplo").arg(added).arg(plural);
}

} // namespace SampleRows
