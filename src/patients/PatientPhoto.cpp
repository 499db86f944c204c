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

// The columns are those of the file as it is.
std::optional<RecordSet> rowWithoutPhoto(QelDatabase& database, const QString& patientId)
{
    std::optional<RecordSet> columns = database.SQLSelect(QStringLiteral("PRAGMA table_info(paciente)"));
    if (!columns)
        return std::nullopt;
    QStringList named;
    for (; !columns->AfterLastRow(); columns->MoveNext()) {
        const QString column = columns->Text(QStringLiteral("name"));
        if (column.compare(QLatin1String("foto"), Qt::CaseInsensitive) != 0)
            named.append(QLatin1Char('"') + column + QLatin1Char('"'));
    }
    columns->Close();
    // No columns: no such table, which the engine then says.
    const QString selected = named.isEmpty() ? QStringLiteral("*") : named.join(QStringLiteral(", "));
    return database.SQLSelect(QStringLiteral("SELECT %1 FROM paciente WHERE paciente_ID=?").arg(selected), {patientId});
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
