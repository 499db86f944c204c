#pragma once

#include "database/RecordSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The custom record's answers in `expediente`: one row per patient and record field, created
// when a record menu is first shown for the patient and written by the answer blocks.
namespace RecordAnswers {

using Columns = QList<QPair<QString, QString>>;

// Gives the patient an empty answer for every record field of `category` that has none yet.
// Nothing happens without a patient. A failed read of the fields shows "DB Error: …".
void createMissing(const QString& patientId, const QString& category);

// The patient's answers of `category` joined with their record fields, in `orderBy`; none,
// after "DB Error: …", when the query fails. Without a patient there are no rows to read.
std::optional<RecordSet> joined(const QString& patientId, const QString& category, const QString& orderBy);

// Writes `columns` and the save time into the patient's answer for the record field. Shows
// "DB Error: …" when the answer cannot be read or written; an answer that no longer exists is
// left alone.
void save(const QString& patientId, const QString& fieldId, const Columns& columns);

} // namespace RecordAnswers
