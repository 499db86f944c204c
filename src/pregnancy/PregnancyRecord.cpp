/*
 * Keeps the patient's embarazo row by looking it up afresh on each read and each write, so no copy
 * of it can grow stale here. The public writes differ just in the columns they list; assign()
 * finds the row, edits it and updates it. Since assign() succeeds without writing when there is no
 * row, ensure() has to run first wherever the write must leave a trace. m_error keeps the message
 * of the last failure and is not emptied by a later success.
 */
#include "pregnancy/PregnancyRecord.h"

#include "database/DatabaseRecord.h"
#include "database/QelDatabase.h"

PregnancyRecord::PregnancyRecord(QelDatabase& database, QString patientId)
    : m_database(database)
    , m_patientId(std::move(patientId))
{
}

// A failed lookup reads as an empty text, just like a missing row, and leaves m_error as it was.
QString PregnancyRecord::column(const QString& name) const
{
    std::optional<RecordSet> record = m_database.BuscarEmbarazo(m_patientId);
    if (!record || record->AfterLastRow())
        return {};
    const QString value = record->Text(name);
    record->Close();
    return value;
}

bool PregnancyRecord::ensure()
{
    std::optional<RecordSet> record = m_database.BuscarEmbarazo(m_patientId);
    // A lookup that cannot run says nothing about the row: neither a second row nor success.
    if (!record) {
        m_error = m_database.ErrorMessage();
        return false;
    }
    if (!record->AfterLastRow())
        return true;
    record->Close();
    DatabaseRecord row;
    row.Column(QStringLiteral("paciente_id"), m_patientId);
    if (m_database.InsertRecord(QStringLiteral("embarazo"), row))
        return true;
    m_error = m_database.ErrorMessage();
    return false;
}

bool PregnancyRecord::assign(const QList<std::pair<QString, QString>>& values)
{
    std::optional<RecordSet> record = m_database.BuscarEmbarazo(m_patientId);
    if (!record) {
        m_error = m_database.ErrorMessage();
        return false;
    }
    if (record->AfterLastRow())
        return true;
    record->Edit();
    for (const auto& [column, value] : values)
        record->Assign(column, value);
    // The result is held back so that the record is closed whether or not the update succeeded.
    const bool stored = record->Update();
    record->Close();
    if (!stored)
        m_error = m_database.ErrorMessage();
    return stored;
}

bool PregnancyRecord::markPregnant(const QString& lastPeriod, const QString& trimester, const QDate& day)
{
    return assign({{QStringLiteral("embarazo"), QStringLiteral("Si")},
                   {QStringLiteral("fur"), lastPeriod},
                   {QStringLiteral("trimestre"), trimester},
                   {QStringLiteral("reporte_fecha_inicial"), day.toString(Qt::ISODate)}});
}

bool PregnancyRecord::markNotPregnant()
{
    return assign({{QStringLiteral("embarazo"), QStringLiteral("No")}, {QStringLiteral("fur"), QString()}});
}

// An empty answer is not "No": PregnancySwitch shows it with neither segment selected.
bool PregnancyRecord::endFromNote()
{
    return assign({{QStringLiteral("embarazo"), QString()}, {QStringLiteral("fur"), QString()}});
}

bool PregnancyRecord::storeTrimester(const QString& trimester)
{
    return assign({{QStringLiteral("trimestre"), trimester}});
}

bool PregnancyRecord::storeChartStart(const QDate& day)
{
    return assign({{QStringLiteral("reporte_fecha_inicial"), day.toString(Qt::ISODate)}});
}
