/*
 * Runs the query for a report's row and pairs the answer with the key it was asked for, since the
 * rows are delivered without it.
 */
#include "imaging/ReportRowReader.h"

#include "database/LatestQuery.h"
#include "imaging/ImagingReportRow.h"

ReportRowReader::ReportRowReader(QelDatabase& database, QObject* parent)
    : QObject(parent)
    , m_query(new LatestQuery(database, this, LatestQuery::Start::OffWindow))
{
    connect(m_query, &LatestQuery::finished, this, &ReportRowReader::delivered);
}

void ReportRowReader::read(const QString& reportKey)
{
    m_reportKey = reportKey;
    m_query->run(ImagingReportRow::shownStatement(), {reportKey});
}

void ReportRowReader::cancel()
{
    m_query->cancel();
    m_reportKey.clear();
}

void ReportRowReader::delivered(const QueryRows& rows)
{
    // Cleared before the signals, so that a receiver may call read() at once without its new key
    // being wiped.
    const QString reportKey = std::exchange(m_reportKey, QString());
    if (!rows.read())
        emit failed(rows.errorMessage);
    else
        emit arrived(reportKey, rows);
}
