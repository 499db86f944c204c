#pragma once

#include "output/ClinicalPrintSources.h"

#include <QHash>
#include <QString>
#include <optional>

// What the clinical-history printouts read: besides the window's shared print values, the
// clinical-history page's controls as they stand.
class HistoryPrintSources : public ClinicalPrintSources {
public:
    using ClinicalPrintSources::ClinicalPrintSources;

    // The text of the clinical-history control `name`; "hc_ahf(0)" and "hc_ahf(1)" are the two
    // family-history areas.
    QString text(const char* name) const;

    // The columns of the patient's row that the page does not show, read before the printout
    // is drawn (away from the window's thread when the row is heavy); none when the row could
    // not be read.
    void setPatientColumns(std::optional<QHash<QString, QString>> columns) { m_patientColumns = std::move(columns); }
    const std::optional<QHash<QString, QString>>& patientColumns() const { return m_patientColumns; }

private:
    std::optional<QHash<QString, QString>> m_patientColumns;
};
