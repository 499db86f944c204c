// The creation schema at version 16 and the default rows of a new database,
// checked on a plain in-memory SQLite through the SQLCipher C API.

#include "database/CreationSchema.h"

#include "QtTestPrinters.h"

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QMap>
#include <QSet>
#include <QVariant>

namespace {

// A stored value as readable text: "NULL", "integer 16", "text True", "blob 3".
QString describe(const QVariant& value)
{
    // The type is part of the text, so the number 16 and the string "16" differ as "integer 16"
    // and "text 16". Blobs are told apart by size only. A plain int falls to the default and reads
    // "NULL", which is why expected rows write their numbers as qint64.
    switch (value.typeId()) {
    case QMetaType::LongLong: return QStringLiteral("integer %1").arg(value.toLongLong());
    case QMetaType::QString: return QStringLiteral("text ") + value.toString();
    case QMetaType::QByteArray: return QStringLiteral("blob %1").arg(value.toByteArray().size());
    default: return QStringLiteral("NULL");
    }
}

QStringList describe(const QVariantList& values)
{
    // Turning whole rows into text lets one comparison cover a row and makes a mismatch readable
    // in the test output.
    QStringList texts;
    for (const QVariant& value : values)
        texts << describe(value);
    return texts;
}

// One column as PRAGMA table_info describes it.
struct ColumnInfo {
    // Position of the column in its table, counted from 0. The test of the config print columns
    // relies on it.
    int cid = 0;
    QString name;
    QString type;
    bool notNull = false;
    // True when the table declares a default, whatever its value.
    bool hasDefault = false;
    // 0 for a column outside the primary key, otherwise its place in the key counted from 1.
    int pk = 0;
};

// Gives each test its own in-memory database with the tables created and no rows in them. Tests
// that need the seed rows call insertDefaultRows() themselves. The helpers report SQL errors as
// test failures, so a mistyped query does not pass as an empty result.
class CreationSchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An in-memory database belongs to this connection alone and vanishes when it is closed,
        // so nothing carries over between tests. No key is set, which keeps it plain SQLite.
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        for (const QString& statement : CreationSchema::tables())
            ASSERT_TRUE(execute(statement)) << qPrintable(statement);
    }

    // sqlite3_close refuses to close while a prepared statement is alive, so execute() and query()
    // finalize theirs before they return.
    void TearDown() override { sqlite3_close(db); }

    void insertDefaultRows()
    {
        // The statements run in the order given, which decides the ids that menu_valores hands out
        // and so the order its seed test expects.
        for (const BoundStatement& statement : CreationSchema::defaultRows(account))
            ASSERT_TRUE(execute(statement.sql, statement.values)) << qPrintable(statement.sql);
    }

    // Runs one statement with its values bound; false (and a test failure message) when it fails.
    bool execute(const QString& sql, const QVariantList& values = {})
    {
        sqlite3_stmt* statement = prepare(sql, values);
        if (!statement)
            return false;
        // One step is enough for a statement that returns no rows. A returned row also counts as
        // success, and its values are dropped.
        const int rc = sqlite3_step(statement);
        // Finalizing reports the error of the failed step once more, so sqlite3_errmsg() below
        // still describes that failure.
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << qPrintable(sql);
            return false;
        }
        return true;
    }

    // Every row of a query, each value as integer (qint64), text (QString), bytes or null QVariant.
    QList<QVariantList> query(const QString& sql, const QVariantList& values = {})
    {
        QList<QVariantList> rows;
        sqlite3_stmt* statement = prepare(sql, values);
        if (!statement)
            return rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // The type is asked for before the value, because reading a value as another type
                // may convert it and leave its type undefined.
                switch (sqlite3_column_type(statement, i)) {
                // Stored as qint64 so that describe() sees a LongLong and names it an integer.
                case SQLITE_INTEGER: row << QVariant(qint64(sqlite3_column_int64(statement, i))); break;
                case SQLITE_NULL: row << QVariant(); break;
                case SQLITE_BLOB:
                    // SQLite's pointer is valid only until the next step, so the bytes are copied
                    // into the array. The length is passed along because a blob may contain NUL
                    // bytes.
                    row << QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, i)),
                                      sqlite3_column_bytes(statement, i));
                    break;
                default:
                    // Text arrives here, and so would a floating-point value, read in its text
                    // form.
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                             sqlite3_column_bytes(statement, i));
                }
            }
            rows << row;
        }
        sqlite3_finalize(statement);
        return rows;
    }

    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        // Gives the first value of the first row. No row at all gives an invalid QVariant, the
        // same as a stored NULL, and its toInt() is 0.
        const QList<QVariantList> rows = query(sql, values);
        return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
    }

    QList<ColumnInfo> columns(const QString& table)
    {
        QList<ColumnInfo> result;
        for (const QVariantList& row : query(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            result << ColumnInfo{row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toInt() != 0,
                                 !row[4].isNull(), row[5].toInt()};
        return result;
    }

    QStringList userTables()
    {
        // SQLite creates sqlite_sequence by itself, so it is left out here and checked apart. The
        // names come sorted, matching the sorted list they are compared with.
        QStringList names;
        for (const QVariantList& row : query(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name")))
            names << row[0].toString();
        return names;
    }

    // Null until SetUp() opens it. All statements of a test share this one connection.
    sqlite3* db = nullptr;
    // The apostrophe in the user name would end a quoted literal early if the name were pasted
    // into the SQL, so the inserts work only when the name is bound as a value.
    const CreationSchema::DefaultAccount account{QStringLiteral("d'Artagnan"),
                                                 QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA")};

private:
    // Compiles the statement, binds its values and hands it over; the caller must finalize it.
    // Null comes back only when the SQL does not compile. A failed binding is recorded as a test
    // failure, but the statement is still returned.
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& values)
    {
        sqlite3_stmt* statement = nullptr;
        // Held in a variable so that the pointer and the length come from the same bytes. The
        // length counts UTF-8 bytes, which can exceed the number of characters in the QString.
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << qPrintable(sql);
            return nullptr;
        }
        // SQLite treats a placeholder without a value as NULL and would run anyway, so a
        // miscounted list has to be caught here.
        if (sqlite3_bind_parameter_count(statement) != values.size())
            ADD_FAILURE() << "placeholders and values differ in " << qPrintable(sql);
        // Parameters are numbered from 1 and the list from 0, hence i + 1 below.
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values[i];
            int rc = SQLITE_OK;
            switch (value.typeId()) {
            // Test code passes plain int literals such as 42 while query results hold qint64; both
            // are bound as 64-bit integers.
            case QMetaType::Int:
            case QMetaType::LongLong: rc = sqlite3_bind_int64(statement, i + 1, value.toLongLong()); break;
            case QMetaType::QString: {
                // These bytes live only until the end of this case. SQLITE_TRANSIENT makes SQLite
                // take its own copy, so the statement can be stepped after they are gone.
                const QByteArray utf8 = value.toString().toUtf8();
                rc = sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                // An invalid QVariant stands for NULL on purpose. Any other type that gets here, a
                // double for instance, is reported instead of being quietly stored as NULL.
                if (value.isValid())
                    ADD_FAILURE() << "unexpected value type " << value.typeName() << " in " << qPrintable(sql);
                rc = sqlite3_bind_null(statement, i + 1);
            }
            if (rc != SQLITE_OK)
                ADD_FAILURE() << sqlite3_errmsg(db) << " binding value " << i + 1 << " of " << qPrintable(sql);
        }
        return statement;
    }
};

// Table, key column and column count at version 16.
struct TableFacts {
    // Plain C strings keep the table below a simple constant array; the tests convert them when
    // they need a QString.
    const char* table;
    const char* key;
    int columnCount;
};

// The tests below loop over this list, so a table missing here escapes the per-table checks,
// though the comparison of names would then fail. The column counts add up to 631. A new column
// changes its count here, that total, and the tallies by declared type.
const TableFacts tableFacts[] = {
    {"paciente", "paciente_ID", 251},   {"ne", "ne_ID", 108},
    {"receta", "re_ID", 19},            {"detalles_recetas", "id_detalle", 4},
    {"medicamentos", "id_medicamento", 4}, {"imagenes", "img_ID", 44},
    {"documentos", "doc_ID", 9},        {"galeria_imagenes", "galeria_ID", 7},
    {"plantillas", "pl_ID", 4},         {"menu_valores", "id", 5},
    {"expediente", "ID", 8},            {"archivos", "ID", 9},
    {"embarazo", "embarazo_id", 6},     {"centro", "cen_id", 12},
    {"medico", "med_id", 9},            {"usuarios", "ID", 6},
    {"config", "ID", 123},              {"dx", "dxID", 3},
};

TEST_F(CreationSchemaTest, CreatesTheEighteenTablesAndNothingElse)
{
    // SetUp() ran each of these statements, so eighteen statements and the same eighteen names
    // below mean one table for each.
    EXPECT_EQ(CreationSchema::tables().size(), 18);
    QStringList expected;
    for (const TableFacts& facts : tableFacts)
        expected << QString::fromLatin1(facts.table);
    expected.sort();
    EXPECT_EQ(userTables(), expected);
    // sqlite_sequence comes with the AUTOINCREMENT keys; no index, view or trigger besides.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")).toInt(), 1);
    // This would also catch the indexes that SQLite adds by itself for a UNIQUE constraint or for
    // a primary key that is no rowid alias.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type <> 'table'")).toInt(), 0);
}

TEST_F(CreationSchemaTest, EachTableHasItsColumns)
{
    int total = 0;
    for (const TableFacts& facts : tableFacts) {
        const QList<ColumnInfo> info = columns(QString::fromLatin1(facts.table));
        EXPECT_EQ(info.size(), facts.columnCount) << facts.table;
        total += info.size();
        // SQLite ignores letter case in column names, so they are lowered before the set drops
        // repeats: "Foto" and "foto" would count as one.
        QSet<QString> names;
        for (const ColumnInfo& column : info)
            names << column.name.toLower();
        EXPECT_EQ(names.size(), info.size()) << facts.table << " repeats a column name";
    }
    // Ties the counts of the list together, so a wrong entry in it cannot hide behind a matching
    // mistake elsewhere.
    EXPECT_EQ(total, 631);
}

TEST_F(CreationSchemaTest, DeclaredTypesAreTextUnlessStatedAndHaveNoDefault)
{
    // Counts columns by the exact text of their declared type; "Text" or "VARCHAR" would each
    // start an entry of its own.
    QMap<QString, int> byType;
    int notNull = 0;
    for (const TableFacts& facts : tableFacts) {
        for (const ColumnInfo& column : columns(QString::fromLatin1(facts.table))) {
            ++byType[column.type];
            // The flag adds 1 when set and 0 otherwise.
            notNull += column.notNull;
            EXPECT_FALSE(column.hasDefault) << facts.table << "." << qPrintable(column.name);
        }
    }
    // 28 BLOB and 16 DATE columns; the INTEGER and NOT NULL columns of every table.
    EXPECT_EQ(byType.value(QStringLiteral("BLOB")), 28);
    EXPECT_EQ(byType.value(QStringLiteral("DATE")), 16);
    EXPECT_EQ(byType.value(QStringLiteral("INTEGER")), 38);
    // The rest must be TEXT: 631 - 28 - 16 - 38 = 549.
    EXPECT_EQ(byType.value(QStringLiteral("TEXT")), 631 - 28 - 16 - 38);
    // Together with the four counts above this leaves no room for a column without a declared
    // type, which would add an entry under the empty string.
    EXPECT_EQ(byType.size(), 4) << "a declared type other than TEXT, INTEGER, DATE, BLOB";
    // Counted over all tables, key columns included where they are declared NOT NULL.
    EXPECT_EQ(notNull, 34);
}

TEST_F(CreationSchemaTest, SpotChecksOfDeclarations)
{
    struct Expected {
        const char* table;
        const char* column;
        const char* type;
        bool notNull;
        int pk;
    };
    // Names are given exactly as the schema declares them, odd spellings such as hc_edadestiamda,
    // pl_contendio and receta_pdf2_nombe included; correcting one here makes its check fail.
    // Similar columns can differ: hc_usg_fecha is a DATE while ne_usg_fecha is TEXT, and dxID is a
    // key without NOT NULL.
    const Expected spotChecks[] = {
        {"paciente", "paciente_ID", "INTEGER", true, 1},
        {"paciente", "paciente_nacimiento", "DATE", false, 0},
        {"paciente", "paciente_edad", "INTEGER", false, 0},
        {"paciente", "paciente_refenrenciado", "TEXT", false, 0},
        {"paciente", "paciente_star", "TEXT", false, 0},
        {"paciente", "foto", "BLOB", false, 0},
        {"paciente", "creacion", "DATE", false, 0},
        {"paciente", "visita", "DATE", false, 0},
        {"paciente", "medico", "INTEGER", false, 0},
        {"paciente", "centro", "INTEGER", false, 0},
        {"paciente", "hc_fur", "DATE", false, 0},
        {"paciente", "hc_edadestiamda", "TEXT", false, 0},
        {"paciente", "hc_gotros", "TEXT", false, 0},
        {"paciente", "hc_pap_fecha", "DATE", false, 0},
        {"paciente", "hc_usg_fecha", "DATE", false, 0},
        {"paciente", "hcp_edndocrinos", "TEXT", false, 0},
        {"paciente", "hcp_desarrollopsico_motor9", "TEXT", false, 0},
        {"paciente", "hcp_edadalimentos7", "TEXT", false, 0},
        {"paciente", "hcp_qquirurgicos", "TEXT", false, 0},
        {"paciente", "hcp_quirurgicos", "TEXT", false, 0},
        {"paciente", "doc5", "BLOB", false, 0},
        {"paciente", "doc5n", "TEXT", false, 0},
        {"paciente", "hc_cp_edad_gestacional", "TEXT", false, 0},
        {"ne", "ne_ID", "INTEGER", true, 1},
        {"ne", "ne_IDn", "INTEGER", true, 0},
        {"ne", "paciente_ID", "INTEGER", true, 0},
        {"ne", "ne_fecha", "DATE", true, 0},
        {"ne", "ne_fur", "DATE", false, 0},
        {"ne", "ne_psoap", "TEXT", false, 0},
        {"ne", "nep_semanas", "TEXT", false, 0},
        {"ne", "nep_temperatura", "TEXT", false, 0},
        {"ne", "ne_usg_fecha", "TEXT", false, 0},
        {"ne", "doc1", "BLOB", false, 0},
        {"receta", "re_ID", "INTEGER", true, 1},
        {"receta", "re_IDn", "INTEGER", true, 0},
        {"receta", "re_fecha", "DATE", true, 0},
        {"receta", "cita", "TEXT", false, 0},
        {"receta", "re_hora", "TEXT", false, 0},
        {"detalles_recetas", "id_receta", "INTEGER", true, 0},
        {"detalles_recetas", "pres", "TEXT", false, 0},
        {"medicamentos", "prescripcion", "TEXT", false, 0},
        {"imagenes", "img_ID", "INTEGER", true, 1},
        {"imagenes", "img_IDn", "INTEGER", true, 0},
        {"imagenes", "img_creacion", "DATE", true, 0},
        {"imagenes", "img_dx5", "TEXT", false, 0},
        {"imagenes", "img_foto10", "BLOB", false, 0},
        {"imagenes", "img10n", "TEXT", false, 0},
        {"imagenes", "img10com", "TEXT", false, 0},
        {"documentos", "doc_IDn", "INTEGER", true, 0},
        {"documentos", "doc_creacion", "DATE", false, 0},
        {"galeria_imagenes", "foto", "BLOB", false, 0},
        {"plantillas", "pl_contendio", "TEXT", false, 0},
        {"menu_valores", "categoria", "TEXT", true, 0},
        {"expediente", "parametro_ID", "INTEGER", true, 0},
        {"archivos", "miniatura", "TEXT", false, 0},
        {"embarazo", "paciente_id", "INTEGER", true, 0},
        {"embarazo", "fur", "DATE", false, 0},
        {"embarazo", "reporte_fecha_inicial", "DATE", false, 0},
        {"centro", "cen_centro", "BLOB", false, 0},
        {"centro", "cen_membretado", "TEXT", false, 0},
        {"medico", "med_usuario", "INTEGER", false, 0},
        {"medico", "med_especialidad_sistema", "TEXT", false, 0},
        {"usuarios", "ID", "INTEGER", true, 1},
        {"usuarios", "rol", "TEXT", false, 0},
        {"config", "version_db", "INTEGER", false, 0},
        {"config", "storage", "TEXT", false, 0},
        {"config", "doc_pdf1", "BLOB", false, 0},
        {"config", "receta_pdf2", "BLOB", false, 0},
        {"config", "receta_pdf2_nombe", "TEXT", false, 0},
        {"config", "img_pdf_blob", "BLOB", false, 0},
        {"config", "img_foto10_height", "TEXT", false, 0},
        {"dx", "dxID", "INTEGER", false, 1},
        {"dx", "codigo", "TEXT", false, 0},
    };
    for (const Expected& expected : spotChecks) {
        // Without this flag a name that matches no column would run no comparison at all and pass
        // unnoticed.
        bool found = false;
        for (const ColumnInfo& column : columns(QString::fromLatin1(expected.table))) {
            // This comparison minds letter case, although SQLite would not, so the case of the
            // declared names is fixed as well.
            if (column.name != QLatin1String(expected.column))
                continue;
            found = true;
            EXPECT_EQ(column.type, QString::fromLatin1(expected.type)) << expected.table << "." << expected.column;
            EXPECT_EQ(column.notNull, expected.notNull) << expected.table << "." << expected.column;
            EXPECT_EQ(column.pk, expected.pk) << expected.table << "." << expected.column;
        }
        EXPECT_TRUE(found) << expected.table << "." << expected.column;
    }
}

// The comparison is exact, so the absent hc_edadestimada is not confused with the real column
// hc_edadestiamda, whose letters differ. An empty column list would pass here;
// EachTableHasItsColumns rules that out.
TEST_F(CreationSchemaTest, NoControlNameIsAColumn)
{
    // Control names that look like columns.
    for (const char* name : {"hc_ec", "hc_edadestimada", "hc_dx1", "hc_doc_1", "hc_menopausia_edad"})
        for (const ColumnInfo& column : columns(QStringLiteral("paciente")))
            EXPECT_NE(column.name, QString::fromLatin1(name));
    // The same check for the note table, against its own list of names.
    for (const char* name : {"ne_nota_medica", "ne_edadestimada", "ne_dx1", "ne_creacion"})
        for (const ColumnInfo& column : columns(QStringLiteral("ne")))
            EXPECT_NE(column.name, QString::fromLatin1(name));
}

// Inserts one row with key 42 into each table and asks for its rowid. They agree only when the key
// is an alias of the rowid, which in SQLite takes a single column declared INTEGER PRIMARY KEY.
TEST_F(CreationSchemaTest, KeysAreRowidAliasesAndAutoincrementWhereStated)
{
    for (const TableFacts& facts : tableFacts) {
        const QString table = QString::fromLatin1(facts.table);
        int keyColumns = 0;
        // The names and values grow in step, starting with the key, so position n of one list
        // belongs to position n of the other.
        QStringList names{QString::fromLatin1(facts.key)};
        QVariantList values{42};
        for (const ColumnInfo& column : columns(table)) {
            keyColumns += column.pk != 0;
            if (column.pk != 0)
                EXPECT_EQ(column.name, QString::fromLatin1(facts.key)) << facts.table;
            else if (column.notNull) {
                // Columns that refuse NULL need some value or the insert fails. A 7 will do for
                // any of them, since SQLite does not reject a number in a TEXT or DATE column.
                names << column.name;
                values << 7;
            }
        }
        EXPECT_EQ(keyColumns, 1) << facts.table;
        QStringList placeholders;
        // One question mark for each name. For documentos the result is INSERT INTO documentos
        // (doc_ID, doc_IDn, paciente_ID) VALUES (?, ?, ?), bound to 42, 7 and 7.
        placeholders.fill(QStringLiteral("?"), names.size());
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                            values));
        EXPECT_EQ(describe(scalar(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = 42").arg(table, QLatin1String(facts.key)))),
                  QStringLiteral("integer 42"))
            << facts.table;
    }
    // SQLite adds a table to sqlite_sequence at its first insert if its key is AUTOINCREMENT. The
    // loop above put a row into every table, so the names found now are exactly the tables
    // declared that way. The query must therefore come after the loop.
    QStringList sequenced;
    for (const QVariantList& row : query(QStringLiteral("SELECT name FROM sqlite_sequence ORDER BY name")))
        sequenced << row[0].toString();
    EXPECT_EQ(sequenced, (QStringList{QStringLiteral("detalles_recetas"), QStringLiteral("embarazo"),
                                      QStringLiteral("medicamentos"), QStringLiteral("menu_valores")}));
}

TEST_F(CreationSchemaTest, QuotedCreateTextsAreUsedAsGiven)
{
    // SQLite keeps the text of a CREATE TABLE statement in sqlite_master, so a new database
    // differs from an expected one even by a space.
    const QStringList statements = CreationSchema::tables();
    // Seven of the eighteen statements, compared character by character. Double spaces, as in
    // "prescripcion  TEXT", and missing ones, as in "TEXT,doc_creacion", belong to the expected
    // text and must not be tidied.
    const QString quoted[] = {
        QStringLiteral("CREATE TABLE medicamentos (id_medicamento INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "categoria TEXT, nombre TEXT, prescripcion  TEXT)"),
        QStringLiteral("CREATE TABLE documentos (doc_ID INTEGER NOT NULL, doc_IDn INTEGER NOT NULL, paciente_ID "
                       "INTEGER NOT NULL, doc_nombre_paciente TEXT,doc_creacion DATE, doc_titulo TEXT, doc_contenido "
                       "TEXT, doc_medico INTEGER, doc_centro INTEGER, PRIMARY KEY(doc_ID))"),
        QStringLiteral("CREATE TABLE galeria_imagenes (galeria_ID INTEGER NOT NULL, titulo_foto TEXT,  "
                       "comentarios_foto TEXT, fecha_foto DATE, foto BLOB, nombre_archivo TEXT, categoria TEXT, "
                       "PRIMARY KEY(galeria_ID))"),
        QStringLiteral("CREATE TABLE plantillas (pl_ID INTEGER NOT NULL, pl_codigo TEXT, pl_nombre TEXT, "
                       "pl_contendio TEXT, PRIMARY KEY(pl_ID))"),
        QStringLiteral("CREATE TABLE menu_valores (id  INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, categoria TEXT "
                       "NOT NULL, nombre TEXT, parametro1 TEXT, parametro2 TEXT)"),
        QStringLiteral("CREATE TABLE expediente (ID INTEGER NOT NULL, paciente_ID INTEGER NOT NULL, parametro_ID "
                       "INTEGER NOT NULL, categoria TEXT, actualizado TEXT, valor1 TEXT, valor2 TEXT, valor3 TEXT, "
                       "PRIMARY KEY(ID))"),
        QStringLiteral("CREATE TABLE archivos (ID INTEGER NOT NULL, paciente_ID INTEGER NOT NULL, modulo TEXT, tipo "
                       "TEXT, nombre TEXT, archivo TEXT, ruta TEXT, miniatura TEXT, creacion TEXT, PRIMARY KEY(ID))"),
    };
    for (const QString& text : quoted)
        EXPECT_TRUE(statements.contains(text)) << qPrintable(text);
}

TEST_F(CreationSchemaTest, DeclaredOrderOfCentroAndOfThePrintColumns)
{
    // table_info returns the columns in declared order, which is also the order of SELECT * and of
    // an INSERT that names no columns.
    QStringList centro;
    for (const ColumnInfo& column : columns(QStringLiteral("centro")))
        centro << column.name;
    EXPECT_EQ(centro.join(QLatin1Char(' ')),
              QStringLiteral("cen_id cen_nombre cen_slogan cen_direccion cen_telefonos cen_email cen_pagina_web "
                             "cen_horarios cen_logo1 cen_logo2 cen_centro cen_membretado"));

    // The 56 print columns of step 12 follow the five settings, then the 62 of step 13.
    QMap<QString, int> position;
    // Maps each name to its zero-based position, so the settings take 0 to 4 and the first print
    // column is at 5.
    for (const ColumnInfo& column : columns(QStringLiteral("config")))
        position.insert(column.name, column.cid);
    // The entries mark the borders of the blocks: 56 columns fill 5 to 60, ending with
    // receta_nota_font, and 62 fill 61 to 122, ending with doc_etiqueta; 5 + 56 + 62 = 123, the
    // column count of config. The ten photos take four columns each, so they run from 74 to 113.
    const QList<std::pair<const char*, int>> expected{
        {"doc_paciente_left", 5},  {"doc_pdf1", 24},         {"doc_pdf1_nombre", 25},
        {"receta_paciente_left", 26}, {"receta_pdf2", 54},   {"receta_pdf2_nombe", 55},
        {"receta_nota_font", 60},  {"img_paciente_left", 61}, {"img_documento_width", 73},
        {"img_foto1_left", 74},    {"img_foto1_height", 77},  {"img_foto10_height", 113},
        {"img_nombre_medico_font", 114}, {"img_pdf_blob", 121}, {"doc_etiqueta", 122},
    };
    // The fallback is -1 because 0 is a real position; a column that is missing thus fails
    // clearly.
    for (const auto& [name, cid] : expected)
        EXPECT_EQ(position.value(QLatin1String(name), -1), cid) << name;
}

TEST_F(CreationSchemaTest, DefaultRowsBindEveryValue)
{
    // This test only reads the statements and does not run them. Without a quote mark in the SQL
    // there is no text literal in it, so text has to travel in the value list, where an apostrophe
    // in the user name does no harm.
    for (const BoundStatement& statement : CreationSchema::defaultRows(account)) {
        EXPECT_TRUE(statement.sql.startsWith(QLatin1String("INSERT INTO "))) << qPrintable(statement.sql);
        EXPECT_FALSE(statement.sql.contains(QLatin1Char('\''))) << qPrintable(statement.sql);
        // Counting question marks works as a count of placeholders because the check above has
        // ruled out quoted text that might contain one.
        EXPECT_EQ(statement.sql.count(QLatin1Char('?')), statement.values.size()) << qPrintable(statement.sql);
    }
}

TEST_F(CreationSchemaTest, DefaultRowsOfTheSingleRowTables)
{
    insertDefaultRows();

    // A query and the one row it must return.
    struct Expected {
        const char* query;
        QVariantList row;
    };
    // typeof() shows how SQLite really stored a value, so version 16 kept as text would be
    // noticed. The med_usuario of 2 is the ID of the row in usuarios, and the two must change
    // together. An empty QVariant() expects NULL.
    const Expected expected[] = {
        {"SELECT ID, version_db, typeof(version_db), dialogo_impresion, storage, patch_app FROM config",
         {qint64(1), qint64(16), QStringLiteral("integer"), QStringLiteral("True"), QStringLiteral("Google Drive"),
          QVariant()}},
        {"SELECT cen_id, cen_membretado, cen_nombre, cen_logo1 FROM centro",
         {qint64(1), QStringLiteral("C"), QVariant(), QVariant()}},
        {"SELECT med_id, med_usuario, typeof(med_usuario), med_especialidad_sistema, med_nombre, med_cedula FROM medico",
         {qint64(1), qint64(2), QStringLiteral("integer"), QStringLiteral("4"), QStringLiteral("Dr"), QVariant()}},
        {"SELECT ID, usuario, password, config4, config5, rol FROM usuarios",
         {qint64(2), account.user, account.passwordHash, QStringLiteral("REC0012"), QVariant(),
          QStringLiteral("Medico")}},
    };
    for (const Expected& each : expected) {
        const QList<QVariantList> rows = query(QString::fromLatin1(each.query));
        // The assertion on the size also guards the call to first(), which must not be made on an
        // empty list.
        ASSERT_EQ(rows.size(), 1) << each.query;
        EXPECT_EQ(describe(rows.first()), describe(each.row)) << each.query;
    }

    // Every column the inserts do not name holds NULL.
    const std::pair<const char*, int> namedColumns[] = {{"config", 4}, {"centro", 2}, {"medico", 4}, {"usuarios", 5}};
    // The numbers count the columns that the default rows fill. For config these are ID,
    // version_db, dialogo_impresion and storage, so 4 of its 123 columns hold a value.
    for (const auto& [table, named] : namedColumns) {
        const QList<QVariantList> rows = query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        ASSERT_EQ(rows.size(), 1) << table;
        int notNull = 0;
        // Adds 1 for each value that is not NULL. An empty string would count too, so a column
        // filled with one is noticed.
        for (const QVariant& value : rows.first())
            notNull += !value.isNull();
        EXPECT_EQ(notNull, named) << table;
    }

    // Every other table but menu_valores starts empty.
    for (const TableFacts& facts : tableFacts) {
        // Five of the eighteen tables receive seed rows and are skipped here; the other thirteen
        // must have none.
        const QString table = QString::fromLatin1(facts.table);
        if (QStringList{QStringLiteral("config"), QStringLiteral("centro"), QStringLiteral("medico"),
                        QStringLiteral("usuarios"), QStringLiteral("menu_valores")}
                .contains(table))
            continue;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 0) << facts.table;
    }
}

TEST_F(CreationSchemaTest, ValueListSeedRows)
{
    insertDefaultRows();

    // The gallery and custom-record entries, first and in this order (accents precomposed).
    const QStringList fixedEntries{
        QStringLiteral("nombre_galeria|Cirugias"),
        QStringLiteral("menu_expdiente|Menu 1"),       QStringLiteral("menu_expdiente|Menu 2"),
        QStringLiteral("menu_expdiente|Menu 3"),       QStringLiteral("menu_expdiente|Menu 4"),
        QStringLiteral("menu_05|Sist\u00f3lica"),      QStringLiteral("menu_05|Diast\u00f3lica"),
        QStringLiteral("menu_05|FC"),                  QStringLiteral("menu_05|FR"),
        QStringLiteral("menu_05|Temp"),                QStringLiteral("menu_05|Peso"),
        QStringLiteral("menu_05|Talla"),               QStringLiteral("menu_05|IMC"),
        QStringLiteral("menu_05|Cintura"),             QStringLiteral("menu_05|Cadera"),
        QStringLiteral("menu_05|ICC"),                 QStringLiteral("menu_05|Exploraci\u00f3n f\u00edsica"),
        QStringLiteral("menu_05|Estudios"),            QStringLiteral("menu_05|Resultados"),
        QStringLiteral("menu_06|Motivo de la Cosulta"), QStringLiteral("menu_06|Plan"),
        QStringLiteral("menu_06|Diagn\u00f3stico"),    QStringLiteral("menu_06|Tratamientos"),
    };
    // The category and the name are joined into one text, so an entry stored under the wrong
    // category fails too. The ids rise with each insert, so ordering by id gives the order of
    // insertion.
    QStringList stored;
    for (const QVariantList& row : query(QStringLiteral("SELECT categoria, nombre FROM menu_valores ORDER BY id")))
        stored << row[0].toString() + QLatin1Char('|') + row[1].toString();
    // Stops here when there are too few rows, so that the comparison below concerns the content
    // and not a shortened list.
    ASSERT_GE(stored.size(), fixedEntries.size());
    // Only the first 23 rows are compared one by one: 1 for the gallery, 4 for menu_expdiente, 14
    // for menu_05 and 4 for menu_06. The lists after them are checked by count.
    EXPECT_EQ(stored.mid(0, fixedEntries.size()), fixedEntries);

    // The counted lists and those that only "start with entries".
    const std::pair<const char*, int> counted[] = {
        {"nombre_galeria", 1}, {"menu_expdiente", 4}, {"menu_05", 14}, {"menu_06", 4},
        {"origen", 1},         {"civil", 6},          {"religion", 3}, {"escolaridad", 5},
        {"nacionalidad", 1},   {"ocupacion", 15},     {"metodo_anticonceptivo", 10},
    };
    // Collects the rows of all the known categories, to be compared with the size of the whole
    // table.
    int total = 0;
    for (const auto& [category, count] : counted) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM menu_valores WHERE categoria = ?"),
                         {QString::fromLatin1(category)})
                      .toInt(),
                  count)
            << category;
        total += count;
    }
    // The fixed entries give 23 and the seven other lists 1 + 6 + 3 + 5 + 1 + 15 + 10 = 41,
    // together 64. It fails when someone changes a number in the list above without meaning to
    // change the total.
    EXPECT_EQ(total, 64);
    // These three lists need at least two entries but have no fixed length, so the count found is
    // what goes into the total.
    for (const char* category : {"motivo_cita", "cita", "referencia"}) {
        const int count = scalar(QStringLiteral("SELECT count(*) FROM menu_valores WHERE categoria = ?"),
                                 {QString::fromLatin1(category)})
                              .toInt();
        EXPECT_GE(count, 2) << category;
        total += count;
    }
    // The known categories must account for all rows; a single row under another category, or a
    // misspelled one, makes the table larger than the total.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM menu_valores")).toInt(), total)
        << "entries in a category the new database should not fill";

    // Seed rows name only categoria and nombre; no entry is empty or repeated.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM menu_valores WHERE parametro1 IS NOT NULL OR parametro2 "
                                    "IS NOT NULL")).toInt(),
              0);
    // NULL and the empty string are different values in SQL, so both have to be asked for.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM menu_valores WHERE nombre IS NULL OR nombre = ''")).toInt(), 0);
    // DISTINCT folds equal pairs of category and name into one, so the count drops below the total
    // as soon as a pair occurs twice. The same name under two categories is allowed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT categoria, nombre FROM menu_valores)")).toInt(),
              total);
}

} // namespace
