#include "patients/PatientPhoto.h"

#include "database/QelDatabase.h"

#include <QStringList>

namespace PatientPhoto {

namespace {

QString databaseFailure(const QelDatabase& database)
{
    return QStringLiteral("Error: ") + database.ErrorMessage();
}

// Assigns the columns to the patient's row and updates it.
bool updateRow(QelDatabase& database, const QString& patientId, const QList<std::pair<QString, QVariant>>& columns,
               QString* failure)
{
    std::optional<RecordSet> patient = database.IDPacientes(patientId);
    if (!patient) {
        *failure = databaseFailure(database);
        return false;
    }
    if (patient->AfterLastRow()) {
        failure->clear();
        return false;
    }
    patient->Edit();
    for (const auto& [column, value] : columns)
        patient->Assign(column, value);
    if (!patient->Update()) {
        *failure = databaseFailure(database);
        return false;
    }
    return true;
}

} // namespace

RowStatements rowStatements(QelDatabase& database, const QStringList& wanted)
{
    QStringList named;
    QStringList weights;
    std::optional<RecordSet> columns = database.SQLSelect(QStringLiteral("PRAGMA table_info(paciente)"));
    for (; columns && !columns->AfterLastRow(); columns->MoveNext()) {
        const QString column = columns->Text(QStringLiteral("name"));
        const QString quoted = QLatin1Char('"') + column + QLatin1Char('"');
        if (wanted.contains(column, Qt::CaseInsensitive))
            named.append(quoted);
        if (columns->Text(QStringLiteral("type")).compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
            weights.append(QStringLiteral("ifnull(length(%1), 0)").arg(quoted));
    }
    // No columns: no such table, which the engine then says.
    const QString selected = named.isEmpty() ? QStringLiteral("*") : named.join(QStringLiteral(", "));
    const QString weight = weights.isEmpty() ? QStringLiteral("0") : weights.join(QStringLiteral(" + "));
    return {QStringLiteral("SELECT %1 FROM paciente WHERE paciente_ID=?").arg(selected),
            QStringLiteral("SELECT %1 AS weight FROM paciente WHERE paciente_ID=?").arg(weight)};
}

std::optional<RecordSet> editableRow(QelDatabase& database, const QString& patientId)
{
    return database.SQLSelect(QStringLiteral("SELECT paciente_ID FROM paciente WHERE paciente_ID=?"), {patientId});
}

QString statement()
{
    return QStringLiteral("SELECT foto FROM paciente WHERE paciente_ID=?");
}

BlobTarget target(const QString& patientId)
{
    return {QStringLiteral("paciente"), QStringLiteral("paciente_ID"), patientId.toLongLong(), QStringLiteral("foto")};
}

bool remove(QelDatabase& database, const QString& patientId, QString* failure)
{
    return updateRow(database, patientId, {{QStringLiteral("foto"), QStringLiteral("")}, {QStringLiteral("nombre_foto"), QStringLiteral("")}},
                     failure);
}

} // namespace PatientPhoto
