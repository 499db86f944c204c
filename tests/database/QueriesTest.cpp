/*
 * Runs the searches, deletes and key generators of QelDatabase on a real database and checks which
 * rows they find, remove or count. Methods of the same shape are listed in tables of cases, as
 * member pointers or lambdas held in std::function, and one loop exercises them all. Rows go in as
 * plain SQL through execute(), and results come back through column() or count(), so the methods
 * under test do not vouch for one another. Cases of one test share a database: rows put in by one
 * case are still there for the next unless the test removes them.
 */
#include "DatabaseTest.h"

#include "imaging/ImagingReportRow.h"

#include <functional>

namespace {

using Finder = std::function<std::optional<RecordSet>(QelDatabase&, const QString&)>;
using Deleter = std::function<bool(QelDatabase&, const QString&)>;
using Generator = std::function<qint64(QelDatabase&)>;

// Walks a record set from its current row to the end and returns one column as text, in the order
// of the rows. A failed query and one without matches both give an empty list, so a test that must
// tell them apart checks has_value() first.
QStringList column(std::optional<RecordSet> rows, const QString& name)
{
    QStringList values;
    for (; rows && !rows->AfterLastRow(); rows->MoveNext())
        values << rows->Text(name);
    return values;
}

} // namespace

// Adds row counting by plain SQL, to see what a delete really did whatever its return value says.
class QueriesTest : public DatabaseTest {
protected:
    // The default condition 1 is true for each row, so count(table) is the size of the table. Both
    // texts become part of the statement, so they must be SQL written in the test.
    int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        // Passing both texts to one arg() call fills them in together, so a percent sign followed
        // by a digit in the condition is not taken for a placeholder.
        return scalar(QStringLiteral("SELECT count(*) AS value FROM %1 WHERE %2").arg(table, where)).toInt();
    }
};

// Builds each insert from the table's own schema, so the same loop serves fourteen tables with
// different required columns.
TEST_F(QueriesTest, FindersReturnTheRowOfTheirKeyOnly)
{
    // The key column serves twice: it receives the test's number and is read back from the row
    // found.
    struct Case {
        const char* name;
        Finder find;
        QString table;
        QString key;
    };
    const Case cases[] = {
        {"IDPacientes", &QelDatabase::IDPacientes, "paciente", "paciente_ID"},
        {"IDNotas", &QelDatabase::IDNotas, "ne", "ne_ID"},
        {"IDRecetas", &QelDatabase::IDRecetas, "receta", "re_ID"},
        {"IDImagenes", &QelDatabase::IDImagenes, "imagenes", "img_ID"},
        {"IDDocumentos", &QelDatabase::IDDocumentos, "documentos", "doc_ID"},
        {"IDCatalogo", &QelDatabase::IDCatalogo, "medicamentos", "id_medicamento"},
        {"IDGaleria", &QelDatabase::IDGaleria, "galeria_imagenes", "galeria_ID"},
        {"IDPlantilla", &QelDatabase::IDPlantilla, "plantillas", "pl_ID"},
        {"IDMenuValores", &QelDatabase::IDMenuValores, "menu_valores", "id"},
        {"BuscarConfig", &QelDatabase::BuscarConfig, "config", "ID"},
        {"BuscarCentro", &QelDatabase::BuscarCentro, "centro", "cen_id"},
        {"BuscarMedico", &QelDatabase::BuscarMedico, "medico", "med_id"},
        {"BuscarUsuarioID", &QelDatabase::BuscarUsuarioID, "usuarios", "ID"},
        {"BuscarEmbarazo", &QelDatabase::BuscarEmbarazo, "embarazo", "paciente_id"},
    };
    for (const Case& c : cases) {
        // Every NOT NULL column of these tables is a key or a patient key; fill them alike.
        QStringList required;
        std::optional<RecordSet> info = database().SQLSelect(QStringLiteral("PRAGMA table_info(%1)").arg(c.table));
        for (; info && !info->AfterLastRow(); info->MoveNext()) {
            // The key is skipped here because it heads the column list below; named twice, it
            // would make the insert invalid.
            if (info->Integer(QStringLiteral("notnull")) && info->Text(QStringLiteral("name")) != c.key)
                required << info->Text(QStringLiteral("name"));
        }
        // 300 is the beginning of 3000, so a finder that compared by prefix would return both rows
        // and fail.
        for (int key : {300, 3000}) {
            QStringList columns{c.key};
            QVariantList values{key};
            for (const QString& name : required) {
                columns << name;
                // A category gets a text, the other required columns simply repeat the key.
                values << (name == QStringLiteral("categoria") ? QVariant(QStringLiteral("x")) : QVariant(key));
            }
            // One question mark is written per column: for a table that requires just patient and
            // date columns besides its key, the list becomes ?,?,? when there are two of them.
            execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(c.table, columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    values);
        }
        EXPECT_EQ(column(c.find(database(), QStringLiteral("300")), c.key), QStringList{QStringLiteral("300")}) << c.name;
        // 301 lies between the stored keys and belongs to no row, so a finder that settled for a
        // near key would show here.
        std::optional<RecordSet> none = c.find(database(), QStringLiteral("301"));
        ASSERT_TRUE(none.has_value()) << c.name << ": no match is an empty record set, not a failure";
        EXPECT_TRUE(none->AfterLastRow()) << c.name;
        // Reading a column past the last row gives an empty text, which lets callers read a field
        // without testing for a match first.
        EXPECT_EQ(none->Text(c.key), QString()) << c.name;
    }
}

// Runs the four per-patient lists over rows whose dates partly tie, to separate the order by date
// from the order by sequence number.
TEST_F(QueriesTest, RecordListsAreNewestFirstThenBySequenceAndMatchPrefixes)
{
    const QString insertNote = QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_motivo, ne_dx_tres) VALUES (?,?,?,?,?,?)");
    // Notes 2 and 3 have the same date, so only ne_IDn puts 3 ahead of 2. Note 4 belongs to
    // patient 6 and is the newest, so it would head the list if the patient condition were lost.
    execute(insertNote, {1, 1, 5, QStringLiteral("2026-01-10 09:00:00"), QStringLiteral("Dolor"), QString()});
    execute(insertNote, {2, 2, 5, QStringLiteral("2026-03-01 09:00:00"), QStringLiteral("Control"), QStringLiteral("Migraña")});
    execute(insertNote, {3, 3, 5, QStringLiteral("2026-03-01 09:00:00"), QStringLiteral("Revisión"), QString()});
    execute(insertNote, {4, 1, 6, QStringLiteral("2026-04-01 09:00:00"), QStringLiteral("Dolor"), QString()});

    struct Case {
        QString text;
        QStringList expectedIds;
    };
    // If the percent sign acted as a wildcard, %trol would find note 2 through its reason Control.
    // The text Migr finds the same note through ne_dx_tres, as its reason does not begin that way.
    const Case cases[] = {
        {QString(), {"3", "2", "1"}},       // all of patient 5, newest first, then higher sequence
        {QStringLiteral("2026-03"), {"3", "2"}},
        {QStringLiteral("dolor"), {"1"}},   // ASCII letters match in any case
        {QStringLiteral("Migr"), {"2"}},     // any of the diagnoses
        {QStringLiteral("olor"), {}},        // a prefix, not a substring
        {QStringLiteral("%trol"), {}},      // "%" is the user's text, not a wildcard
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(database().BuscarNotas(QStringLiteral("5"), c.text), QStringLiteral("ne_ID")), c.expectedIds)
            << c.text.toStdString();

    const QString insertPrescription = QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (?,?,?,?)");
    // Prescriptions 1 and 2 tie on their date and 3 is older, so the order 2, 1, 3 shows that the
    // date outranks the sequence number.
    execute(insertPrescription, {1, 1, 5, QStringLiteral("2026-02-01 10:00:00")});
    execute(insertPrescription, {2, 2, 5, QStringLiteral("2026-02-01 10:00:00")});
    execute(insertPrescription, {3, 3, 5, QStringLiteral("2025-12-24 10:00:00")});
    EXPECT_EQ(column(database().BuscarRecetas(QStringLiteral("5"), QString()), QStringLiteral("re_ID")),
              (QStringList{"2", "1", "3"}));
    // The typed text is compared with the beginning of the stored date, so a year alone is enough
    // to search by.
    EXPECT_EQ(column(database().BuscarRecetas(QStringLiteral("5"), QStringLiteral("2025")), QStringLiteral("re_ID")),
              QStringList{"3"});

    const QString insertReport = QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo) VALUES (?,?,?,?,?)");
    execute(insertReport, {1, 1, 5, QStringLiteral("2026-01-05"), QStringLiteral("Ultrasonido pélvico")});
    execute(insertReport, {2, 2, 5, QStringLiteral("2026-02-05"), QStringLiteral("Rayos X")});
    EXPECT_EQ(column(database().BuscarImagenes(QStringLiteral("5"), QString()), QStringLiteral("img_ID")), (QStringList{"2", "1"}));
    EXPECT_EQ(column(database().BuscarImagenes(QStringLiteral("5"), QStringLiteral("ultra")), QStringLiteral("img_ID")), QStringList{"1"});

    const QString insertDocument = QStringLiteral("INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_creacion, doc_titulo) VALUES (?,?,?,?,?)");
    // The patient key 0 is searched like any other. With equal dates, the higher doc_IDn comes
    // first.
    execute(insertDocument, {1, 1, 0, QStringLiteral("2026-01-05"), QStringLiteral("Constancia")});
    execute(insertDocument, {2, 2, 0, QStringLiteral("2026-01-05"), QStringLiteral("Referencia")});
    EXPECT_EQ(column(database().BuscarDocumentos(QStringLiteral("0"), QString()), QStringLiteral("doc_ID")), (QStringList{"2", "1"}));
    EXPECT_EQ(column(database().BuscarDocumentos(QStringLiteral("0"), QStringLiteral("Ref")), QStringLiteral("doc_ID")), QStringList{"2"});
}

// Shows which columns each search looks at, by giving the same or similar texts to searches that
// must answer differently.
TEST_F(QueriesTest, CatalogueTemplateGalleryAndValueListSearches)
{
    // No ids are given, so the engine numbers the drugs in the order written. The third has NULL
    // directions, which a search must pass over without failing.
    execute(QStringLiteral("INSERT INTO medicamentos (categoria, nombre, prescripcion) VALUES "
                           "('Analgésicos','Paracetamol 500 mg','Una tableta cada 8 horas'),"
                           "('Antibióticos','Amoxicilina 500 mg','Una cápsula cada 8 horas'),"
                           "('Analgésicos','Ibuprofeno 400 mg',NULL)"));
    EXPECT_EQ(column(database().BuscarMedicamentos(QStringLiteral("ana")), QStringLiteral("nombre")),
              (QStringList{"Paracetamol 500 mg", "Ibuprofeno 400 mg"})); // by category
    EXPECT_EQ(column(database().BuscarMedicamentos(QStringLiteral("amox")), QStringLiteral("nombre")),
              QStringList{"Amoxicilina 500 mg"});
    // Una c is long enough to separate Una cápsula from Una tableta, which share their first word.
    EXPECT_EQ(column(database().BuscarCatalogo(QStringLiteral("Una c")), QStringLiteral("nombre")),
              QStringList{"Amoxicilina 500 mg"}); // by directions
    // The text that found two drugs by category in BuscarMedicamentos finds none here: the
    // catalogue search leaves the category out.
    EXPECT_EQ(column(database().BuscarCatalogo(QStringLiteral("ana")), QStringLiteral("nombre")), QStringList{});

    // A line of prescription 8 stands between the two of prescription 9, and B is written before
    // A. The result B, A is therefore the order of entry, not the alphabet.
    execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (9,'B',''),(8,'X',''),(9,'A','')"));
    EXPECT_EQ(column(database().BuscarDetalles(QStringLiteral("9")), QStringLiteral("med")), (QStringList{"B", "A"}));
    EXPECT_EQ(column(database().BuscarMedicamentosDetalle(QStringLiteral("9")), QStringLiteral("med")), (QStringList{"B", "A"}));

    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre, pl_contendio) VALUES "
                           "(1,'USG','Ultrasonido','texto'),(2,'RX','Radiografía','texto')"));
    // The same search finds the first template by its name and the second by its code.
    EXPECT_EQ(column(database().BuscarPlantillas(QStringLiteral("ult")), QStringLiteral("pl_ID")), QStringList{"1"});
    EXPECT_EQ(column(database().BuscarPlantillas(QStringLiteral("RX")), QStringLiteral("pl_ID")), QStringList{"2"});

    execute(QStringLiteral("INSERT INTO galeria_imagenes (galeria_ID, titulo_foto, comentarios_foto, fecha_foto, nombre_archivo, categoria) VALUES "
                           "(1,'Antes','', '2026-01-01','a.jpg','Cirugias'),(2,'Después','', '2026-01-02','b.jpg','Cirugias'),"
                           "(3,'Antes','', '2026-01-01','c.jpg','Consultorio')"));
    // The category must match and the text may be empty. With a text, b.j finds picture 2 by the
    // start of its file name.
    EXPECT_EQ(column(database().BuscarGalerias(QStringLiteral("Cirugias"), QString()), QStringLiteral("galeria_ID")), (QStringList{"1", "2"}));
    EXPECT_EQ(column(database().BuscarGalerias(QStringLiteral("Cirugias"), QStringLiteral("b.j")), QStringLiteral("galeria_ID")), QStringList{"2"});
    // Unlike the text, the category is compared whole: Cirugia is only the beginning of Cirugias
    // and finds nothing.
    EXPECT_EQ(column(database().BuscarGalerias(QStringLiteral("Cirugia"), QString()), QStringLiteral("galeria_ID")), QStringList{});

    // The categories come in pairs where one begins the other, dx with dx_img and 1 with 10, so a
    // comparison by prefix would return a value too many.
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('dx','Asma'),('dx_img','Quiste'),('1','uno'),('10','diez')"));
    EXPECT_EQ(column(database().BuscarMenuValores(QStringLiteral("dx")), QStringLiteral("nombre")), QStringList{"Asma"});
    EXPECT_EQ(column(database().BuscarMenuValores(QStringLiteral("1")), QStringLiteral("nombre")), QStringList{"uno"});
}

// What the user types is matched as typed: "%", "_" and "\\" are no wildcards in any search;
// letter case and accents aside, on both sides; a text of any length.
TEST_F(QueriesTest, SearchTextsAreMatchedLiterallyAsideFromCaseAndAccents)
{
    using Find = std::function<std::optional<RecordSet>(const QString&)>;
    // A search is described by how to fill its table and how to run it. Its lambda fixes the
    // patient or category, which leaves the typed text as the only argument.
    struct Search {
        const char* name;
        QString insert; // ?1 the key, ?2 the searched text; empty when an earlier search's rows serve
        Find find;
        QString key;
    };
    // The lambdas keep a reference to this database, so it has to be declared before the table and
    // outlive it.
    QelDatabase& db = database();
    // The order matters: an entry without an insert reads the rows of the entry just before it, as
    // the note list does with those of notes. Moved ahead of it, it would search an empty table.
    const Search searches[] = {
        {"notes", "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_motivo) VALUES (?1, ?1, 5, '2026-01-01', ?2)",
         [&](const QString& text) { return db.BuscarNotas(QStringLiteral("5"), text); }, "ne_ID"},
        {"note list", {}, [&](const QString& text) { return db.BuscarNotasLista(QStringLiteral("5"), text); }, "ne_ID"},
        {"prescriptions", "INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (?1, ?1, 5, ?2)",
         [&](const QString& text) { return db.BuscarRecetas(QStringLiteral("5"), text); }, "re_ID"},
        {"imaging reports", "INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo) VALUES (?1, ?1, 5, '2026-01-01', ?2)",
         [&](const QString& text) { return db.BuscarImagenes(QStringLiteral("5"), text); }, "img_ID"},
        {"imaging page list", {}, [&](const QString& text) { return ImagingReportRow::list(db, QStringLiteral("5"), text); }, "img_ID"},
        {"documents", "INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_creacion, doc_titulo) VALUES (?1, ?1, 5, '2026-01-01', ?2)",
         [&](const QString& text) { return db.BuscarDocumentos(QStringLiteral("5"), text); }, "doc_ID"},
        {"drugs", "INSERT INTO medicamentos (id_medicamento, nombre, prescripcion, categoria) VALUES (?1, ?2, ?2, '')",
         [&](const QString& text) { return db.BuscarMedicamentos(text); }, "id_medicamento"},
        {"catalogue", {}, [&](const QString& text) { return db.BuscarCatalogo(text); }, "id_medicamento"},
        {"gallery", "INSERT INTO galeria_imagenes (galeria_ID, titulo_foto, categoria) VALUES (?1, ?2, 'Cirugias')",
         [&](const QString& text) { return db.BuscarGalerias(QStringLiteral("Cirugias"), text); }, "galeria_ID"},
        {"templates", "INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre) VALUES (?1, ?2, '')",
         [&](const QString& text) { return db.BuscarPlantillas(text); }, "pl_ID"},
    };
    // The texts come in pairs that differ where a wildcard would blur them: read as a pattern, 50%
    // would also find 500 dosis, and a_ would also find axb.
    const QStringList stored{"50% dosis", "500 dosis", "a_b", "axb", "c\\d", "cd", "Ácido fólico", "niño"}; // keys 1 … 8
    struct Case {
        QString text;
        QStringList keys;
    };
    // Accents and case are removed from both sides: ÁCIDO FÓ and Ácido fólico both begin with
    // acido fo once folded, so key 7 is found. SQLite's own LIKE ignores case for ASCII letters
    // only and would miss the accented ones.
    const Case cases[] = {
        {QStringLiteral("50%"), {"1"}},
        {QStringLiteral("50"), {"1", "2"}},
        {QStringLiteral("a_"), {"3"}},
        {QStringLiteral("c\\"), {"5"}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("_"), {}},
        {QStringLiteral("\\%"), {}},
        {QStringLiteral("acido"), {"7"}},
        {QStringLiteral("ÁCIDO FÓ"), {"7"}},
        {QStringLiteral("ácido fol"), {"7"}},
        {QStringLiteral("NIÑ"), {"8"}},
        {QStringLiteral("nino"), {"8"}},
        {QStringLiteral("50% dosis") + QString(60000, QLatin1Char('x')), {}},
    };
    for (const Search& search : searches) {
        // Key 1 takes the text at position 0, and so on up to key 8. The loop does not run for an
        // entry that shares earlier rows.
        for (int key = 1; !search.insert.isEmpty() && key <= stored.size(); ++key)
            execute(search.insert, {key, stored.at(key - 1)});
        for (const Case& c : cases) {
            std::optional<RecordSet> rows = search.find(c.text);
            // Checked before column() turns a failure into an empty list, which the cases that
            // expect no match would accept. The text of over 60000 letters needs this: SQLite's
            // LIKE reports an error for patterns beyond 50000 bytes by default.
            EXPECT_TRUE(rows.has_value()) << search.name << ": " << db.ErrorMessage().toStdString();
            QStringList found = column(std::move(rows), search.key);
            // The searches order their rows differently and this test is about which rows match.
            // Sorting as text is enough because the keys have one digit.
            found.sort();
            // Comparing whole lists also catches duplicates: a drug has the searched text both as
            // name and as directions, and must still be listed once.
            EXPECT_EQ(found, c.keys) << search.name << ", " << c.text.toStdString();
        }
    }
}

// BuscarPacientes gets its whole statement from the caller, so the test covers the statement's
// errors, its order and the binding of its values.
TEST_F(QueriesTest, PatientListRunsTheCallersStatementWithBoundValues)
{
    // The doubled quote is SQL's way of writing one quote inside a text; the surname stored is
    // O'Brien.
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, creacion) VALUES "
                           "(1,'García López','2026-01-01 10:00:00'),(2,'Pérez','2026-02-01 10:00:00'),(3,'O''Brien','2026-03-01 10:00:00')"));
    // An empty statement and one that names an unknown table both count as failures, told apart
    // from no match by the missing record set.
    EXPECT_FALSE(database().BuscarPacientes(QString()).has_value());
    EXPECT_FALSE(database().BuscarPacientes(QStringLiteral("SELECT * FROM nowhere")).has_value());
    EXPECT_EQ(column(database().BuscarPacientes(QStringLiteral("SELECT * FROM paciente ORDER BY creacion DESC, paciente_ID DESC")),
                     QStringLiteral("paciente_ID")),
              (QStringList{"3", "2", "1"}));
    // Spliced into the statement, the first text would break its quoting and the second would make
    // the condition true for each row. As bound values both are just surnames to look for.
    for (const QString& typed : {QStringLiteral("O'Brien"), QStringLiteral("' OR 1=1 --")}) {
        // Here the percent signs are the caller's own wildcards, put around the typed text to find
        // it anywhere in the surname.
        const QStringList found = column(database().BuscarPacientes(QStringLiteral("SELECT * FROM paciente WHERE paciente_apellidos LIKE ?"),
                                                                    {QLatin1Char('%') + typed + QLatin1Char('%')}),
                                         QStringLiteral("paciente_ID"));
        EXPECT_EQ(found, typed.startsWith(QLatin1Char('O')) ? QStringList{"3"} : QStringList{}) << typed.toStdString();
    }
}

// Gives two patients the same set of rows, so that each table can show both what must go and what
// must stay.
TEST_F(QueriesTest, DeletingAPatientRemovesEveryRowOfItsOwnOnly)
{
    // The patient's number also serves as the key of its note, prescription, report and document,
    // so one value fills the inserts.
    for (int patient : {1, 2}) {
        const QVariant p = patient;
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID) VALUES (?)"), {p});
        execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (?, 1, ?, '2026-01-01')"), {p, p});
        execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (?, 1, ?, '2026-01-01')"), {p, p});
        // A prescription line has no patient column. It belongs to the patient only through its
        // prescription, whose key here equals the patient's number.
        execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med) VALUES (?, 'x')"), {p});
        execute(QStringLiteral("INSERT INTO embarazo (paciente_id) VALUES (?)"), {p});
        execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (?, 1, ?, '2026-01-01')"), {p, p});
        execute(QStringLiteral("INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID) VALUES (?, 1, ?)"), {p, p});
        execute(QStringLiteral("INSERT INTO expediente (paciente_ID, parametro_ID) VALUES (?, 1)"), {p});
        execute(QStringLiteral("INSERT INTO archivos (paciente_ID, tipo) VALUES (?, '1')"), {p});
    }
    // detalles_recetas is left out because it has no patient column to filter by; its lines are
    // checked separately.
    const QStringList tables{"paciente", "ne", "receta", "embarazo", "imagenes", "documentos", "expediente", "archivos"};

    // A failing statement part-way makes the whole delete fail; the caller's rollback keeps all.
    execute(QStringLiteral("CREATE TRIGGER keep_reports BEFORE DELETE ON imagenes BEGIN SELECT RAISE(ABORT, 'reports are locked'); END"));
    // The transaction is the caller's: EliminarPacientes only reports the failure, and undoing
    // what it had already deleted is left to SQLCancelTransaction().
    ASSERT_TRUE(database().SQLBeginTransaction());
    EXPECT_FALSE(database().EliminarPacientes(QStringLiteral("1")));
    // The trigger's own text reaches ErrorMessage(). It is read before the rollback, which is a
    // further call on the same database.
    EXPECT_EQ(database().ErrorMessage(), QStringLiteral("reports are locked"));
    ASSERT_TRUE(database().SQLCancelTransaction());
    for (const QString& table : tables)
        EXPECT_EQ(count(table), 2) << table.toStdString();
    EXPECT_EQ(count(QStringLiteral("detalles_recetas")), 2);

    // With the trigger still in place the second attempt would fail like the first.
    execute(QStringLiteral("DROP TRIGGER keep_reports"));
    ASSERT_TRUE(database().SQLBeginTransaction());
    EXPECT_TRUE(database().EliminarPacientes(QStringLiteral("1")));
    ASSERT_TRUE(database().SQLEndTransaction());
    for (const QString& table : tables) {
        const QString patientColumn = table == QStringLiteral("embarazo") ? QStringLiteral("paciente_id") : QStringLiteral("paciente_ID");
        // Nothing of patient 1 may remain, and exactly one row of patient 2: a missing WHERE would
        // fail the second check, not the first.
        EXPECT_EQ(count(table, patientColumn + QStringLiteral("=1")), 0) << table.toStdString();
        EXPECT_EQ(count(table, patientColumn + QStringLiteral("=2")), 1) << table.toStdString();
    }
    // group_concat joins the remaining prescription keys into one text, so 2 means that a single
    // line is left and that it is the other patient's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(id_receta) AS value FROM detalles_recetas")), QStringLiteral("2"));
}

// Blocks only the delete on the lines, so success of the prescription's own delete cannot hide the
// failure of the other.
TEST_F(QueriesTest, DeletingAPrescriptionChecksBothStatements)
{
    execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (4, 1, 1, '2026-01-01')"));
    execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med) VALUES (4, 'a'), (4, 'b')"));
    execute(QStringLiteral("CREATE TRIGGER keep_lines BEFORE DELETE ON detalles_recetas BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    ASSERT_TRUE(database().SQLBeginTransaction());
    EXPECT_FALSE(database().EliminarRecetas(QStringLiteral("4")));
    ASSERT_TRUE(database().SQLCancelTransaction());
    // Both counts are back to their first values, whichever of the two statements ran first.
    EXPECT_EQ(count(QStringLiteral("receta")), 1);
    EXPECT_EQ(count(QStringLiteral("detalles_recetas")), 2);

    execute(QStringLiteral("DROP TRIGGER keep_lines"));
    // This call runs without a transaction around it, so the method does not need the caller to
    // open one.
    EXPECT_TRUE(database().EliminarRecetas(QStringLiteral("4")));
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(count(QStringLiteral("receta")) + count(QStringLiteral("detalles_recetas")), 0);
}

// Puts two neighbouring keys into each table and deletes one, so a condition that is too wide or
// on the wrong column shows in the counts.
TEST_F(QueriesTest, SingleRowDeletesTakeOnlyTheirKey)
{
    struct Case {
        const char* name;
        Deleter remove;
        QString insert;
        QString table;
        QString key;
    };
    // For the prescription lines the key is id_detalle, the line, and not id_receta: both rows
    // belong to prescription 1, yet only one may go.
    const Case cases[] = {
        {"EliminarNotas", &QelDatabase::EliminarNotas, "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (?, 1, 1, 'd')", "ne", "ne_ID"},
        {"EliminarRecetasDetalle", &QelDatabase::EliminarRecetasDetalle, "INSERT INTO detalles_recetas (id_detalle, id_receta) VALUES (?, 1)", "detalles_recetas", "id_detalle"},
        {"EliminarImagenes", &QelDatabase::EliminarImagenes, "INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (?, 1, 1, 'd')", "imagenes", "img_ID"},
        {"EliminarDocumentos", &QelDatabase::EliminarDocumentos, "INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID) VALUES (?, 1, 1)", "documentos", "doc_ID"},
        {"EliminarCatalogo", &QelDatabase::EliminarCatalogo, "INSERT INTO medicamentos (id_medicamento) VALUES (?)", "medicamentos", "id_medicamento"},
        {"EliminarGaleria", &QelDatabase::EliminarGaleria, "INSERT INTO galeria_imagenes (galeria_ID) VALUES (?)", "galeria_imagenes", "galeria_ID"},
        {"EliminarPlantillas", &QelDatabase::EliminarPlantillas, "INSERT INTO plantillas (pl_ID) VALUES (?)", "plantillas", "pl_ID"},
        {"EliminarMenuValores", &QelDatabase::EliminarMenuValores, "INSERT INTO menu_valores (id, categoria) VALUES (?, 'x')", "menu_valores", "id"},
    };
    for (const Case& c : cases) {
        execute(c.insert, {500});
        execute(c.insert, {501});
        // Counted after the inserts and compared as a difference, so rows already in the table do
        // not matter.
        const int before = count(c.table);
        EXPECT_TRUE(c.remove(database(), QStringLiteral("500"))) << c.name;
        EXPECT_EQ(count(c.table), before - 1) << c.name;
        // The total alone would also fit if the wrong row had gone, so the neighbour 501 is looked
        // for by its key.
        EXPECT_EQ(count(c.table, c.key + QStringLiteral("=501")), 1) << c.name;
        EXPECT_TRUE(c.remove(database(), QStringLiteral("999"))) << c.name << ": no such row is no error";
    }
}

// Asks for a key on an empty table, on one with a gap and on one that is gone, in that order.
TEST_F(QueriesTest, KeyGeneratorsGiveTheNextKey)
{
    struct Case {
        const char* name;
        Generator next;
        QString insert; // takes the key, then the patient
        QString table;
    };
    const QString patient1 = QStringLiteral("1");
    // Every insert is given two values. Tables filled without a patient use the second in WHERE ?
    // > 0, which holds for the 1 passed and so lets the row in.
    const Case cases[] = {
        {"GenerarPacienteID", &QelDatabase::GenerarPacienteID, "INSERT INTO paciente (paciente_ID) SELECT ? WHERE ? > 0", "paciente"},
        {"GenerarNotaID", &QelDatabase::GenerarNotaID, "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (?, 1, ?, 'd')", "ne"},
        {"GenerarRecetaID", &QelDatabase::GenerarRecetaID, "INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (?, 1, ?, 'd')", "receta"},
        {"GenerarImagenesID", &QelDatabase::GenerarImagenesID, "INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (?, 1, ?, 'd')", "imagenes"},
        {"GenerarDocumentosID", &QelDatabase::GenerarDocumentosID, "INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID) VALUES (?, 1, ?)", "documentos"},
        {"GenerarMedicamentosID", &QelDatabase::GenerarMedicamentosID, "INSERT INTO medicamentos (id_medicamento) SELECT ? WHERE ? > 0", "medicamentos"},
        {"GenerarPlantillaID", &QelDatabase::GenerarPlantillaID, "INSERT INTO plantillas (pl_ID) SELECT ? WHERE ? > 0", "plantillas"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.next(database()), 1) << c.name << ": first key";
        execute(c.insert, {1, 1});
        execute(c.insert, {5, 1});
        // Keys 1 and 5 give 6, the highest plus one; the gap from 2 to 4 is not filled. As the
        // repeated call gives 6 again, a caller must insert its row before asking for another key.
        EXPECT_EQ(c.next(database()), 6) << c.name;
        EXPECT_EQ(c.next(database()), 6) << c.name << ": nothing is reserved";
        // Dropping the table makes the query for the highest key fail. The generator then answers
        // 1001, not the 1 it gives for an empty table. This step comes last because the case needs
        // its table until then.
        execute(QStringLiteral("DROP TABLE %1").arg(c.table));
        EXPECT_EQ(c.next(database()), 1001) << c.name << ": unreadable highest key";
    }
}

// The sequence number restarts for each patient, while the record's key stays unique in the whole
// table.
TEST_F(QueriesTest, PerPatientSequencesCountWithinThePatient)
{
    struct Case {
        const char* name;
        std::function<qint64(QelDatabase&, const QString&)> next;
        QString insert; // takes key, sequence number, patient
    };
    const Case cases[] = {
        {"GenerarNotaIDn", &QelDatabase::GenerarNotaIDn, "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (?, ?, ?, 'd')"},
        {"GenerarRecetaIDn", &QelDatabase::GenerarRecetaIDn, "INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (?, ?, ?, 'd')"},
        {"GenerarImagenesIDn", &QelDatabase::GenerarImagenesIDn, "INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (?, ?, ?, 'd')"},
        {"GenerarDocumentosIDn", &QelDatabase::GenerarDocumentosIDn, "INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID) VALUES (?, ?, ?)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.next(database(), QStringLiteral("7")), 1) << c.name;
        // Patient 7 gets the numbers 1 and 2, patient 8 only the number 9.
        execute(c.insert, {1, 1, 7});
        execute(c.insert, {2, 2, 7});
        execute(c.insert, {3, 9, 8});
        // The highest number of patient 7 is 2, so the next is 3; the 9 of the other patient has
        // no influence.
        EXPECT_EQ(c.next(database(), QStringLiteral("7")), 3) << c.name;
        // Patient 8 has one row, numbered 9, and gets 10: the next number follows the highest one
        // and not the count of rows, which would give 2.
        EXPECT_EQ(c.next(database(), QStringLiteral("8")), 10) << c.name;
        // 9 exists as a sequence number but not as a patient, so patient 9 starts at 1.
        EXPECT_EQ(c.next(database(), QStringLiteral("9")), 1) << c.name;
    }
}
