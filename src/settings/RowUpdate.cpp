/*
 * Writes new column values into the row a query has just fetched, and stops with a message before
 * any edit when there is no row to change.
 */
#include "settings/RowUpdate.h"

#include "database/QelDatabase.h"

namespace RowUpdate {

bool apply(
    QelDatabase& database, std::optional<RecordSet> rows, const std::function<void(RecordSet&)>& assign, QString* error)
{
    if (!rows) {
        *error = database.ErrorMessage();
        return false;
    }
    // The rows come as fetched, so standing past the last one here means there are none.
    if (rows->AfterLastRow()) {
        *error = QStringLiteral("No existe el registro.");
        return false;
    }
    rows->Edit();
    assign(*rows);
    const bool written = rows->Update();
    if (!written)
        *error = database.ErrorMessage();
    rows->Close();
    return written;
}

} // namespace RowUpdate
