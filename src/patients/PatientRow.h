#pragma once

#include "database/RecordSet.h"

#include <QString>
#include <QStringList>
#include <optional>

class QelDatabase;

// The statements of a patient's row that must not read its photo and attachments: a camera's
// photo is megabytes, and reaching a column stored after it walks every page it fills.
namespace PatientRow {

// The patient's key bound to their one placeholder: `columns` reads those of `wanted` that the
// file has; `weight` answers how many bytes of photo and attachments the row holds, without
// reading them.
struct Statements {
    QString columns;
    QString weight;
};
Statements statements(QelDatabase& database, const QStringList& wanted);

// The patient's row holding its key alone, ready to be edited: the update then writes only the
// columns assigned. Empty when no patient has the key; none when the statement fails.
std::optional<RecordSet> editable(QelDatabase& database, const QString& patientId);

} // namespace PatientRow
