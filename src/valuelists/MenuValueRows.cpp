/*
 * Writes single entries of `menu_valores` through the application's database and shows a message
 * box on failure; nothing is returned, so the callers carry on either way.
 */
#include "valuelists/MenuValueRows.h"

#include "app/App.h"
#include "database/DatabaseRecord.h"
#include "platform/Dialogs.h"

namespace MenuValueRows {

void addEmpty(const QString& category)
{
    DatabaseRecord entry;
    entry.Column(QStringLiteral("categoria"), category);
    entry.Column(QStringLiteral("nombre"), QString());
    QelDatabase& database = app().QelDB;
    if (!database.InsertRecord(QStringLiteral("menu_valores"), entry))
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + database.ErrorMessage());
}

void rename(const QString& id, const QString& name)
{
    QelDatabase& database = app().QelDB;
    // The values bind in the order of the placeholders: name first, then id.
    if (!database.SQLExecute(QStringLiteral("UPDATE menu_valores SET nombre=? WHERE id=?"), {name, id}))
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
}

} // namespace MenuValueRows
