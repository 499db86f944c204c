/*
 * Creates, reads and writes a patient's answer rows in `expediente`, which point to their field in
 * `menu_valores` through parametro_ID. createMissing() has to run before the other two can find
 * anything: joined() lists existing rows and save() edits an existing row without inserting one.
 * Failures end in a message box with the database's error text.
 */
#include "records/RecordAnswers.h"

#include "app/App.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

namespace RecordAnswers {

namespace {

void showDatabaseError()
{
    platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
}

} // namespace

void createMissing(const QString& patientId, const QString& category)
{
    if (patientId.isEmpty())
        return;
    QelDatabase& db = app().QelDB;
    std::optional<RecordSet> fields
        = db.SQLSelect(QStringLiteral("SELECT id, categoria FROM menu_valores WHERE categoria = ?"), {category});
    if (!fields) {
        showDatabaseError();
        return;
    }
    // The field ids are copied out first, so the query is closed before the inserts begin.
    QList<QPair<QString, QString>> wanted;
    for (; !fields->AfterLastRow(); fields->MoveNext())
        wanted.append({fields->Text(QStringLiteral("id")), fields->Text(QStringLiteral("categoria"))});
    fields->Close();
    if (wanted.isEmpty())
        return;

    // One statement per field, guarded so that a second showing adds nothing; one transaction
    // keeps a menu of many fields from paying a disk sync per field.
    const bool inTransaction = db.SQLBeginTransaction();
    for (const auto& [fieldId, fieldCategory] : wanted) {
        db.SQLExecute(QStringLiteral("INSERT INTO expediente (paciente_ID, parametro_ID, categoria) "
                                     "SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM expediente "
                                     "WHERE parametro_ID = ? AND paciente_ID = ?)"),
                      {patientId, fieldId, fieldCategory, fieldId, patientId});
    }
    // The error is shown before the rollback, so that the text belongs to the failed commit. If no
    // transaction could be started, the inserts have run without one and there is nothing to
    // commit.
    if (inTransaction && !db.SQLEndTransaction()) {
        showDatabaseError();
        db.SQLCancelTransaction();
    }
}

std::optional<RecordSet> joined(const QString& patientId, const QString& category, const QString& orderBy)
{
    // A placeholder can stand for a value but not for a sort column, so `orderBy` becomes part of
    // the statement itself and must be valid SQL naming columns of this query. The inner join
    // leaves out answers whose field is no longer in `menu_valores`.
    std::optional<RecordSet> rows = app().QelDB.SQLSelect(
        QStringLiteral("SELECT expediente.ID AS ID, expediente.parametro_ID AS parametro_ID, "
                       "menu_valores.nombre AS nombre, expediente.valor1 AS valor1, expediente.valor2 AS valor2, "
                       "expediente.valor3 AS valor3, menu_valores.parametro1 AS parametro1, "
                       "menu_valores.parametro2 AS parametro2 "
                       "FROM expediente JOIN menu_valores ON expediente.parametro_ID = menu_valores.id "
                       "WHERE expediente.paciente_ID = ? AND expediente.categoria = ? ORDER BY ")
            + orderBy,
        {patientId, category});
    if (!rows)
        showDatabaseError();
    return rows;
}

void save(const QString& patientId, const QString& fieldId, const Columns& columns)
{
    QelDatabase& db = app().QelDB;
    std::optional<RecordSet> row = db.SQLSelect(
        QStringLiteral("SELECT * FROM expediente WHERE paciente_ID = ? AND parametro_ID = ?"), {patientId, fieldId});
    if (!row) {
        showDatabaseError();
        return;
    }
    if (row->AfterLastRow())
        return;
    // Values are assigned between Edit() and Update(). Columns not named by the caller, apart from
    // `actualizado`, get no new value.
    row->Edit();
    for (const auto& [column, value] : columns)
        row->Assign(column, value);
    row->Assign(QStringLiteral("actualizado"),
                platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The result is kept so that the row is closed before a message box can wait for the user.
    const bool stored = row->Update();
    row->Close();
    if (!stored)
        showDatabaseError();
}

} // namespace RecordAnswers
