#include "history/AdultHistoryDocument.h"

#include "history/HistoryExaminationBlock.h"
#include "history/HistoryPageWriter.h"
#include "history/HistoryPrintSources.h"
#include "output/MyDynaPDFMBS.h"

#include <QStringList>

namespace AdultHistoryDocument {

namespace {

using namespace TimesText;

const QString CR = QStringLiteral("\r");
const QString TwoBlanks = QStringLiteral("  ");

// Where the blocks of each layout stand and what they hold.
struct Placement {
    bool gynaecology;   // the gynaecological-obstetric block
    bool substanceUse;  // the substance-use lines and the second row of habits
    bool footerTextsInEveryMode;
    double pathologicalTop;
    double systemsTop;
};

Placement placementOf(Layout layout)
{
    switch (layout) {
    case Layout::Gynaecology: return {true, false, false, 277, 640};
    case Layout::GeneralMedicine: return {false, false, false, 277, 440};
    case Layout::Psychology: return {false, true, true, 327, 440};
    }
    Q_UNREACHABLE();
}

// A block heading at the logo box's left edge and width.
void writeHeading(HistoryPageWriter& page, double y, const QString& text)
{
    page.heading(page.x(), y, page.width(), text);
}

QString lines(const QStringList& parts)
{
    return parts.join(CR);
}

// Page one above the blocks: the patient, the record date and the title, below a name that wrapped.
void writeTitle(HistoryPageWriter& page, const QString& recordDate)
{
    page.patientName(107, 115);
    page.recordDate(recordDate);
    page.rowText(Medium, 12, page.headerX(), page.belowName(130), page.width(), Centred,
                 QStringLiteral("Historia Clínica"));
}

// A caption and its text, or nothing when the text is empty.
QString captioned(const char* caption, const QString& text)
{
    return text.isEmpty() ? QString() : QString::fromUtf8(caption) + text;
}

// The family history, then the patient's other antecedents and medication history, each under
// its own caption.
QString familyHistory(const HistoryPrintSources& sources)
{
    QString text = sources.text("hc_ahf(0)") + CR + captioned("Otros antecedentes: ", sources.text("hc_otros"));
    const QString medication = sources.text("hc_medicamentos");
    if (!medication.isEmpty())
        text += CR + captioned("Antecedentes sobre uso de medicamentos: ", medication);
    return text;
}

// The partner's line (its filled fields) and the comments on the partner, each only when typed.
QString partnerLines(const HistoryPrintSources& sources)
{
    QStringList partner;
    const struct {
        const char* caption;
        const char* control;
    } fields[] = {{"Nombre: ", "hc_pareja_nombre"}, {"Edad: ", "hc_pareja_edad"},
                  {"Ocupación: ", "hc_pareja_ocupacion"}, {"Aficiones: ", "hc_pareja_aficiones"}};
    for (const auto& field : fields) {
        if (const QString value = captioned(field.caption, sources.text(field.control)); !value.isEmpty())
            partner << value;
    }
    QStringList lines;
    if (!partner.isEmpty())
        lines << QStringLiteral("Pareja. ") + partner.join(TwoBlanks);
    if (const QString comments = captioned("Comentarios: ", sources.text("hc_pareja_comentarios")); !comments.isEmpty())
        lines << comments;
    return lines.join(CR);
}

void writeFamilyAndNonPathological(HistoryPageWriter& page, const HistoryPrintSources& sources,
                                   bool substanceUse)
{
    const auto text = [&](const char* name) { return sources.text(name); };
    writeHeading(page, 147, QStringLiteral("Antecedentes Heredofamiliares."));
    // Of any length: the blocks below follow its end, on the next page when it goes on there.
    page.rowBody(page.x(), 160, 570, Justified, familyHistory(sources));
    writeHeading(page, 207, QStringLiteral("Personales no Patológicos."));

    const QString column1 = lines({QStringLiteral("Lugar de Origen: ") + text("hc_origen"),
                                   QStringLiteral("Estado Civil: ") + text("hc_ec"),
                                   QStringLiteral("Religión: ") + text("hc_religion"),
                                   QStringLiteral("Escolaridad: ") + text("hc_esc"),
                                   QStringLiteral("Nacionalidad: ") + text("hc_nac")});
    const QString column2 = lines({QStringLiteral("Residencia: ") + text("hc_residencia"),
                                   QStringLiteral("Ocupación: ") + text("hc_ocu"),
                                   QStringLiteral("Grupo sanguíneo: ") + text("hc_grupo")});
    // A habit's answer, with what the user specified on the line below.
    const auto habit = [&](const char* label, const char* answer, const char* detail) {
        return QString::fromUtf8(label) + text(answer) + CR + text(detail);
    };
    const QString column3 = habit("Alcoholismo: ", "hc_alco_tx", "hc_alco_esp") + CR
        + habit("Tabaquismo: ", "hc_taba_tx", "hc_taba_esp");
    const QString drugs = habit("Drogas: ", "hc_drogas_tx", "hc_drogas_esp");
    const QString activity = habit("Actividad física: ", "hc_act_tx", "hc_act_esp");

    const auto column = [&](double left, double y, double boxWidth, const QString& content) {
        page.rowBody(left, y, boxWidth, Left, content);
    };
    const double firstRow = 220;
    if (!substanceUse) {
        column(20, firstRow, 110, column1);
        column(150, firstRow, 110, column2);
        column(290, firstRow, 90, column3);
        column(390, firstRow, 90, drugs + CR + activity);
        column(490, firstRow, 90,
               lines({QStringLiteral("Habitación: ") + text("hc_habitacion_tx"),
                      QStringLiteral("Higiene: ") + text("hc_higiene_tx"),
                      QStringLiteral("Alimentación: ") + text("hc_alim_tx"),
                      QStringLiteral("Inmunizaciones: ") + text("hc_inmu_tx")}));
        return;
    }
    column(20, firstRow, 110, column1);
    column(150, firstRow, 110, column2);
    column(290, firstRow, 90, column3);
    column(390, firstRow, 90, drugs + CR + habit("Cannabis: ", "hc_cannabis_tx", "hc_cannabis_esp"));
    column(490, firstRow, 90,
           habit("Cocaína: ", "hc_cocaina_tx", "hc_cocaina_esp") + CR
               + habit("Estimulantes: ", "hc_estimulantes_tx", "hc_estimulantes_esp"));
    // The second row starts below the longest column of the first.
    const double secondRow = 267;
    column(20, secondRow, 90,
           QStringLiteral("Habitación: ") + text("hc_habitacion_tx") + QStringLiteral("       Higiene: ")
               + text("hc_higiene_tx") + QStringLiteral("     Alimentación: ") + text("hc_alim_tx")
               + QStringLiteral("        Inmunizaciones: ") + text("hc_inmu_tx"));
    column(290, secondRow, 90,
           habit("Alucinantes: ", "hc_alucinantes_tx", "hc_alucinantes_esp") + CR
               + habit("Inhalantes: ", "hc_inhalantes_tx", "hc_inhalantes_esp"));
    column(390, secondRow, 90,
           habit("Benzodiacepinas: ", "hc_benzodiacepinas_tx", "hc_benzodiacepinas_esp") + CR + activity);
}

// Under the non-pathological block, moving the pathological antecedents down, only when the
// partner was written of.
void writePartner(HistoryPageWriter& page, const HistoryPrintSources& sources, double pathologicalTop)
{
    if (const QString partner = partnerLines(sources); !partner.isEmpty())
        page.rowBody(20, pathologicalTop - 10, 570, Justified, partner);
}

// The pathological antecedents: a field with text is its label and the text; an empty field
// leaves its line empty, label and all.
QStringList pathologicalItems(const HistoryPrintSources& sources)
{
    const struct {
        const char* control;
        const char* label;
    } items[] = {
        {"hc_eruptivos", "Eruptivos:  "},     {"hc_infecciosos", "Infeccios: "},
        {"hc_quirurgicos", "Quirúrgicos: "},  {"hc_traumaticos", "Traumáticos: "},
        {"hc_tumorales", "Tumorales: "},      {"hc_enfermedades", "Enfermedades: "},
        {"hc_transfusionales", "Transfusionales: "}, {"hc_alergicos", "Alérgicos: "},
    };
    QStringList composed;
    for (const auto& item : items) {
        const QString value = sources.text(item.control);
        composed << (value.isEmpty() ? QString() : QString::fromUtf8(item.label) + value);
    }
    return composed;
}

// Items 16 to 19 of the gynaecological block: the studies and frequent infections the studies
// window keeps in the patient's row. When the row cannot be read they are left empty, labels too.
QStringList gynaecologicalStudies(const HistoryPrintSources& sources)
{
    const std::optional<QHash<QString, QString>>& row = sources.patientColumns();
    if (!row)
        return {QString(), QString(), QString(), QString()};
    const auto column = [&](const char* name) { return row->value(QLatin1String(name)); };
    const QStringList studies = {
        QStringLiteral("Mastografía. Realizado: ") + column("hc_mastografia_realizado") + QStringLiteral(" Fecha: ")
            + column("hc_mastografia_fecha") + CR + QStringLiteral("Resultado: ") + column("hc_mastografia"),
        QStringLiteral("Ultrasonido. Realizado: ") + column("hc_usg_realizado") + QStringLiteral(" Fecha: ")
            + column("hc_usg_fecha") + CR + QStringLiteral("Resultado: ") + column("hc_estudiousg"),
        QStringLiteral("Papanicolaou y Colposcopía. Papanicolaou realizado: ") + column("hc_pap_realizado")
            + QStringLiteral(" Fecha: ") + column("hc_pap_fecha") + CR + QStringLiteral("Colposcopía realizado:")
            + column("hc_colpo_realizado") + QStringLiteral(" Fecha: ") + column("hc_colpo_fecha") + CR
            + QStringLiteral("Resultado:") + column("hc_estudiosgineco"),
        QStringLiteral("Infecciones frecuentes: ") + column("hc_infecciones"),
    };
    return studies;
}

void writeGynaecology(HistoryPageWriter& page, const HistoryPrintSources& sources,
                      const QStringList& studies)
{
    const auto labelled = [&](const char* label, const char* control) {
        return QString::fromUtf8(label) + sources.text(control);
    };
    const QStringList history = {
        labelled("Menarca: ", "hc_menarca"),
        labelled("Ritmo: ", "hc_ritmo"),
        labelled("Eumenorreica: ", "hc_eumo"),
        labelled("Dismenorrea: ", "hc_disme"),
        labelled("Inicio de vida sexual: ", "hc_ivsa"),
        labelled("Parejas sexuales: ", "hc_parejas_sexuales"),
        labelled("Planificación familiar: ", "hc_planificacion"),
        labelled("Gestas: ", "hc_gestas"),
        labelled("Partos: ", "hc_partos"),
        labelled("Cesáreas: ", "hc_cesareas"),
        labelled("Abortos: ", "hc_abortos"),
        labelled("Embarazo: ", "hc_embarazo"),
        labelled("FUR: ", "hc_fur"),
        labelled("Edad de gestación: ", "hc_gestacion"),
        labelled("Fecha aproximada del parto: ", "hc_edadestimada"),
        sources.text("hc_trimestre"),
    };
    const QString menopauseAndInfertility = QStringLiteral("Menopausia: ") + sources.text("hc_menopausia")
        + QStringLiteral(" \u00A0Edad: (") + sources.text("hc_menopausia_edad")
        + QStringLiteral(") \u00A0 \u00A0Infertilidad: ") + sources.text("hc_inf") + QStringLiteral("     Etapa: ")
        + sources.text("hc_inf_etapa") + QStringLiteral("     Tratamiento: ") + sources.text("hc_inf_tratamiento");
    const auto joined = [&](int first, int last) { return history.mid(first, last - first + 1).join(TwoBlanks); };

    QString sexualLife = joined(4, 6);
    if (const QString screening = sources.text("hc_deteccion_oportuna_cancer"); !screening.isEmpty())
        sexualLife += TwoBlanks + QStringLiteral("D.O.C. ( Detección Oportuna de Cáncer): ") + screening;
    const auto row = [&](double left, double y, double boxWidth, const QString& text) {
        page.rowBody(left, y, boxWidth, Justified, text);
    };

    writeHeading(page, 407, QStringLiteral("Gineco Obstétricos."));
    row(20, 420, 570, joined(0, 3));
    row(20, 430, 570, sexualLife);
    const double births = 450;
    row(20, births, 280, history[7] + CR + history[8]);
    row(310, births, 280, history[9] + CR + history[10]);
    row(20, 500, 570, QStringLiteral("Estudios de Colposcopia y Papanicolaou:  ") + sources.text("hc_gotros"));
    row(20, 520, 570, joined(11, 15));
    const double studiesRow = 530;
    row(20, studiesRow, 187, studies[0]);
    row(214, studiesRow, 187, studies[1]);
    row(404, studiesRow, 187, studies[2]);
    row(20, 620, 570, studies[3]);
    row(20, 630, 570, menopauseAndInfertility);
}

// The systems review: two columns of four labelled lines, each label printed whatever its value.
QStringList systemsColumns(const HistoryPrintSources& sources)
{
    const auto labelled = [&](const char* label, const char* control) {
        return QString::fromUtf8(label) + sources.text(control);
    };
    return {lines({labelled("Piel y Anexos: ", "hc_piel"), labelled("Neuropsiquiátrico: ", "hc_neuro"),
                   labelled("Urinario: ", "hc_uri"), labelled("Respiratorio: ", "hc_resp")}),
            lines({labelled("Digestivo: ", "hc_digestivo"), labelled("Cardio Circulatorio: ", "hc_cardio"),
                   labelled("Genital/Mama: ", "hc_gential"), labelled("Músculo Esquelético: ", "hc_musculo")})};
}

void writeTwoColumns(HistoryPageWriter& page, double headingTop, const QString& title,
                     const QStringList& columns)
{
    writeHeading(page, headingTop, title);
    // Each column's items one after another, each whole, however long the first of them.
    const double columnsTop = headingTop + 13;
    page.rowBody(20, columnsTop, 280, Justified, columns[0]);
    page.rowBody(310, columnsTop, 280, Justified, columns[1]);
}

void writePresentIllness(HistoryPageWriter& page, const HistoryPrintSources& sources)
{
    writeHeading(page, page.belowName(60), QStringLiteral("Padecimiento Actual."));
    page.freeBody(20, page.belowName(75), 570, Justified, sources.text("hc_pa"));
}

} // namespace

void print(const HistoryPrintSources& sources, Layout layout)
{
    const Placement placement = placementOf(layout);
    const auto firstPage = [&](HistoryPageWriter& page, const QString& recordDate) {
        // A block pushed down by a wrapped text above it moves the blocks below it.
        writeTitle(page, recordDate);
        writeFamilyAndNonPathological(page, sources, placement.substanceUse);
        writePartner(page, sources, placement.pathologicalTop);

        // Composed before any of them is placed, as the layouts always have.
        const QStringList pathological = pathologicalItems(sources);
        const QStringList studies = placement.gynaecology ? gynaecologicalStudies(sources) : QStringList();
        const QStringList systems = systemsColumns(sources);

        writeTwoColumns(page, placement.pathologicalTop, QStringLiteral("Personales Patológicos."),
                        {lines(pathological.mid(0, 4)), lines(pathological.mid(4, 4))});
        if (placement.gynaecology)
            writeGynaecology(page, sources, studies);
        writeTwoColumns(page, placement.systemsTop, QStringLiteral("Interrogatorio por Aparatos y Sistemas."), systems);
    };
    const auto secondPage = [&](HistoryPageWriter& page) {
        page.patientName(20, 30);
        writePresentIllness(page, sources);
        HistoryExaminationBlock::write(page);
    };
    TwoPageHistory{QStringLiteral("HC0001.pdf"), placement.footerTextsInEveryMode, firstPage, secondPage}.print(sources);
}

QStringList patientColumns()
{
    return {QStringLiteral("hc_mastografia_realizado"), QStringLiteral("hc_mastografia_fecha"), QStringLiteral("hc_mastografia"),
            QStringLiteral("hc_usg_realizado"),         QStringLiteral("hc_usg_fecha"),         QStringLiteral("hc_estudiousg"),
            QStringLiteral("hc_pap_realizado"),         QStringLiteral("hc_pap_fecha"),         QStringLiteral("hc_colpo_realizado"),
            QStringLiteral("hc_colpo_fecha"),           QStringLiteral("hc_estudiosgineco"),    QStringLiteral("hc_infecciones")};
}

} // namespace AdultHistoryDocument
