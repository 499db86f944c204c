/*
 * Builds a version 3 file by working back from the current schema: tables() takes today's CREATE
 * TABLE statements and removes what the upgrade steps add, then create() runs the result and the
 * practice rows in one transaction on a newly created keyed file. Because the tables are derived,
 * a table or column added through UpgradeSteps::all() drops out here without an edit. The rows are
 * written by hand, so they have to fit whatever tables() leaves.
 */
#include "Version3Database.h"

#include "database/CreationSchema.h"
#include "database/KeyedFile.h"
#include "database/QelDatabase.h"
#include "database/UpgradeSteps.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <sqlcipher/sqlite3.h>

namespace Version3Database {

namespace {

// The rows of the small practice; only columns that version 3 has.
const char* const practiceRows[] = {
    "INSERT INTO config (ID, version_db, dialogo_impresion) VALUES (1, 3, 'True')",
    "INSERT INTO centro (cen_id, cen_nombre, cen_telefonos) VALUES (1, 'Consultorio Médico Robles', '555 010 2030')",
    "INSERT INTO medico (med_id, med_usuario, med_nombre, med_especialidad_sistema) "
    "VALUES (1, 2, 'Dra. Elena Robles', '1')",
    "INSERT INTO usuarios (ID, usuario, password, config4) VALUES (2, 'erobles', 'stored-hash', 'REC0012')",
    "INSERT INTO menu_valores (categoria, nombre) VALUES ('nombre_galeria', 'Cirugias'), ('civil', 'Casado(a)')",
    "INSERT INTO medicamentos (nombre, prescripcion) VALUES ('Ácido fólico 5 mg', 'Una tableta al día')",
    "INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, paciente_nacimiento, paciente_edad, "
    "foto, hc_fur, hc_ofta_anexos, hc_alcoholismo) "
    "VALUES (1, 'Méndez Ortiz', 'Lucía', '14/02/1990', '36', x'FFD8FFE0', '01/02/2026', 'Normal', 'No')",
    "INSERT INTO ne (ne_ID, paciente_ID, ne_fecha, ne_motivo, ne_ta, ne_ofta_anexos) "
    "VALUES (1, 1, '2026-03-01 09:15:00', 'Control prenatal', '110/70', 'Sin alteraciones')",
    "INSERT INTO receta (re_ID, paciente_ID, re_fecha, re_nombre_paciente, re_tratamiento, cita) "
    "VALUES (1, 1, '2026-03-01 09:30:00', 'Lucía Méndez Ortiz', 'Reposo relativo', 'Un mes')",
    "INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (1, 'Ácido fólico 5 mg', 'Una tableta al día')",
    "INSERT INTO embarazo (paciente_id, fur, embarazo, trimestre) VALUES (1, '01/02/2026', 'Si', '1')",
    "INSERT INTO imagenes (img_ID, paciente_ID, img_creacion, img_titulo, img_foto1) "
    "VALUES (1, 1, '2026-03-01', 'USG obstétrico', x'FFD8FFE1')",
    "INSERT INTO documentos (doc_ID, paciente_ID, doc_creacion, doc_titulo) VALUES (1, 1, '2026-03-01', 'Constancia')",
};

// On failure *error gets the engine's message followed by the whole statement, so `error` must
// point to a string.
bool run(sqlite3* db, const QString& sql, QString* error)
{
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    *error = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" in ") + sql;
    return false;
}

} // namespace

QStringList tables()
{
    QSet<QString> tablesAdded;
    QHash<QString, QSet<QString>> columnsAdded; // table -> columns, lower case
    for (const UpgradeStep& step : UpgradeSteps::all()) {
        for (const UpgradeStatement& statement : step.statements) {
            if (statement.kind == UpgradeStatement::Kind::CreateTable)
                tablesAdded << statement.table;
            else if (statement.kind == UpgradeStatement::Kind::AddColumn)
                columnsAdded[statement.table] << statement.column.toLower();
        }
    }

    // The greedy group runs to the last parenthesis, so declarations with parentheses of their own
    // stay inside it. The dot stops at a line break, so each creation statement has to be on one
    // line.
    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"));
    QStringList statements;
    for (const QString& statement : CreationSchema::tables()) {
        const QRegularExpressionMatch match = createTable.match(statement);
        Q_ASSERT(match.hasMatch());
        const QString table = match.captured(1);
        // Table names are compared exactly as spelled, while column names are compared in lower
        // case.
        if (tablesAdded.contains(table))
            continue;
        // A table that no step touches gives an empty set here, so it keeps all its columns.
        const QSet<QString> dropped = columnsAdded.value(table);
        QStringList kept;
        for (const QString& part : match.captured(2).split(QLatin1Char(','))) {
            const QString declaration = part.trimmed();
            // The first word of a declaration is taken as the column name: "peso TEXT" gives
            // "peso", and it is left out if a step adds that column.
            if (!dropped.contains(declaration.section(QLatin1Char(' '), 0, 0).toLower()))
                kept << declaration;
        }
        statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(table, kept.join(QStringLiteral(", ")));
    }
    return statements;
}

bool create(const QString& folder, const QByteArray& key, QString* error)
{
    sqlite3* db = KeyedFile::open(QDir(folder).filePath(QelDatabase::FileName), key, KeyedFile::Mode::Create, error);
    if (!db)
        return false;
    bool ok = run(db, QStringLiteral("BEGIN"), error);
    // Once a statement fails, `ok` short-circuits the rest, COMMIT included, so *error keeps the
    // first failure's message.
    for (const QString& table : tables())
        ok = ok && run(db, table, error);
    for (const char* row : practiceRows)
        ok = ok && run(db, QString::fromUtf8(row), error);
    ok = ok && run(db, QStringLiteral("COMMIT"), error);
    // Reached after a failure too: closing with the transaction still open rolls it back, so no
    // half-made practice is committed.
    sqlite3_close_v2(db);
    return ok;
}

} // namespace Version3Database
