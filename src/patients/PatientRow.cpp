/*
 * Builds the statements for a patient's row from the columns the table really has, so a wanted
 * column the file lacks is left out instead of failing the query. One pass over the table's
 * description collects both the columns to read and the BLOB columns to measure.
 */
#include "patients/PatientRow.h"

#include "database/QelDatabase.h"

namespace PatientRow {

// The columns are those of the file as it is.
Statements statements(QelDatabase& database, const QStringList& wanted)
{
    QStringList named;
    QStringList weights;
    std::optional<RecordSet> columns = database.SQLSelect(QStringLiteral("PRAGMA table_info(paciente)"));
    for (; columns && !columns->AfterLastRow(); columns->MoveNext()) {
        const QString column = columns->Text(QStringLiteral("name"));
        const QString quoted = QLatin1Char('"') + column + QLatin1Char('"');
        if (wanted.contains(column, Qt::CaseInsensitive))
            named.append(quoted);
        // A null length would turn the whole sum null, so it counts as 0. BLOB columns a and b
        // give ifnull(length("a"), 0) + ifnull(length("b"), 0).
        if (columns->Text(QStringLiteral("type")).compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
            weights.append(QStringLiteral("ifnull(length(%1), 0)").arg(quoted));
    }
    // No columns: no such table, which the engine then says.
    const QString selected = named.isEmpty() ? QStringLiteral("*") : named.join(QStringLiteral(", "));
    const QString weight = weights.isEmpty() ? QStringLiteral("0") : weights.join(QStringLiteral(" + "));
    return {QStringLiteral("SELECT %1 FROM paciente WHERE paciente_ID=?").arg(selected),
            QStringLiteral("SELECT %1 AS weight FROM paciente WHERE paciente_ID=?").arg(weight)};
}

std::optional<RecordSet> editable(QelDatabase& database, const QString& patientId)
{
    // The key is bound to the placeholder and never becomes part of the SQL text.
    return database.SQLSelect(QStringLiteral("SELECT paciente_ID FROM paciente WHERE paciente_ID=?"), {patientId});
}

} // namespace PatientRow
