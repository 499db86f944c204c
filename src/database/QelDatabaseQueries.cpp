// The practice's finders, lists, deletes and key generators.
#include "database/QelDatabase.h"

#include "database/LikePattern.h"
#include "database/SqliteConnection.h"
#include "database/WritesWhileWindowDraws.h"

#include <sqlcipher/sqlite3.h>

using LikePattern::prefix;

// A key that matches no row still gives a record set, one already past its last row, while a
// failed statement gives none. Callers of this and the other finders therefore check both before
// reading a field.
std::optional<RecordSet> QelDatabase::IDPacientes(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM paciente WHERE paciente_ID=?"), {id});
}

// Reads every column of the note, attachments included. IDNotasClave avoids that load when the row
// is only to be updated.
std::optional<RecordSet> QelDatabase::IDNotas(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM ne WHERE ne_ID=?"), {id});
}

std::optional<RecordSet> QelDatabase::IDNotasClave(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT ne_ID FROM ne WHERE ne_ID=?"), {id});
}

std::optional<RecordSet> QelDatabase::IDRecetas(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM receta WHERE re_ID=?"), {id});
}

std::optional<RecordSet> QelDatabase::IDImagenes(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM imagenes WHERE img_ID=?"), {id});
}

// The document's body comes with the row here, whereas BuscarDocumentos leaves it out, so this is
// the call for showing one document.
std::optional<RecordSet> QelDatabase::IDDocumentos(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM documentos WHERE doc_ID=?"), {id});
}

std::optional<RecordSet> QelDatabase::IDCatalogo(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM medicamentos WHERE id_medicamento=?"), {id});
}

// Reads the picture along with the entry's texts; BuscarGalerias lists the same table without it.
std::optional<RecordSet> QelDatabase::IDGaleria(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM galeria_imagenes WHERE galeria_ID=?"), {id});
}

std::optional<RecordSet> QelDatabase::IDPlantilla(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM plantillas WHERE pl_ID=?"), {id});
}

std::optional<RecordSet> QelDatabase::IDMenuValores(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM menu_valores WHERE id=?"), {id});
}

// Update() takes the schema version from the row with ID 1, so the selected columns have to keep
// including version_db.
std::optional<RecordSet> QelDatabase::BuscarConfig(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM config WHERE ID=?"), {id});
}

std::optional<RecordSet> QelDatabase::BuscarCentro(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM centro WHERE cen_id=?"), {id});
}

std::optional<RecordSet> QelDatabase::BuscarMedico(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM medico WHERE med_id=?"), {id});
}

std::optional<RecordSet> QelDatabase::BuscarUsuarioID(const QString& id)
{
    return SQLSelect(QStringLiteral("SELECT * FROM usuarios WHERE ID=?"), {id});
}

// There is no LIMIT: a patient with several rows gets all of them, the lowest embarazo_id first.
std::optional<RecordSet> QelDatabase::BuscarEmbarazo(const QString& patientId)
{
    // Ordered by key so that "the patient's pregnancy row" is always the same row.
    return SQLSelect(QStringLiteral("SELECT * FROM embarazo WHERE paciente_id=? ORDER BY embarazo_id"), {patientId});
}

std::optional<RecordSet> QelDatabase::BuscarPacientes(const QString& statement, const QVariantList& values)
{
    // A blank statement never reaches SQLite, so none comes back here while Error() and
    // ErrorMessage() still describe the execution before it.
    if (statement.trimmed().isEmpty())
        return std::nullopt;
    // The values are bound by position, so the caller lists them in the order of the question
    // marks in its own statement.
    return SQLSelect(statement, values);
}

namespace {
// The notes of one patient whose date, reason, diagnoses or trimester begin with the search, or
// whose date lies within a date searched for, newest first.
BoundStatement notesMeeting(const QString& columns, const QString& patientId, const RecordSearch& search)
{
    // The date column is passed apart from the text columns because a date search compares it by
    // day, while the others are matched by their beginning. The condition brings its SQL and its
    // values together, and both must be used in the order given.
    const BoundStatement meets = search.condition(
        QStringLiteral("ne_fecha"), {QStringLiteral("ne_motivo"), QStringLiteral("ne_dx_uno"), QStringLiteral("ne_dx_dos"),
                                     QStringLiteral("ne_dx_tres"), QStringLiteral("ne_dx_cuatro"), QStringLiteral("ne_dx_cinco"),
                                     QStringLiteral("ne_trimestre")});
    // The parentheses matter: AND binds tighter than OR, so without them a match on one of the
    // later alternatives would bring in notes of other patients. The patient's question mark comes
    // first in the text, so its value goes first in the list: patient 7 with values a and b binds
    // 7, a, b. `columns` is joined in as SQL text and must come from constants in the code, never
    // from input. Notes of the same date are ordered by their number, highest first.
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ne WHERE paciente_ID=? AND (") + meets.sql
                + QStringLiteral(") ORDER BY ne_fecha DESC, ne_IDn DESC"),
            QVariantList{patientId} + meets.values};
}

// Only the columns the note list shows and sorts by, never the attachments.
const QString ListedNoteColumns = QStringLiteral("ne_ID, ne_IDn, ne_fecha, ne_motivo, ne_dx_uno, ne_dx_dos");
} // namespace

// Only builds the statement and touches no connection. BuscarNotasLista runs this same statement,
// so a list read either way has the same columns and order.
BoundStatement QelDatabase::notesListed(const QString& patientId, const RecordSearch& search)
{
    return notesMeeting(ListedNoteColumns, patientId, search);
}

BoundStatement QelDatabase::prescriptionsListed(const QString& patientId, const RecordSearch& search)
{
    // The empty list means that no text column takes part: a prescription is found by re_fecha
    // alone.
    const BoundStatement meets = search.condition(QStringLiteral("re_fecha"), {});
    return {QStringLiteral("SELECT * FROM receta WHERE paciente_ID=? AND (") + meets.sql
                + QStringLiteral(") ORDER BY re_fecha DESC, re_IDn DESC"),
            QVariantList{patientId} + meets.values};
}

BoundStatement QelDatabase::catalogueListed(const RecordSearch& search)
{
    // The empty name stands for the date column, as the catalogue is searched by name and
    // prescription text only.
    const BoundStatement meets = search.condition(QString(), {QStringLiteral("nombre"), QStringLiteral("prescripcion")});
    // The condition is the whole WHERE clause, so it needs no parentheses; joining another term to
    // it with AND would require them. Without an ORDER BY, SQLite promises no particular order of
    // rows.
    return {QStringLiteral("SELECT * FROM medicamentos WHERE ") + meets.sql, meets.values};
}

// Takes all columns, so each note found brings its attachments with it. BuscarNotasLista finds the
// same notes for a list at less cost.
std::optional<RecordSet> QelDatabase::BuscarNotas(const QString& patientId, const QString& text)
{
    const BoundStatement notes = notesMeeting(QStringLiteral("*"), patientId, {text, {}});
    return SQLSelect(notes.sql, notes.values);
}

std::optional<RecordSet> QelDatabase::BuscarNotasLista(const QString& patientId, const QString& text)
{
    const BoundStatement notes = notesListed(patientId, {text, {}});
    return SQLSelect(notes.sql, notes.values);
}

std::optional<RecordSet> QelDatabase::BuscarRecetas(const QString& patientId, const QString& text)
{
    const BoundStatement prescriptions = prescriptionsListed(patientId, {text, {}});
    return SQLSelect(prescriptions.sql, prescriptions.values);
}

std::optional<RecordSet> QelDatabase::BuscarImagenes(const QString& patientId, const QString& text)
{
    // The doubled backslash is C++ spelling for the single one SQLite receives as escape
    // character; it lets a typed % or _ stand for itself. LIKE on NULL is never true, so a row
    // with both columns NULL is not found even by an empty text. The pattern is bound twice
    // because each question mark takes its own value.
    return SQLSelect(QStringLiteral("SELECT * FROM imagenes WHERE paciente_ID=? AND (img_creacion LIKE ? ESCAPE '\\' OR img_titulo LIKE ? ESCAPE '\\') "
                                    "ORDER BY img_creacion DESC, img_IDn DESC"),
                     {patientId, prefix(text), prefix(text)});
}

std::optional<RecordSet> QelDatabase::BuscarDocumentos(const QString& patientId, const QString& text)
{
    // The list's columns only: a document's body is read when it is shown.
    return SQLSelect(QStringLiteral("SELECT doc_ID, doc_IDn, doc_creacion, doc_titulo FROM documentos "
                                    "WHERE paciente_ID=? AND (doc_creacion LIKE ? ESCAPE '\\' OR doc_titulo LIKE ? ESCAPE '\\') "
                                    "ORDER BY doc_creacion DESC, doc_IDn DESC"),
                     {patientId, prefix(text), prefix(text)});
}

std::optional<RecordSet> QelDatabase::BuscarDetalles(const QString& prescriptionId)
{
    // Sorting by id_detalle keeps the lines in ascending key order on every read;
    // BuscarMedicamentosDetalle selects the same rows with no order promised.
    return SQLSelect(QStringLiteral("SELECT * FROM detalles_recetas WHERE id_receta = ? ORDER BY id_detalle ASC"),
                     {prescriptionId});
}

std::optional<RecordSet> QelDatabase::BuscarMedicamentosDetalle(const QString& prescriptionId)
{
    return SQLSelect(QStringLiteral("SELECT * FROM detalles_recetas WHERE id_receta=?"), {prescriptionId});
}

// Matches the name or the category, unlike BuscarCatalogo, which matches the name or the
// prescription text, so the two can answer the same text differently.
std::optional<RecordSet> QelDatabase::BuscarMedicamentos(const QString& text)
{
    return SQLSelect(QStringLiteral("SELECT * FROM medicamentos WHERE nombre LIKE ? ESCAPE '\\' Or categoria LIKE ? ESCAPE '\\'"),
                     {prefix(text), prefix(text)});
}

std::optional<RecordSet> QelDatabase::BuscarCatalogo(const QString& text)
{
    const BoundStatement drugs = catalogueListed({text, {}});
    return SQLSelect(drugs.sql, drugs.values);
}

std::optional<RecordSet> QelDatabase::BuscarGalerias(const QString& category, const QString& text)
{
    // Made once because four columns are compared with it. The category is matched whole and bound
    // first, which gives five values for five question marks.
    const QString pattern = prefix(text);
    // The list's columns only: the pictures themselves are read one at a time, when shown.
    return SQLSelect(QStringLiteral("SELECT galeria_ID, titulo_foto, comentarios_foto, fecha_foto, nombre_archivo, categoria "
                                    "FROM galeria_imagenes WHERE categoria=? AND (titulo_foto LIKE ? ESCAPE '\\' "
                                    "OR comentarios_foto LIKE ? ESCAPE '\\' OR fecha_foto LIKE ? ESCAPE '\\' OR nombre_archivo LIKE ? ESCAPE '\\') "
                                    "ORDER BY galeria_ID"),
                     {category, pattern, pattern, pattern, pattern});
}

std::optional<RecordSet> QelDatabase::BuscarPlantillas(const QString& text)
{
    return SQLSelect(QStringLiteral("SELECT * FROM plantillas WHERE pl_codigo LIKE ? ESCAPE '\\' OR pl_nombre LIKE ? ESCAPE '\\'"),
                     {prefix(text), prefix(text)});
}

std::optional<RecordSet> QelDatabase::BuscarMenuValores(const QString& category)
{
    // Exact: a prefix would also list "dx_img" under "dx", or field 10's choices under field 1.
    return SQLSelect(QStringLiteral("SELECT * FROM menu_valores WHERE categoria = ?"), {category});
}

namespace {

// The key is a number here while the delete methods receive text, so they convert it with
// toLongLong, which gives 0 for text that is not a whole number.
BlobTarget row(const char* table, const char* keyColumn, qint64 key)
{
    return {QLatin1String(table), QLatin1String(keyColumn), key, {}};
}

} // namespace

// The background writer is told of every deleted row of the tables it writes: patients (their
// photo), imaging reports and gallery entries.
bool QelDatabase::EliminarPacientes(const QString& patientId)
{
    const QVariantList key{patientId};
    QList<BlobTarget> rows{row("paciente", "paciente_ID", patientId.toLongLong())};
    // The report keys have to be read before the deletes, since afterwards nothing links them to
    // the patient. For patient 7 with reports 12 and 15, `rows` ends up naming paciente 7,
    // imagenes 12 and imagenes 15.
    std::optional<RecordSet> reports = SQLSelect(QStringLiteral("SELECT img_ID FROM imagenes WHERE paciente_ID=?"), key);
    if (!reports)
        return false;
    for (; !reports->AfterLastRow(); reports->MoveNext())
        rows.append(row("imagenes", "img_ID", reports->Integer(QStringLiteral("img_ID"))));
    // An unfinished SELECT keeps its read lock, so it is closed before the deletes start.
    reports->Close();
    // The order matters for the prescription lines: they are found through receta, so they go
    // before it. With the two swapped, the subquery would find no prescriptions and the lines
    // would stay behind.
    const QList<BoundStatement> statements{
        {QStringLiteral("DELETE FROM paciente WHERE paciente_ID=?"), key},
        {QStringLiteral("DELETE FROM ne WHERE paciente_ID=?"), key},
        {QStringLiteral("DELETE FROM detalles_recetas WHERE id_receta IN (SELECT re_ID FROM receta WHERE paciente_ID=?)"), key},
        {QStringLiteral("DELETE FROM receta WHERE paciente_ID=?"), key},
        {QStringLiteral("DELETE FROM embarazo WHERE paciente_id=?"), key},
        {QStringLiteral("DELETE FROM imagenes WHERE paciente_ID=?"), key},
        {QStringLiteral("DELETE FROM documentos WHERE paciente_ID=?"), key},
        // A later patient can get the same key: its record answers and files must not survive.
        {QStringLiteral("DELETE FROM expediente WHERE paciente_ID=?"), key},
        {QStringLiteral("DELETE FROM archivos WHERE paciente_ID=?"), key},
    };
    // Within the caller's transaction, which commits it whole.
    if (!sqlite3_get_autocommit(m_connection->handle())) {
        // sqlite3_get_autocommit returns zero while a transaction is open, hence the negated test.
        // When a statement fails, the deletes before it are still pending in that transaction, and
        // the caller has to roll it back.
        if (!runAll(statements))
            return false;
        deleted(rows);
        return true;
    }
    // Hundreds of records with their pictures take seconds to delete: the window draws meanwhile.
    QString failure;
    // The deleted rows travel with the statements on this path, which is why deleted() is not
    // called here as it is above.
    if (!commitWhileWindowDraws(*this, statements, &failure, rows)) {
        // The message comes back in `failure` and is handed to the connection, so that this path
        // reports its error there too.
        m_connection->noteFailure(failure);
        return false;
    }
    return true;
}

// True means that the statement ran, not that a note existed: a DELETE that matches no row
// succeeds as well.
bool QelDatabase::EliminarNotas(const QString& id)
{
    return SQLExecute(QStringLiteral("DELETE FROM ne WHERE ne_ID=?"), {id});
}

bool QelDatabase::EliminarRecetas(const QString& id)
{
    // Both statements use the prescription's own key, so neither depends on the other having run
    // first, unlike the subquery in EliminarPacientes. The caller's transaction is what keeps a
    // prescription from being removed without its lines.
    return runAll({
        {QStringLiteral("DELETE FROM receta WHERE re_ID=?"), {id}},
        {QStringLiteral("DELETE FROM detalles_recetas WHERE id_receta=?"), {id}},
    });
}

// `id` is the key of one line, not of the prescription; the prescription and its other lines stay.
bool QelDatabase::EliminarRecetasDetalle(const QString& id)
{
    return SQLExecute(QStringLiteral("DELETE FROM detalles_recetas WHERE id_detalle=?"), {id});
}

bool QelDatabase::EliminarImagenes(const QString& id)
{
    if (!SQLExecute(QStringLiteral("DELETE FROM imagenes WHERE img_ID=?"), {id}))
        return false;
    // Reported only once the DELETE has succeeded: after a failed one the row still exists, and a
    // picture waiting to be written for it must not be dropped.
    deleted({row("imagenes", "img_ID", id.toLongLong())});
    return true;
}

bool QelDatabase::EliminarDocumentos(const QString& id)
{
    return SQLExecute(QStringLiteral("DELETE FROM documentos WHERE doc_ID=?"), {id});
}

// Removes the catalogue entry alone; lines in detalles_recetas are not touched.
bool QelDatabase::EliminarCatalogo(const QString& id)
{
    return SQLExecute(QStringLiteral("DELETE FROM medicamentos WHERE id_medicamento=?"), {id});
}

bool QelDatabase::EliminarGaleria(const QString& id)
{
    if (!SQLExecute(QStringLiteral("DELETE FROM galeria_imagenes WHERE galeria_ID=?"), {id}))
        return false;
    // As with imaging reports, the key is given up only after the DELETE succeeded, so an entry
    // that remains keeps its pending picture.
    deleted({row("galeria_imagenes", "galeria_ID", id.toLongLong())});
    return true;
}

bool QelDatabase::EliminarPlantillas(const QString& id)
{
    return SQLExecute(QStringLiteral("DELETE FROM plantillas WHERE pl_ID=?"), {id});
}

bool QelDatabase::EliminarMenuValores(const QString& id)
{
    return SQLExecute(QStringLiteral("DELETE FROM menu_valores WHERE id=?"), {id});
}

// With 41 as the highest key the result is 42. Nothing is reserved: a second call before the new
// row is inserted returns 42 again. Deleting the patient with the highest key also frees that key
// for the next one, so what was stored under it must be gone by then.
qint64 QelDatabase::GenerarPacienteID()
{
    return nextKey(QStringLiteral("SELECT Max(paciente_ID) AS highest FROM paciente"));
}

qint64 QelDatabase::GenerarNotaID()
{
    return nextKey(QStringLiteral("SELECT Max(ne_ID) AS highest FROM ne"));
}

// Counts within one patient: after notes 1, 2 and 3 the next is 4, and a patient without notes
// starts at 1. The number repeats between patients, so a note is identified by ne_ID, not by this.
qint64 QelDatabase::GenerarNotaIDn(const QString& patientId)
{
    return nextKey(QStringLiteral("SELECT Max(ne_IDn) AS highest FROM ne WHERE paciente_ID=?"), {patientId});
}

qint64 QelDatabase::GenerarRecetaID()
{
    return nextKey(QStringLiteral("SELECT Max(re_ID) AS highest FROM receta"));
}

// Within one date, prescriptionsListed sorts by this number, so the prescription numbered last is
// listed first.
qint64 QelDatabase::GenerarRecetaIDn(const QString& patientId)
{
    return nextKey(QStringLiteral("SELECT Max(re_IDn) AS highest FROM receta WHERE paciente_ID=?"), {patientId});
}

qint64 QelDatabase::GenerarImagenesID()
{
    return nextKey(QStringLiteral("SELECT Max(img_ID) AS highest FROM imagenes"));
}

// Max looks only at the rows left: with reports 1 and 3 the next is 4, so a gap is not filled, but
// once 3 is deleted its number is given out again.
qint64 QelDatabase::GenerarImagenesIDn(const QString& patientId)
{
    return nextKey(QStringLiteral("SELECT Max(img_IDn) AS highest FROM imagenes WHERE paciente_ID=?"), {patientId});
}

qint64 QelDatabase::GenerarDocumentosID()
{
    return nextKey(QStringLiteral("SELECT Max(doc_ID) AS highest FROM documentos"));
}

qint64 QelDatabase::GenerarDocumentosIDn(const QString& patientId)
{
    return nextKey(QStringLiteral("SELECT Max(doc_IDn) AS highest FROM documentos WHERE paciente_ID=?"), {patientId});
}

qint64 QelDatabase::GenerarMedicamentosID()
{
    return nextKey(QStringLiteral("SELECT Max(id_medicamento) AS highest FROM medicamentos"));
}

qint64 QelDatabase::GenerarPlantillaID()
{
    return nextKey(QStringLiteral("SELECT Max(pl_ID) AS highest FROM plantillas"));
}
