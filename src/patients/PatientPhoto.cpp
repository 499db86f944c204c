/*
 * Names the place of a patient's photo for code that reads or stores it, and clears it. A clearing
 * passes two column assignments to updateRow, which fetches the patient's row by key, edits it,
 * assigns the columns and updates it.
 */
#include "patients/PatientPhoto.h"

#include "database/QelDatabase.h"
#include "patients/PatientRow.h"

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
    std::optional<RecordSet> patient = PatientRow::editable(database, patientId);
    if (!patient) {
        *failure = databaseFailure(database);
        return false;
    }
    // An empty message tells a missing patient apart from a database error, which carries text.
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

QString statement()
{
    return QStringLiteral("SELECT foto FROM paciente WHERE paciente_ID=?");
}

BlobTarget target(const QString& patientId)
{
    // A key that is no number becomes 0 here, since toLongLong reports no failure.
    return {QStringLiteral("paciente"), QStringLiteral("paciente_ID"), patientId.toLongLong(), QStringLiteral("foto")};
}

bool remove(QelDatabase& database, const QString& patientId, QString* failure)
{
    // Picture and name go into the same row update, so neither is written without the other.
    return updateRow(database, patientId, {{QStringLiteral("foto"), QStringLiteral("")}, {QStringLiteral("nombre_foto"), QStringLiteral("")}},
                     failure);
}

} // namespace PatientPhoto
