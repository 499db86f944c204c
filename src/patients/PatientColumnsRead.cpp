/*
 * Weighs a patient's row with a small statement first, then runs the column statement on one of
 * two queries, whose results both leave through the same arrived signal.
 */
#include "patients/PatientColumnsRead.h"

#include "database/LatestQuery.h"
#include "database/QelDatabase.h"
#include "patients/PatientRow.h"

namespace {

// The bytes of photo and attachments the window's thread walks past within a frame.
constexpr qint64 LightRow = 512 * 1024;

} // namespace

PatientColumnsRead::PatientColumnsRead(QelDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_light(new LatestQuery(database, this))
    , m_heavy(new LatestQuery(database, this, LatestQuery::Start::OffWindow))
{
    connect(m_light, &LatestQuery::finished, this, &PatientColumnsRead::arrived);
    connect(m_heavy, &LatestQuery::finished, this, &PatientColumnsRead::arrived);
}

void PatientColumnsRead::read(const QString& patientId, const QStringList& columns)
{
    const PatientRow::Statements statements = PatientRow::statements(m_database, columns);
    std::optional<RecordSet> weight = m_database.SQLSelect(statements.weight, {patientId});
    // A failed weighing, a missing row or exactly 524288 bytes counts as light; 524289 goes to the
    // heavy query. The flag is set before either query runs, since a light one reports within
    // run() and its receiver may ask readsApart(). Cancelling the other query keeps an earlier
    // patient's row from arriving after this one.
    m_readsApart = weight && !weight->AfterLastRow() && weight->Integer(QStringLiteral("weight")) > LightRow;
    (m_readsApart ? m_light : m_heavy)->cancel();
    (m_readsApart ? m_heavy : m_light)->run(statements.columns, {patientId});
}

void PatientColumnsRead::cancel()
{
    m_light->cancel();
    m_heavy->cancel();
}

bool PatientColumnsRead::pending() const
{
    return m_light->pending() || m_heavy->pending();
}
