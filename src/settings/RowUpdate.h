#pragma once

#include "database/RecordSet.h"

#include <QString>

#include <functional>
#include <optional>

class QelDatabase;

// Changing one settings row in place: the row a finder fetched is edited, given its new column
// values and written back.
namespace RowUpdate {

// Assigns the columns through `assign` to the first row of `rows` and writes it. False with the
// reason in *error when the finder failed (rows is empty), found no row or the write failed;
// nothing is written then.
bool apply(QelDatabase& database, std::optional<RecordSet> rows, const std::function<void(RecordSet&)>& assign,
    QString* error);

} // namespace RowUpdate
