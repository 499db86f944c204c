/*
 * Holds the schema upgrades as data: it builds lists of SQL statements and runs none of them.
 * Small builders turn table and column names into statements, whose lists are strung together in
 * order and tied to the version they start from. The resulting table is built once, on first use,
 * and a step is then looked up by the version text of a file. A statement that writes a row also
 * carries a query that finds out whether the value is already there; one that adds a column or a
 * table leaves that query empty.
 */
#include "database/UpgradeSteps.h"

// The statements with which older versions of the program brought a practice file from one schema
// version to the next, from version 3 to 16, in the order they ran them. Each ALTER TABLE appends
// its column after the table's others, and the rows already stored hold NULL in it.

namespace UpgradeSteps {

namespace {

// "ALTER TABLE table ADD COLUMN column TYPE" for each column, in order; a column given by its name
// alone is TEXT.
QList<UpgradeStatement> addColumns(const QString& table, const QStringList& columns)
{
    QList<UpgradeStatement> statements;
    // One ALTER TABLE per column, since SQLite adds a single column with each. The order of the
    // names is the order in which the columns end up in the table, so sorting or regrouping a list
    // would change the layout of upgraded files.
    for (const QString& column : columns) {
        // "doc_pdf1 BLOB" splits into the name doc_pdf1 and the type BLOB, while "rol" has one
        // part and becomes TEXT. Just the first two words are read: a constraint written after the
        // type would be dropped without notice, and a second space between the words would leave
        // the type empty.
        const QStringList nameAndType = column.split(QLatin1Char(' '));
        const QString& name = nameAndType.first();
        const QString type = nameAndType.size() > 1 ? nameAndType.at(1) : QStringLiteral("TEXT");
        // Table and column are stored beside the SQL, so that whoever handles the statement can
        // tell what it adds without parsing the text. The last member, the query for a value
        // already present, stays empty because no row is written.
        statements << UpgradeStatement{UpgradeStatement::Kind::AddColumn,
                                       QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, name, type),
                                       table, name, {}};
    }
    return statements;
}

// The table's name is given twice, once in `sql` and once in `table`. Nothing here compares them,
// so the two must be kept equal by hand.
QList<UpgradeStatement> createTable(const QString& table, const QString& sql)
{
    // The outer braces make a list of one statement, so that the result can stand beside the
    // longer lists in join. The column and the query stay empty.
    return {{UpgradeStatement::Kind::CreateTable, sql, table, {}, {}}};
}

// An UPDATE that gives a new column of a single-row table its starting value. The value a file
// already holds there is the user's choice and stays.
QList<UpgradeStatement> setStartingValue(const QString& sql, const QString& table, const QString& column,
                                         const QString& keyCondition)
{
    // For the letterhead mode this gives SELECT 1 FROM centro WHERE cen_id=1 AND cen_membretado <>
    // ''. A column just added holds NULL, and a comparison with NULL is never true, so the query
    // finds no row and the starting value is still due. A row found means that the value is
    // already set.
    const QString alreadySet =
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3 <> ''").arg(table, keyCondition, column);
    // `sql` arrives whole, with its own WHERE, so its condition must pick the same row as
    // keyCondition; otherwise the query would answer for one row and the UPDATE change another.
    // Both name the new column, so this statement has to come after the one that adds it.
    return {{UpgradeStatement::Kind::WriteRow, sql, table, column, {alreadySet, {}}}};
}

// The inserts of one value list's starting entries, each left out when the list has the entry.
QList<UpgradeStatement> valueListEntries(const QString& category, const QStringList& names)
{
    QList<UpgradeStatement> statements;
    // Each name gets its own insert and its own query, so a list that holds some of the entries
    // can be completed without repeating those. With four names and two already stored, two of the
    // four queries find a row.
    for (const QString& name : names) {
        // The name is put between single quotes in the INSERT, where a quote of its own would end
        // the text early. Q_ASSERT does nothing in release builds, so this catches a wrong entry
        // during development only. The category is spliced in the same way but not checked, and
        // must have no quote either.
        Q_ASSERT(!name.contains(QLatin1Char('\'')));
        // An entry is the pair of category and name, so the same name in another category does not
        // count as present. The query binds the pair as values, while the INSERT has it written in
        // its text and carries no values. Columns of menu_valores that the INSERT does not name,
        // such as parametro1 and parametro2, are left to their defaults.
        statements << UpgradeStatement{
            UpgradeStatement::Kind::WriteRow,
            QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('%1','%2')").arg(category, name),
            QStringLiteral("menu_valores"),
            {},
            {QStringLiteral("SELECT 1 FROM menu_valores WHERE categoria = ? AND nombre = ?"), {category, name}}};
    }
    return statements;
}

QList<UpgradeStatement> join(std::initializer_list<QList<UpgradeStatement>> groups)
{
    QList<UpgradeStatement> statements;
    // Appending a list adds its elements one after another, not the list as a single item. In the
    // step from version 3, 7 columns of paciente and 12 of ne become 19 statements, those of
    // paciente first. This order matters where a later group relies on an earlier one, as an
    // UPDATE does on the column added before it.
    for (const QList<UpgradeStatement>& group : groups)
        statements << group;
    return statements;
}

// The number of an entry is the version the file has before the step, so the entry 15 leads to
// version 16. A new step goes at the end under the next number, and each number may stand here
// once, because the search in startingAt stops at the first match.
QList<UpgradeStep> buildSteps()
{
    // The entry for 7 has no statements but must stay: without it a file at version 7 would find
    // no step and could not go on to 8. The longest mix is the entry for 14, with 2 columns, 2
    // tables and 4 + 14 + 4 list entries, 26 statements in all. Names written as plain literals
    // are converted to QString as UTF-8, so this source has to be saved in UTF-8 for "Sistólica"
    // and the other accented entries to reach the table intact.
    return {
        // the left eye of the ophthalmology examination
        {3, join({
            addColumns(QStringLiteral("paciente"), {
                "hc_ofta_anexos1", "hc_ofta_orbi1", "hc_ofta_palpebral1", "hc_ofta_pelicula1", "hc_ofta_sp1",
                "hc_ofta_sa1", "hc_ofta_mo1"}),
            addColumns(QStringLiteral("ne"), {
                "ne_ofta_anexos1", "ne_ofta_orbi1", "ne_ofta_palpebral1", "ne_ofta_pelicula1", "ne_ofta_sp",
                "ne_ofta_sp1", "ne_ofta_sa", "ne_ofta_sa1", "ne_ofta_mo", "ne_ofta_mo1", "ne_ofta_acomodacion",
                "ne_ofta_fotomotor"}),
        })},
        // user roles, the photo gallery and the per-patient sequence numbers
        {4, join({
            addColumns(QStringLiteral("usuarios"), {"rol"}),
            createTable(QStringLiteral("galeria_imagenes"),
                        QStringLiteral("CREATE TABLE galeria_imagenes (galeria_ID INTEGER NOT NULL, titulo_foto TEXT,  "
                                       "comentarios_foto TEXT, fecha_foto DATE, foto BLOB, nombre_archivo TEXT, "
                                       "categoria TEXT, PRIMARY KEY(galeria_ID))")),
            addColumns(QStringLiteral("ne"), {"ne_IDn INTEGER"}),
            addColumns(QStringLiteral("imagenes"), {"img_IDn INTEGER"}),
            addColumns(QStringLiteral("receta"), {"re_IDn INTEGER"}),
            addColumns(QStringLiteral("documentos"), {"doc_IDn INTEGER"}),
        })},
        // the partner's data, the medication text and the drug category
        {5, join({
            addColumns(QStringLiteral("paciente"), {
                "hc_pareja_nombre", "hc_pareja_edad", "hc_pareja_ocupacion", "hc_pareja_aficiones",
                "hc_pareja_comentarios"}),
            addColumns(QStringLiteral("medicamentos"), {"categoria"}),
            addColumns(QStringLiteral("paciente"), {"hc_medicamentos"}),
        })},
        // the prenatal checklist, the letterhead mode and the prescription's diagnosis
        {6, join({
            addColumns(QStringLiteral("paciente"), {
                "hc_cp_primert", "hc_cp_tercert", "hc_cp_pap", "hc_cp_urocultivo", "hc_cp_cultivovaginal",
                "hc_cp_hbsag", "hc_cp_vhc", "hc_cp_vdrl", "hc_cp_hiv", "hc_cp_perfiltiroideo", "hc_cp_glucosaayuno",
                "hc_cp_hba1v", "hc_cp_ctog", "hc_cp_usg", "hc_cp_riesgopartopretermino", "hc_cp_riesgopreeclampsia",
                "hc_cp_emp", "hc_cp_edad_gestacional"}),
            addColumns(QStringLiteral("centro"), {"cen_membretado"}),
            addColumns(QStringLiteral("receta"), {"re_dx"}),
            setStartingValue(QStringLiteral("UPDATE centro SET cen_membretado='C' WHERE cen_id=1"),
                             QStringLiteral("centro"), QStringLiteral("cen_membretado"), QStringLiteral("cen_id=1")),
        })},
        // a version whose schema did not change
        {7, {}},
        // the paediatric history and progress note
        {8, join({
            addColumns(QStringLiteral("paciente"), {
                "hcp_papa", "hcp_papaedad", "hcp_papaprofesion", "hcp_mama", "hcp_mamaedad", "hcp_mamaocupacion",
                "hcp_edndocrinos", "hcp_productogesta", "hcp_controlembarazo", "hcp_duracionembarazo", "hcp_apgar",
                "hcp_incubadora", "hcp_apppeso", "hcp_apptalla", "hcp_apnp_lactancia", "hcp_apnp_inicioaprobacion",
                "hcp_apnp_alimentacionactual", "hcp_desarrollopsico_motor1", "hcp_desarrollopsico_motor2",
                "hcp_desarrollopsico_motor3", "hcp_desarrollopsico_motor4", "hcp_desarrollopsico_motor5",
                "hcp_desarrollopsico_motor6", "hcp_desarrollopsico_motor7", "hcp_desarrollopsico_motor8",
                "hcp_desarrollopsico_motor9", "hcp_digestivo", "hcp_respiratorio", "hcp_cardiovascular",
                "hcp_nervioso", "hcp_musculoesqueletico", "hcp_linfohematico", "hcp_pielanexos",
                "hcp_neuropsiquiatrico", "hcp_genitourinario", "hcp_edadalimentos1", "hcp_edadalimentos2",
                "hcp_edadalimentos3", "hcp_edadalimentos4", "hcp_edadalimentos5", "hcp_edadalimentos6",
                "hcp_edadalimentos7", "hcp_habitoshigienicos", "hcp_hospitalizacion", "hcp_alergias",
                "hcp_transfucionales", "hcp_fracturas", "hcp_quirurgicos", "hcp_exantematicas", "hcp_observaciones",
                "hcp_exfpeso", "hcp_exftalla", "hcp_exftemperatura", "hcp_exffc", "hcp_exffr", "hcp_exfpc",
                "hcp_exfpt", "hcp_exfpa", "hcp_exfta"}),
            addColumns(QStringLiteral("ne"), {
                "nep_motivo", "nep_digestico", "nep_respiratorio", "nep_cardiovascular", "nep_nervioso",
                "nep_musculo_esqueletico", "nep_linfohematico", "nep_pielanexos", "nep_genito_urinario",
                "nep_habitoshigienicos", "nep_hospitalizacion", "nep_alergiaseintolerancias", "nep_transfucionales",
                "nep_fracturas", "nep_quirurgicos", "nep_exantematicas", "nep_observaciones", "nep_fc", "nep_fr",
                "nep_pc", "nep_pt", "nep_pa", "nep_ta", "nep_peso", "nep_talla", "nep_temperatura"}),
        })},
        // pregnancy checks, gynaecological studies, substance use and the storage label
        {9, join({
            addColumns(QStringLiteral("ne"), {"nep_semanas"}),
            addColumns(QStringLiteral("embarazo"), {"reporte_fecha_inicial"}),
            addColumns(QStringLiteral("paciente"), {
                "hcps_cannabis", "hcps_cannabis_ocasional", "hcps_cocaina", "hcps_cocaina_ocasional",
                "hcps_estimulantes", "hcps_estimulantes_ocasional", "hcps_alucinantes", "hcps_alucinantes_ocasional",
                "hcps_inhalantes", "hcps_inhalantes_ocasional", "hcps_benzodiacepinas",
                "hcps_benzodiacepinas_ocasional"}),
            addColumns(QStringLiteral("ne"), {
                "nep_cfcf", "nep_cfu", "nep_cmv", "nep_cpresentacion", "nep_cultrasonido", "nep_ccomentarios",
                "ne_mastografia", "ne_estudiosgineco", "ne_estudiousg", "ne_pap_realizado", "ne_colpo_realizado",
                "ne_mastografia_realizado", "ne_usg_realizado", "ne_pap_fecha", "ne_colpo_fecha",
                "ne_mastografia_fecha", "ne_usg_fecha", "ne_infecciones"}),
            addColumns(QStringLiteral("config"), {"storage"}),
            setStartingValue(QStringLiteral("UPDATE config SET storage = 'Google Drive' WHERE ID=1"),
                             QStringLiteral("config"), QStringLiteral("storage"), QStringLiteral("ID=1")),
        })},
        // the prescription's time of day
        {10, join({
            addColumns(QStringLiteral("receta"), {"re_hora"}),
        })},
        // print settings of free documents and prescriptions
        {11, join({
            addColumns(QStringLiteral("config"), {
                "doc_paciente_left", "doc_paciente_top", "doc_paciente_font", "doc_paciente_mostrar",
                "doc_fechahora_left", "doc_fechahora_top", "doc_fechahora_font", "doc_fechahora_mostrar",
                "doc_tl_left", "doc_tl_top", "doc_tl_font", "doc_contenido_left", "doc_contenido_top",
                "doc_contenido_width", "doc_contenido_font", "doc_medico_top", "doc_medico_font", "doc_pdf_utilizar",
                "doc_font_nombre", "doc_pdf1 BLOB", "doc_pdf1_nombre", "receta_paciente_left", "receta_paciente_top",
                "receta_paciente_font", "receta_fechahora_left", "receta_fechahora_top", "receta_fechahora_font",
                "receta_dx_left", "receta_dx_top", "receta_dx_font", "receta_ef_left", "receta_ef_top",
                "receta_ef_font", "receta_ef_personalizar", "receta_proximacita_left", "receta_proximacita_top",
                "receta_proximacita_font", "receta_med_left", "receta_med_top", "receta_med_font", "receta_tx_left",
                "receta_tx_top", "receta_tx_width", "receta_tx_font", "receta_tx_imprimir", "receta_medico_top",
                "receta_medico_font", "receta_medico_mostrar", "receta_pdf_utilizar", "receta_pdf2 BLOB",
                "receta_pdf2_nombe", "receta_font_nombre", "receta_nota", "receta_nota_left", "receta_nota_top",
                "receta_nota_font"}),
        })},
        // print settings of imaging reports, the document's print tags and the rest of the paediatric history
        {12, join({
            addColumns(QStringLiteral("config"), {
                "img_paciente_left", "img_paciente_top", "img_paciente_font", "img_fecha_left", "img_fecha_top",
                "img_fecha_font", "img_titulo_left", "img_titulo_top", "img_titulo_font", "img_documento_left",
                "img_documento_top", "img_documento_font", "img_documento_width", "img_foto1_left", "img_foto1_top",
                "img_foto1_width", "img_foto1_height", "img_foto2_left", "img_foto2_top", "img_foto2_width",
                "img_foto2_height", "img_foto3_left", "img_foto3_top", "img_foto3_width", "img_foto3_height",
                "img_foto4_left", "img_foto4_top", "img_foto4_width", "img_foto4_height", "img_foto5_left",
                "img_foto5_top", "img_foto5_width", "img_foto5_height", "img_foto6_left", "img_foto6_top",
                "img_foto6_width", "img_foto6_height", "img_foto7_left", "img_foto7_top", "img_foto7_width",
                "img_foto7_height", "img_foto8_left", "img_foto8_top", "img_foto8_width", "img_foto8_height",
                "img_foto9_left", "img_foto9_top", "img_foto9_width", "img_foto9_height", "img_foto10_left",
                "img_foto10_top", "img_foto10_width", "img_foto10_height", "img_nombre_medico_font",
                "img_nombre_medico_left", "img_nombre_medico_top", "img_etiquetas", "img_etiquetas2", "img_pdf",
                "img_pdf_nombre", "img_pdf_blob BLOB", "doc_etiqueta"}),
            addColumns(QStringLiteral("paciente"), {
                "hcp_nacimiento", "hcp_complicaciones", "hcp_inmunizaciones", "hcp_qquirurgicos",
                "hcp_transfusionales", "hcp_traumaticos"}),
        })},
        // the heart flag
        {13, join({
            addColumns(QStringLiteral("paciente"), {"paciente_star"}),
        })},
        // the custom record: value-list parameters, its tables and its starting entries
        {14, join({
            addColumns(QStringLiteral("menu_valores"), {"parametro1", "parametro2"}),
            createTable(QStringLiteral("expediente"),
                        QStringLiteral("CREATE TABLE expediente (ID INTEGER NOT NULL, paciente_ID INTEGER NOT NULL, "
                                       "parametro_ID INTEGER NOT NULL, categoria TEXT, actualizado TEXT, valor1 TEXT, "
                                       "valor2 TEXT, valor3 TEXT, PRIMARY KEY(ID))")),
            createTable(QStringLiteral("archivos"),
                        QStringLiteral("CREATE TABLE archivos (ID INTEGER NOT NULL, paciente_ID INTEGER NOT NULL, "
                                       "modulo TEXT, tipo TEXT, nombre TEXT, archivo TEXT, ruta TEXT, miniatura TEXT, "
                                       "creacion TEXT, PRIMARY KEY(ID))")),
            valueListEntries(QStringLiteral("menu_expdiente"), {"Menu 1", "Menu 2", "Menu 3", "Menu 4"}),
            valueListEntries(QStringLiteral("menu_05"),
                             {"Sistólica", "Diastólica", "FC", "FR", "Temp", "Peso", "Talla", "IMC", "Cintura",
                              "Cadera", "ICC", "Exploración física", "Estudios", "Resultados"}),
            valueListEntries(QStringLiteral("menu_06"),
                             {"Motivo de la Cosulta", "Plan", "Diagnóstico", "Tratamientos"}),
        })},
        // the clinical history's hc_gotros and the imaging report's five diagnoses
        {15, join({
            addColumns(QStringLiteral("paciente"), {"hc_gotros"}),
            addColumns(QStringLiteral("imagenes"), {"img_dx1", "img_dx2", "img_dx3", "img_dx4", "img_dx5"}),
        })},
    };
}

} // namespace

const QList<UpgradeStep>& all()
{
    // Initialising a local static is thread-safe in C++, so two threads that call this first still
    // build one list. The list is const and lasts until the program exits, which keeps the
    // references and pointers handed out from it valid until then.
    static const QList<UpgradeStep> steps = buildSteps();
    return steps;
}

// Gives a pointer into the list of all(), which the caller must not delete. To go through several
// versions, a caller looks up each one in turn: "14" gives the step to 15, and "15" the step to
// 16.
const UpgradeStep* startingAt(const QString& storedVersion)
{
    for (const UpgradeStep& step : all()) {
        // The step's number is turned into text, rather than the stored text into a number, so the
        // match is exact: "8" finds its step, while "08", "8.0" or a text that is no number finds
        // none. Parsing would need a separate answer for text that is not a number.
        if (storedVersion == QString::number(step.fromVersion))
            return &step;
    }
    // Null covers several cases at once: a file already at 16, one older than 3, and a version
    // text that cannot be recognised. The caller has to tell them apart, as null alone does not
    // mean that the file is up to date.
    return nullptr;
}

} // namespace UpgradeSteps
