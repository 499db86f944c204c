#include "database/CreationSchema.h"

// The schema of a new database at version 16 and its default rows. The program addresses columns
// by name, so their order matters only where files written by older versions fix it: `centro`,
// the tables created from fixed texts, and the print columns of `config`. Columns that an upgrade
// adds to older files are marked with the version that adds them ("v4" … "v16").
// Written for SQLite 3.15 (SQLCipher 3.4.1).

namespace CreationSchema {

namespace {

// A column given by its name alone is TEXT; any other is given with its declaration.
QString declaration(const QString& column)
{
    return column.contains(QLatin1Char(' ')) ? column : column + QStringLiteral(" TEXT");
}

// The columns pattern(1) … pattern(count), the number standing where the pattern has %1.
QStringList numbered(const QString& pattern, int count)
{
    QStringList columns;
    for (int n = 1; n <= count; ++n)
        columns << pattern.arg(n);
    return columns;
}

// "CREATE TABLE table (column, …[, constraint])" from the table's groups of columns.
QString createTable(const QString& table, const QList<QStringList>& groups, const QString& constraint = {})
{
    QStringList declarations;
    for (const QStringList& group : groups)
        for (const QString& column : group)
            declarations << declaration(column);
    if (!constraint.isEmpty())
        declarations << constraint;
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, declarations.join(QStringLiteral(", ")));
}

// 251 columns.
QString paciente()
{
    return createTable(QStringLiteral("paciente"), {
        // A. Identification (21); paciente_star v14
        {"paciente_ID INTEGER NOT NULL PRIMARY KEY", "paciente_apellidos", "paciente_nombre",
         "paciente_nacimiento DATE", "paciente_genero", "paciente_telefonos", "paciente_celular",
         "paciente_email", "paciente_direccion", "paciente_curp", "paciente_edad INTEGER",
         "paciente_responsable", "paciente_refenrenciado", "paciente_recurrente", "paciente_star",
         "foto BLOB", "nombre_foto", "creacion DATE", "visita DATE", "medico INTEGER", "centro INTEGER"},
        // B. General history (46)
        {"hf_familiares", "hc_otros", "hc_origen", "hc_civil", "hc_religion", "hc_escolaridad",
         "hc_nacionalidad", "hc_residencia", "hc_ocupacion", "hc_grupo", "hc_eruptivos", "hc_infecciosos",
         "hc_quirurgicos", "hc_traumaticos", "hc_tumorales", "hc_enfermedades", "hc_transfusionales",
         "hc_alergicos", "hc_piel", "hc_neuropsiquiatrico", "hc_urinario", "hc_respiratorio", "hc_digestivo",
         "hc_cardio", "hc_genital", "hc_musculo", "hc_padecimiento", "hc_ta", "hc_ta2", "hc_fc", "hc_fr",
         "hc_temp", "hc_peso", "hc_talla", "hc_imc", "hc_cintura", "hc_cadera", "hc_icc", "hc_exploracion",
         "hc_laboratorio", "hc_dx_uno", "hc_dx_dos", "hc_dx_tres", "hc_dx_cuatro", "hc_dx_cinco",
         "hc_tratamiento"},
        // C. Habits and substance use (25); hc_gotros v16, the hcps_ columns v10
        {"hc_alcoholismo", "hc_alcoholismotx", "hc_tabaquismo", "hc_tabaquismotx", "hc_drogas", "hc_drogastx",
         "hc_gotros", "hc_actividadfisica", "hc_actividadfisicatx", "hc_habitacion", "hc_higiene",
         "hc_alimentacion", "hc_inmunizaciones",
         "hcps_cannabis", "hcps_cannabis_ocasional", "hcps_cocaina", "hcps_cocaina_ocasional",
         "hcps_estimulantes", "hcps_estimulantes_ocasional", "hcps_alucinantes", "hcps_alucinantes_ocasional",
         "hcps_inhalantes", "hcps_inhalantes_ocasional", "hcps_benzodiacepinas",
         "hcps_benzodiacepinas_ocasional"},
        // D. Gynaecological-obstetric history, partner and medication (28); the last six v6
        {"hc_menarca", "hc_ritmo", "hc_eumenorreica", "hc_dismenorrea", "hc_fur DATE", "hc_embarazo",
         "hc_gestacion", "hc_edadestiamda", "hc_trimestre", "hc_ivsa", "hc_parejas_sexuales", "hc_gestas",
         "hc_partos", "hc_cesareas", "hc_abortos", "hc_planificacion", "hc_deteccion_oportuna_cancer",
         "hc_menopausia", "hc_menopausiaedad", "hc_infertilidad", "hc_infertilidadetapa", "hc_infertilidadtx",
         "hc_pareja_nombre", "hc_pareja_edad", "hc_pareja_ocupacion", "hc_pareja_aficiones",
         "hc_pareja_comentarios", "hc_medicamentos"},
        // E. Ophthalmology (26); the seven left-eye columns ending in 1 v4
        {"hc_ofta_consulta", "hc_ofta_pat", "hc_ofta_ofta", "hc_ofta_exp", "hc_ofta_mo", "hc_ofta_acomodacion",
         "hc_ofta_fotomotor", "hc_ofta_sa", "hc_ofta_sp", "hc_ofta_anexos", "hc_ofta_orbi", "hc_ofta_palpebral",
         "hc_ofta_pelicula", "hc_ofta_av1", "hc_ofta_av2", "hc_ofta_avcc1", "hc_ofta_avcc2",
         "hc_ofta_refraccion1", "hc_ofta_refraccion2",
         "hc_ofta_anexos1", "hc_ofta_orbi1", "hc_ofta_palpebral1", "hc_ofta_pelicula1", "hc_ofta_sp1",
         "hc_ofta_sa1", "hc_ofta_mo1"},
        // F. Paediatric history (65): 59 of v9 …
        {"hcp_papa", "hcp_papaedad", "hcp_papaprofesion", "hcp_mama", "hcp_mamaedad", "hcp_mamaocupacion",
         "hcp_edndocrinos", "hcp_productogesta", "hcp_controlembarazo", "hcp_duracionembarazo", "hcp_apgar",
         "hcp_incubadora", "hcp_apppeso", "hcp_apptalla", "hcp_apnp_lactancia", "hcp_apnp_inicioaprobacion",
         "hcp_apnp_alimentacionactual"},
        numbered(QStringLiteral("hcp_desarrollopsico_motor%1"), 9),
        {"hcp_digestivo", "hcp_respiratorio", "hcp_cardiovascular", "hcp_nervioso", "hcp_musculoesqueletico",
         "hcp_linfohematico", "hcp_pielanexos", "hcp_neuropsiquiatrico", "hcp_genitourinario"},
        numbered(QStringLiteral("hcp_edadalimentos%1"), 7),
        {"hcp_habitoshigienicos", "hcp_hospitalizacion", "hcp_alergias", "hcp_transfucionales", "hcp_fracturas",
         "hcp_quirurgicos", "hcp_exantematicas", "hcp_observaciones", "hcp_exfpeso", "hcp_exftalla",
         "hcp_exftemperatura", "hcp_exffc", "hcp_exffr", "hcp_exfpc", "hcp_exfpt", "hcp_exfpa", "hcp_exfta"},
        // … and 6 of v13 (hcp_qquirurgicos and hcp_transfusionales stand beside the two above)
        {"hcp_nacimiento", "hcp_complicaciones", "hcp_inmunizaciones", "hcp_qquirurgicos", "hcp_transfusionales",
         "hcp_traumaticos"},
        // G. Clinical-history attachment slots (10)
        numbered(QStringLiteral("doc%1 BLOB"), 5),
        numbered(QStringLiteral("doc%1n"), 5),
        // H. Gynaecological studies (12)
        {"hc_mastografia", "hc_mastografia_realizado", "hc_mastografia_fecha DATE", "hc_usg_realizado",
         "hc_usg_fecha DATE", "hc_estudiousg", "hc_pap_realizado", "hc_pap_fecha DATE", "hc_colpo_realizado",
         "hc_colpo_fecha DATE", "hc_estudiosgineco", "hc_infecciones"},
        // I. Prenatal checklist (18, v7)
        {"hc_cp_primert", "hc_cp_tercert", "hc_cp_pap", "hc_cp_urocultivo", "hc_cp_cultivovaginal", "hc_cp_hbsag",
         "hc_cp_vhc", "hc_cp_vdrl", "hc_cp_hiv", "hc_cp_perfiltiroideo", "hc_cp_glucosaayuno", "hc_cp_hba1v",
         "hc_cp_ctog", "hc_cp_usg", "hc_cp_riesgopartopretermino", "hc_cp_riesgopreeclampsia", "hc_cp_emp",
         "hc_cp_edad_gestacional"},
    });
}

// 108 columns.
QString ne()
{
    return createTable(QStringLiteral("ne"), {
        // keys and date (4); ne_IDn v5
        {"ne_ID INTEGER NOT NULL", "ne_IDn INTEGER NOT NULL", "paciente_ID INTEGER NOT NULL",
         "ne_fecha DATE NOT NULL"},
        // note (3)
        {"ne_motivo", "ne_psoap", "ne_nota_indicaciones"},
        // pregnancy (5)
        {"ne_fur DATE", "ne_embarazo", "ne_gestacion", "ne_edadestiamda", "ne_trimestre"},
        // vital signs (11)
        {"ne_ta", "ne_ta2", "ne_fc", "ne_fr", "ne_temp", "ne_peso", "ne_talla", "ne_imc", "ne_cintura", "ne_cadera",
         "ne_icc"},
        // examination (2) and diagnoses (5)
        {"ne_exploracion", "ne_laboratorio"},
        {"ne_dx_uno", "ne_dx_dos", "ne_dx_tres", "ne_dx_cuatro", "ne_dx_cinco"},
        // ophthalmology (23): 11 at version 3, 12 of v4
        {"ne_ofta_exp", "ne_ofta_anexos", "ne_ofta_orbi", "ne_ofta_palpebral", "ne_ofta_pelicula", "ne_ofta_av1",
         "ne_ofta_av2", "ne_ofta_avcc1", "ne_ofta_avcc2", "ne_ofta_refraccion1", "ne_ofta_refraccion2",
         "ne_ofta_anexos1", "ne_ofta_orbi1", "ne_ofta_palpebral1", "ne_ofta_pelicula1", "ne_ofta_sp",
         "ne_ofta_sp1", "ne_ofta_sa", "ne_ofta_sa1", "ne_ofta_mo", "ne_ofta_mo1", "ne_ofta_acomodacion",
         "ne_ofta_fotomotor"},
        // paediatric (27): 26 of v9 and nep_semanas of v10, placed as a new
        // database: nep_peso, nep_talla right after nep_observaciones, nep_temperatura and nep_fc … nep_ta
        // after a column of a later step
        {"nep_motivo", "nep_digestico", "nep_respiratorio", "nep_cardiovascular", "nep_nervioso",
         "nep_musculo_esqueletico", "nep_linfohematico", "nep_pielanexos", "nep_genito_urinario",
         "nep_habitoshigienicos", "nep_hospitalizacion", "nep_alergiaseintolerancias", "nep_transfucionales",
         "nep_fracturas", "nep_quirurgicos", "nep_exantematicas", "nep_observaciones", "nep_peso", "nep_talla",
         "nep_semanas", "nep_temperatura", "nep_fc", "nep_fr", "nep_pc", "nep_pt", "nep_pa", "nep_ta"},
        // pregnancy checks (6, v10)
        {"nep_cfcf", "nep_cfu", "nep_cmv", "nep_cpresentacion", "nep_cultrasonido", "nep_ccomentarios"},
        // gynaecological studies (12, v10; all TEXT here)
        {"ne_mastografia", "ne_estudiosgineco", "ne_estudiousg", "ne_pap_realizado", "ne_colpo_realizado",
         "ne_mastografia_realizado", "ne_usg_realizado", "ne_pap_fecha", "ne_colpo_fecha", "ne_mastografia_fecha",
         "ne_usg_fecha", "ne_infecciones"},
        // attachment slots (10)
        numbered(QStringLiteral("doc%1 BLOB"), 5),
        numbered(QStringLiteral("doc%1n"), 5),
    }, QStringLiteral("PRIMARY KEY(ne_ID)"));
}

// 19 columns; re_IDn v5, re_dx v7, re_hora v11.
QString receta()
{
    return createTable(QStringLiteral("receta"), {
        {"re_ID INTEGER NOT NULL PRIMARY KEY", "re_IDn INTEGER NOT NULL", "paciente_ID INTEGER NOT NULL",
         "re_fecha DATE NOT NULL", "re_hora", "re_nombre_paciente"},
        // vital signs
        {"re_ta", "re_fc", "re_fr", "re_temp", "re_peso", "re_talla", "re_imc", "re_cintura", "re_cadera", "re_icc"},
        // next appointment, treatment, diagnosis
        {"cita", "re_tratamiento", "re_dx"},
    });
}

// 4 columns.
QString detallesRecetas()
{
    return createTable(QStringLiteral("detalles_recetas"), {
        {"id_detalle INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT", "id_receta INTEGER NOT NULL", "med", "pres"},
    });
}

// 44 columns; img_IDn v5, img_dx1 … img_dx5 v16.
QString imagenes()
{
    return createTable(QStringLiteral("imagenes"), {
        {"img_ID INTEGER NOT NULL PRIMARY KEY", "img_IDn INTEGER NOT NULL", "paciente_ID INTEGER NOT NULL",
         "img_creacion DATE NOT NULL", "img_titulo", "img_contenido", "img_dxclinico", "img_dxusg",
         "img_sonografica"},
        numbered(QStringLiteral("img_dx%1"), 5),
        // the ten pictures, their file names and their comments
        numbered(QStringLiteral("img_foto%1 BLOB"), 10),
        numbered(QStringLiteral("img%1n"), 10),
        numbered(QStringLiteral("img%1com"), 10),
    });
}

// 6 columns; reporte_fecha_inicial v10 (TEXT after the upgrade, DATE here).
QString embarazo()
{
    return createTable(QStringLiteral("embarazo"), {
        {"embarazo_id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT", "paciente_id INTEGER NOT NULL", "fur DATE",
         "embarazo", "trimestre", "reporte_fecha_inicial DATE"},
    });
}

// centro — 12 columns in their declared order; cen_membretado v7.
QString centro()
{
    return createTable(QStringLiteral("centro"), {
        {"cen_id INTEGER NOT NULL PRIMARY KEY", "cen_nombre", "cen_slogan", "cen_direccion", "cen_telefonos",
         "cen_email", "cen_pagina_web", "cen_horarios", "cen_logo1 BLOB", "cen_logo2 BLOB", "cen_centro BLOB",
         "cen_membretado"},
    });
}

// 9 columns.
QString medico()
{
    return createTable(QStringLiteral("medico"), {
        {"med_id INTEGER NOT NULL PRIMARY KEY", "med_usuario INTEGER", "med_nombre", "med_cedula",
         "med_especialidad", "med_certificado", "med_universidad", "med_movil", "med_especialidad_sistema"},
    });
}

// 6 columns; rol v5.
QString usuarios()
{
    return createTable(QStringLiteral("usuarios"), {
        {"ID INTEGER NOT NULL PRIMARY KEY", "usuario", "password", "config4", "config5", "rol"},
    });
}

// 123 columns: 5 settings, then the print columns in the order of their steps.
QString config()
{
    QStringList pictureBoxes; // img_fotoN_left, _top, _width, _height for N = 1 … 10
    for (int n = 1; n <= 10; ++n)
        for (const char* edge : {"left", "top", "width", "height"})
            pictureBoxes << QStringLiteral("img_foto%1_%2").arg(n).arg(QLatin1String(edge));

    return createTable(QStringLiteral("config"), {
        // settings (5); storage v10
        {"ID INTEGER NOT NULL PRIMARY KEY", "version_db INTEGER", "dialogo_impresion", "patch_app", "storage"},
        // free documents and prescriptions (56, v12, in the order of that upgrade)
        {"doc_paciente_left", "doc_paciente_top", "doc_paciente_font", "doc_paciente_mostrar",
         "doc_fechahora_left", "doc_fechahora_top", "doc_fechahora_font", "doc_fechahora_mostrar", "doc_tl_left",
         "doc_tl_top", "doc_tl_font", "doc_contenido_left", "doc_contenido_top", "doc_contenido_width",
         "doc_contenido_font", "doc_medico_top", "doc_medico_font", "doc_pdf_utilizar", "doc_font_nombre",
         "doc_pdf1 BLOB", "doc_pdf1_nombre",
         "receta_paciente_left", "receta_paciente_top", "receta_paciente_font", "receta_fechahora_left",
         "receta_fechahora_top", "receta_fechahora_font", "receta_dx_left", "receta_dx_top", "receta_dx_font",
         "receta_ef_left", "receta_ef_top", "receta_ef_font", "receta_ef_personalizar", "receta_proximacita_left",
         "receta_proximacita_top", "receta_proximacita_font", "receta_med_left", "receta_med_top",
         "receta_med_font", "receta_tx_left", "receta_tx_top", "receta_tx_width", "receta_tx_font",
         "receta_tx_imprimir", "receta_medico_top", "receta_medico_font", "receta_medico_mostrar",
         "receta_pdf_utilizar", "receta_pdf2 BLOB", "receta_pdf2_nombe", "receta_font_nombre", "receta_nota",
         "receta_nota_left", "receta_nota_top", "receta_nota_font"},
        // imaging reports and doc_etiqueta (62, v13, in the order of that upgrade)
        {"img_paciente_left", "img_paciente_top", "img_paciente_font", "img_fecha_left", "img_fecha_top",
         "img_fecha_font", "img_titulo_left", "img_titulo_top", "img_titulo_font", "img_documento_left",
         "img_documento_top", "img_documento_font", "img_documento_width"},
        pictureBoxes,
        {"img_nombre_medico_font", "img_nombre_medico_left", "img_nombre_medico_top", "img_etiquetas",
         "img_etiquetas2", "img_pdf", "img_pdf_nombre", "img_pdf_blob BLOB", "doc_etiqueta"},
    });
}

// 3 columns.
QString dx()
{
    return createTable(QStringLiteral("dx"), {{"dxID INTEGER PRIMARY KEY", "codigo", "nombre"}});
}

// "INSERT INTO table (columns) VALUES (?, …)" with the values to bind.
BoundStatement insert(const QString& table, const QStringList& columns, const QVariantList& values)
{
    Q_ASSERT(columns.size() == values.size());
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), columns.size());
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
            values};
}

struct ValueList {
    QString category;
    QStringList names;
};

// The value-list entries of a new database, in insertion order. The first four lists are the
// custom record's, the same as the upgrade to version 15 inserts; the texts of the others are
// starting suggestions the practice edits.
QList<ValueList> valueLists()
{
    return {
        {QStringLiteral("nombre_galeria"), {QStringLiteral("Cirugias")}},
        {QStringLiteral("menu_expdiente"),
         {QStringLiteral("Menu 1"), QStringLiteral("Menu 2"), QStringLiteral("Menu 3"), QStringLiteral("Menu 4")}},
        {QStringLiteral("menu_05"),
         {QStringLiteral("Sistólica"), QStringLiteral("Diastólica"), QStringLiteral("FC"), QStringLiteral("FR"),
          QStringLiteral("Temp"), QStringLiteral("Peso"), QStringLiteral("Talla"), QStringLiteral("IMC"),
          QStringLiteral("Cintura"), QStringLiteral("Cadera"), QStringLiteral("ICC"),
          QStringLiteral("Exploración física"), QStringLiteral("Estudios"), QStringLiteral("Resultados")}},
        {QStringLiteral("menu_06"),
         {QStringLiteral("Motivo de la Cosulta"), QStringLiteral("Plan"), QStringLiteral("Diagnóstico"),
          QStringLiteral("Tratamientos")}},
        // pick lists of the clinical history
        {QStringLiteral("origen"), {QStringLiteral("México")}},
        {QStringLiteral("civil"),
         {QStringLiteral("Soltero(a)"), QStringLiteral("Casado(a)"), QStringLiteral("Unión libre"),
          QStringLiteral("Divorciado(a)"), QStringLiteral("Separado(a)"), QStringLiteral("Viudo(a)")}},
        {QStringLiteral("religion"), {QStringLiteral("Católica"), QStringLiteral("Cristiana"), QStringLiteral("Ninguna")}},
        {QStringLiteral("escolaridad"),
         {QStringLiteral("Primaria"), QStringLiteral("Secundaria"), QStringLiteral("Preparatoria"),
          QStringLiteral("Licenciatura"), QStringLiteral("Posgrado")}},
        {QStringLiteral("nacionalidad"), {QStringLiteral("Mexicana")}},
        {QStringLiteral("ocupacion"),
         {QStringLiteral("Hogar"), QStringLiteral("Estudiante"), QStringLiteral("Empleado(a)"),
          QStringLiteral("Comerciante"), QStringLiteral("Profesionista"), QStringLiteral("Docente"),
          QStringLiteral("Obrero(a)"), QStringLiteral("Campesino(a)"), QStringLiteral("Chofer"),
          QStringLiteral("Enfermero(a)"), QStringLiteral("Médico(a)"), QStringLiteral("Ingeniero(a)"),
          QStringLiteral("Abogado(a)"), QStringLiteral("Jubilado(a)"), QStringLiteral("Desempleado(a)")}},
        {QStringLiteral("metodo_anticonceptivo"),
         {QStringLiteral("Ninguno"), QStringLiteral("Preservativo"), QStringLiteral("Anticonceptivos orales"),
          QStringLiteral("Inyección hormonal"), QStringLiteral("Parche anticonceptivo"),
          QStringLiteral("Implante subdérmico"), QStringLiteral("DIU de cobre"), QStringLiteral("DIU hormonal"),
          QStringLiteral("Oclusión tubaria bilateral"), QStringLiteral("Vasectomía")}},
        // pick lists of notes, prescriptions and the patient sheet
        {QStringLiteral("motivo_cita"),
         {QStringLiteral("Primera vez"), QStringLiteral("Subsecuente"), QStringLiteral("Control"),
          QStringLiteral("Revisión de estudios"), QStringLiteral("Urgencia")}},
        {QStringLiteral("cita"),
         {QStringLiteral("Una semana"), QStringLiteral("Dos semanas"), QStringLiteral("Un mes"),
          QStringLiteral("Tres meses"), QStringLiteral("Seis meses"), QStringLiteral("Un año")}},
        {QStringLiteral("referencia"),
         {QStringLiteral("Recomendación"), QStringLiteral("Internet"), QStringLiteral("Redes sociales"),
          QStringLiteral("Otro médico"), QStringLiteral("Publicidad")}},
    };
}

} // namespace

QStringList tables()
{
    return {
        paciente(),
        ne(),
        receta(),
        detallesRecetas(),
        // the text older versions created it with
        QStringLiteral("CREATE TABLE medicamentos (id_medicamento INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "categoria TEXT, nombre TEXT, prescripcion  TEXT)"),
        imagenes(),
        // the text older versions created it with
        QStringLiteral("CREATE TABLE documentos (doc_ID INTEGER NOT NULL, doc_IDn INTEGER NOT NULL, "
                       "paciente_ID INTEGER NOT NULL, doc_nombre_paciente TEXT,doc_creacion DATE, doc_titulo TEXT, "
                       "doc_contenido TEXT, doc_medico INTEGER, doc_centro INTEGER, PRIMARY KEY(doc_ID))"),
        // the text older versions created it with
        QStringLiteral("CREATE TABLE galeria_imagenes (galeria_ID INTEGER NOT NULL, titulo_foto TEXT,  "
                       "comentarios_foto TEXT, fecha_foto DATE, foto BLOB, nombre_archivo TEXT, categoria TEXT, "
                       "PRIMARY KEY(galeria_ID))"),
        // the text older versions created it with
        QStringLiteral("CREATE TABLE plantillas (pl_ID INTEGER NOT NULL, pl_codigo TEXT, pl_nombre TEXT, "
                       "pl_contendio TEXT, PRIMARY KEY(pl_ID))"),
        // the text older versions created it with
        QStringLiteral("CREATE TABLE menu_valores (id  INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "categoria TEXT NOT NULL, nombre TEXT, parametro1 TEXT, parametro2 TEXT)"),
        // the text older versions created it with
        QStringLiteral("CREATE TABLE expediente (ID INTEGER NOT NULL, paciente_ID INTEGER NOT NULL, "
                       "parametro_ID INTEGER NOT NULL, categoria TEXT, actualizado TEXT, valor1 TEXT, valor2 TEXT, "
                       "valor3 TEXT, PRIMARY KEY(ID))"),
        // the text older versions created it with
        QStringLiteral("CREATE TABLE archivos (ID INTEGER NOT NULL, paciente_ID INTEGER NOT NULL, modulo TEXT, "
                       "tipo TEXT, nombre TEXT, archivo TEXT, ruta TEXT, miniatura TEXT, creacion TEXT, "
                       "PRIMARY KEY(ID))"),
        embarazo(),
        centro(),
        medico(),
        usuarios(),
        config(),
        dx(),
    };
}

QList<BoundStatement> defaultRows(const DefaultAccount& account)
{
    QList<BoundStatement> rows{
        insert(QStringLiteral("config"),
               {QStringLiteral("ID"), QStringLiteral("version_db"), QStringLiteral("dialogo_impresion"),
                QStringLiteral("storage")},
               {1, Version, QStringLiteral("True"), QStringLiteral("Google Drive")}),
        insert(QStringLiteral("centro"), {QStringLiteral("cen_id"), QStringLiteral("cen_membretado")},
               {1, QStringLiteral("C")}),
        insert(QStringLiteral("medico"),
               {QStringLiteral("med_id"), QStringLiteral("med_usuario"), QStringLiteral("med_especialidad_sistema"),
                QStringLiteral("med_nombre")},
               {1, 2, 4, QStringLiteral("Dr")}),
        insert(QStringLiteral("usuarios"),
               {QStringLiteral("ID"), QStringLiteral("usuario"), QStringLiteral("password"), QStringLiteral("config4"),
                QStringLiteral("rol")},
               {2, account.user, account.passwordHash, QStringLiteral("REC0012"), QStringLiteral("Medico")}),
    };
    const QStringList entryColumns{QStringLiteral("categoria"), QStringLiteral("nombre")};
    for (const ValueList& list : valueLists())
        for (const QString& name : list.names)
            rows << insert(QStringLiteral("menu_valores"), entryColumns, {list.category, name});
    return rows;
}

QList<std::pair<QString, QString>> lookupIndexes()
{
    const auto index = [](const char* table, const char* column) {
        return std::pair{QString::fromLatin1(table),
                         QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 (%2)").arg(QLatin1String(table), QLatin1String(column))};
    };
    return {index("ne", "paciente_ID"),       index("receta", "paciente_ID"),   index("detalles_recetas", "id_receta"),
            index("imagenes", "paciente_ID"), index("documentos", "paciente_ID"), index("embarazo", "paciente_id"),
            index("expediente", "paciente_ID"), index("archivos", "paciente_ID"),
            // The gallery list reads its columns from here: in the table they lie beyond each
            // row's picture, which the engine would read through to reach them.
            {QStringLiteral("galeria_imagenes"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS galeria_imagenes_lista ON galeria_imagenes "
                            "(categoria, galeria_ID, titulo_foto, comentarios_foto, fecha_foto, nombre_archivo)")},
            // The custom record's list of attached files, read from here for the same reason:
            // their dates lie beyond the files themselves.
            {QStringLiteral("archivos"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS archivos_lista ON archivos (paciente_ID, tipo, ID, nombre, creacion)")},
            // The patient list read from the index alone, newest first, and the searches and the
            // diagnosis pick lists that read the clinical histories' and the notes' diagnoses.
            {QStringLiteral("paciente"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS paciente_lista ON paciente (creacion, paciente_ID, "
                            "paciente_apellidos, paciente_nombre, paciente_nacimiento, paciente_genero, hc_dx_uno, "
                            "hc_dx_dos, hc_dx_tres, hc_dx_cuatro, hc_dx_cinco)")},
            {QStringLiteral("ne"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS ne_diagnosticos ON ne (paciente_ID, ne_dx_uno, ne_dx_dos, "
                            "ne_dx_tres, ne_dx_cuatro, ne_dx_cinco)")},
            // The diagnosis pick lists read every diagnosis of the notes and histories: each of
            // these lets that read walk an index of one column instead of the whole table.
            index("ne", "ne_dx_uno"), index("ne", "ne_dx_dos"), index("ne", "ne_dx_tres"),
            index("ne", "ne_dx_cuatro"), index("ne", "ne_dx_cinco"), index("paciente", "hc_dx_uno"),
            index("paciente", "hc_dx_dos"), index("paciente", "hc_dx_tres"), index("paciente", "hc_dx_cuatro"),
            index("paciente", "hc_dx_cinco"),
            // The patients with a note of one day, found from the index alone. On the stamp itself:
            // an index on an expression would keep the engine from writing any of the table's
            // cells in place, the attached files included.
            {QStringLiteral("ne"), QStringLiteral("CREATE INDEX IF NOT EXISTS ne_dia ON ne (ne_fecha, paciente_ID)")}};
}

} // namespace CreationSchema
