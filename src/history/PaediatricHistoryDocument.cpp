/*
 * Lays out the paediatric history by giving rows of text their starting heights on two pages.
 * print() hands both page functions to TwoPageHistory together with the file name and the sources.
 * The page functions fetch answers by control name through the page writer, while identity data on
 * page one comes straight from the sources. Rows are issued from the top down, because a text that
 * wraps can move what stands below it. Page one gives its heights as plain numbers; page two
 * passes them through belowName().
 */
#include "history/PaediatricHistoryDocument.h"

#include "history/HistoryPageWriter.h"
#include "history/HistoryPrintSources.h"
#include "output/VitalSignsLine.h"

namespace PaediatricHistoryDocument {

namespace {

using namespace TimesText;

using Labelled = HistoryPageWriter::Labelled;


// The patient and parents, the title and the five sections, each a row of the page from the top
// down; the record date beside the first line.
void writeFirstPage(HistoryPageWriter& page, const QString& recordDate)
{
    const HistoryPrintSources& sources = page.sources();
    const double w = page.width();
    const double h = page.height();
    const double x = page.x();
    // One identification supplies the patient's details, both parents and the address; the
    // patient's name is asked for separately.
    const ShownIdentification patient = sources.identification();
    // These three pieces go down before the follow rule is set. Caption and date are both right
    // aligned in boxes of width w, one starting at 30 and the other at 75, so the date ends 45
    // further right than "Fecha:" and has room beside it.
    page.write(Medium, 8, {20, 107, w, h}, Left, QStringLiteral("Paciente"));
    page.write(Medium, 8, {30, 107, w, h}, Right, QStringLiteral("Fecha:"));
    page.write(Light, 10, {75, 105, w, h}, Right, recordDate);

    // The rows stand one line apart: only a text that wraps moves the rows below it.
    page.setRowsFollow(TextFlow::Follows::WrappedEndsReachingIn);
    // Used for the four identity rows at 115, 125, 135 and 145. Ten units hold a single line of
    // size 10, so a long address or profession that wraps relies on the follow rule set just above
    // to push the later rows down.
    const auto headLine = [&](double y, const QString& text) { page.rowText(Light, 10, 20, y, w, Justified, text); };
    headLine(115, sources.patientName() + QStringLiteral("  Edad: ") + patient.edad + QStringLiteral(" Sexo: ")
                      + patient.sexo + QStringLiteral("  Grupo sanguíneo y Rh: ") + patient.grupo);
    headLine(125, QStringLiteral("Nombre del papa: ") + patient.papa + QStringLiteral("  Edad: ") + patient.papaEdad
                      + QStringLiteral("   Profesión: ") + patient.papaProfesion);
    headLine(135, QStringLiteral("Nombre de la mama: ") + patient.mama + QStringLiteral("  Edad: ") + patient.mamaEdad
                      + QStringLiteral("   Ocupación: ") + patient.mamaOcupacion);
    headLine(145, QStringLiteral("Domicilio: ") + patient.direccion + QStringLiteral("  Teléfonos: ") + patient.telefono);
    page.rowText(Medium, 12, page.headerX(), 165, w, Centred,
                 QStringLiteral("HISTORIA CLÍNICA PEDRÍATICA"));

    // Headings span 570 from the page's own left edge, the same span body() uses, so a section's
    // title and text line up.
    const auto heading = [&](double y, const QString& text) { page.heading(x, y, 570, text); };
    const auto body = [&](double y, const QString& text) { page.rowBody(x, y, 570, Justified, text); };
    // Two texts side by side, the left one at `left`.
    const auto pair = [&](double y, double left, const QString& leftText, const QString& rightText) {
        // Both texts get the same height, so they start level whichever is longer. With left at 20
        // the first column ends at 300, which keeps 10 units free before the second begins at 310.
        const double top = y;
        page.rowBody(left, top, 280, Justified, leftText);
        page.rowBody(310, top, 280, Justified, rightText);
    };

    heading(190, QStringLiteral("Antecedentes Heredofamiliares."));
    body(210.5, page.text("hcp_edndocrinos"));

    heading(275, QStringLiteral("Antecedentes pre perinatales."));
    // The captions carry the spacing between answers: those after the first begin with blanks, and
    // the first has none so that the row starts flush. Keep that pattern when adding or moving a
    // pair.
    body(285.5, page.joined({{"Producto de la gesta No.: ", "hcp_productogesta"},
                             {"   Control del embarazo a partir del mes:  ", "hcp_controlembarazo"},
                             {"   Duración del embarazo:  ", "hcp_duracionembarazo"},
                             {"   Llanto espontáneo al nacer (Apgar):  ", "hcp_apgar"},
                             {"   Incubadora (Tiempo y motivo):  ", "hcp_incubadora"},
                             {"   Peso:  ", "hcp_apppeso"},
                             {"   Talla al nacer:  ", "hcp_apptalla"}}));
    // Each value once: the incubator, the birth weight and the birth length stand on the line above.
    body(325.5, page.joined({{"Nacimiento: ", "hcp_nacimiento"}, {"   Complicaciones: ", "hcp_complicaciones"}}));

    // The section mixes two layouts, paired columns and full-width captions with answers below, so
    // a new entry has to fit between the heights of its neighbours.
    heading(350.5, QStringLiteral("Antecedentes personales patológicos y no patológicos."));
    pair(365.5, 20, page.joined({{"Inmunizaciones: ", "hcp_inmunizaciones"}}),
         page.joined({{"Quirúrgicos: ", "hcp_qquirurgicos"}}));
    pair(400.5, 20, page.joined({{"Tansfusionales: ", "hcp_transfusionales"}}),
         page.joined({{"Traumaticos: ", "hcp_traumaticos"}}));
    // Each caption stands with its answer, on the page where the answer starts.
    const auto captioned = [&](double y, const QString& caption, const char* control) {
        // The answer starts ten below its caption: 430 puts the answer at 440 and leaves ten more
        // before the next caption at 450. That is one line of answer; a second line depends on the
        // rows below giving way.
        page.caption(x, y, 570, caption);
        body(y + 10, page.text(control));
    };
    captioned(430, QStringLiteral("Lactancia (Maternal, cuanto tiempo):"), "hcp_apnp_lactancia");
    captioned(450, QStringLiteral("Inicio de aprobación (Edad y tipo de alimento utilizado):"), "hcp_apnp_inicioaprobacion");
    captioned(470, QStringLiteral("Alimentación actual y consistencia del alimento:"), "hcp_apnp_alimentacionactual");
    pair(490, x, page.joined({{"Hospitalización (Tiempo y monto): ", "hcp_hospitalizacion"}}),
         page.joined({{"Exantemáticas: ", "hcp_exantematicas"}}));

    heading(515.5, QStringLiteral("Desarrollo psico-motor (edades)."));
    // Nine milestones in three rows ten apart, at 525.5, 535.5 and 545.5, filled across in the
    // numeric order of their controls.
    body(525.5, page.joined({{"Sostiene la cabeza: ", "hcp_desarrollopsico_motor1"},
                             {"   Se para con apoyo: ", "hcp_desarrollopsico_motor2"},
                             {"  Balbucea: ", "hcp_desarrollopsico_motor3"}}));
    body(535.5, page.joined({{"Se sienta solo: ", "hcp_desarrollopsico_motor4"},
                             {"  Camina solo: ", "hcp_desarrollopsico_motor5"},
                             {"  Primeras palabras con significado: ", "hcp_desarrollopsico_motor6"}}));
    body(545.5, page.joined({{"Gatea: ", "hcp_desarrollopsico_motor7"},
                             {"  Corre: ", "hcp_desarrollopsico_motor8"},
                             {"  Control esfínteres: ", "hcp_desarrollopsico_motor9"}}));

    heading(565.5, QStringLiteral("Interrogatorio y explicación por Aparatos y Sistemas:"));
    // Position decides the place on the page: even entries go to the left column and odd ones to
    // the right. Inserting an entry in the middle therefore changes the column of those after it.
    const Labelled systems[] = {
        {"Piel y anexos: ", "hcp_pielanexos"},          {"Digestivo: ", "hcp_digestivo"},
        {"Neuropsiquiátrico: ", "hcp_neuropsiquiatrico"}, {"Cardiovascular: ", "hcp_cardiovascular"},
        {"Genitu Urinario: ", "hcp_genitourinario"},    {"Linfohemático: ", "hcp_linfohematico"},
        {"Respiratorio: ", "hcp_respiratorio"},         {"Músculo esquelético: ", "hcp_musculoesqueletico"},
        {"Nervioso: ", "hcp_nervioso"},
    };
    // Two columns, left then right, a row every 25 points.
    for (int item = 0; item < int(std::size(systems)); item += 2) {
        // The integer division gives both entries of a pair the same row: items 0 and 1 stand at
        // 580.5, items 2 and 3 at 605.5, and item 8 at 680.5.
        const double top = 580.5 + (item / 2) * 25;
        // With nine entries the last one has no partner, so the right column is tested against the
        // array size before it is read.
        page.rowBody(20, top, 280, Justified, page.joined({systems[item]}));
        if (item + 1 < int(std::size(systems)))
            page.rowBody(310, top, 280, Justified, page.joined({systems[item + 1]}));
    }
}

// The nine values are handed over by position, with nothing to catch a swap, so their order must
// stay the one VitalSignsLine::paediatric() takes.
QString examinationLine(const HistoryPageWriter& page)
{
    return VitalSignsLine::paediatric({page.text("hcp_exfpeso"), page.text("hcp_exftalla"),
                                       page.text("hcp_exftemperatura"), page.text("hcp_exffc"), page.text("hcp_exffr"),
                                       page.text("hcp_exfpc"), page.text("hcp_exfpt"), page.text("hcp_exfpa"),
                                       page.text("hcp_exfta")});
}

// The name is written first, and the heights of all later rows then go through top(). A row added
// here needs the same wrapper to stay in step with the others. Page one does without it because
// the name there is part of a row itself.
void writeSecondPage(HistoryPageWriter& page)
{
    const double w = page.width();
    const double x = page.x();
    page.patientName(20, 30);
    const auto top = [&](double y) { return page.belowName(y); };
    page.heading(x, top(50), 570, QStringLiteral("Edad de inicio de los siguientes alimentos."));
    page.rowBody(x, top(60.5), 570, Justified,
                 page.joined({{"Huevo: ", "hcp_edadalimentos1"},
                              {"  Leche entera: ", "hcp_edadalimentos2"},
                              {"  Cítricos: ", "hcp_edadalimentos3"},
                              {"  Chocolate: ", "hcp_edadalimentos4"},
                              {"  Fresa: ", "hcp_edadalimentos5"},
                              {"  Pescado: ", "hcp_edadalimentos6"},
                              {"  Otros: ", "hcp_edadalimentos7"}}));
    // This text has a column of 280, so it wraps early; the next heading starts at 210, which
    // leaves 119.5 units for it.
    page.rowBody(20, top(90.5), 280, Justified,
                 page.joined({{"Hábitos higiénicos (Frecuencia de baño, cambio de ropa, aseo dental): ",
                               "hcp_habitoshigienicos"}}));
    page.heading(x, top(210), w, QStringLiteral("Exploración Física."));
    page.rowText(Medium, 9, x, top(225), 570, Justified, examinationLine(page));
    page.heading(x, top(240.5), w, QStringLiteral("Observaciones."));
    page.rowBody(20, top(255.5), 570, Justified, page.text("hcp_observaciones"));
}

} // namespace

// The page functions only describe content; the temporary TwoPageHistory runs the printing within
// this call, so sources need to live no longer than that.
void print(const HistoryPrintSources& sources)
{
    TwoPageHistory{QStringLiteral("HC0003.pdf"), false, writeFirstPage, writeSecondPage}.print(sources);
}

} // namespace PaediatricHistoryDocument
