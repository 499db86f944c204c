#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QelDatabase;

// Sample rows the user asks to load (the sample drugs, the sample templates), loaded so that a
// second load adds nothing twice.
namespace SampleRows {

// In one transaction, inserts into `table` each of `rows` (the texts of `columns`, in that order)
// that the table did not already hold with the same texts before the load, NULL counting as the
// empty text; a row the samples hold twice goes in twice into an empty table. The number of rows
// inserted; on the first failure nothing stays and *failure holds the database's message.
std::optional<int> insertMissing(QelDatabase& database, const QString& table, const QStringList& columns,
                                 const QList<QStringList>& rows, QString* failure);

// What a load tells the user: "Se añadieron 389 medicamentos de ejemplo", with the number of rows
// it really added (`singular` / `plural` name the rows).
QString addedMessage(int added, const QString& singular, const QString& plural);

} // namespace SampleRows
