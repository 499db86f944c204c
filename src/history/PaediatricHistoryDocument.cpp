#include "history/PaediatricHistoryDocument.h"

#include "history/HistoryPageWriter.h"
#include "history/HistoryPrintSources.h"
#include "history/HistoryRows.h"
#include "output/VitalSignsLine.h"

namespace PaediatricHistoryDocument {

namespace {

using namespace TimesText;

using Labelled = HistoryPageWriter::Labelled;

// The signature caption's place; page one's rows end above it.
constexpr double SignatureTop = 710;

// The patient and parents, the title and the five sections, each a row of the page from the top
// down; the record date beside the first line.
void writeFirstPage(HistoryPageWriter& page, HistoryRows& rows, const QString& recordDate)
{
    const HistoryPrintSources& sources = page.sources();
    const double w = page.width();
    const double h = page.height();
    const double x = page.x();
    const ShownIdentification patient = sources.identification();
    page.write(Medium, 8, {20, 107, w, h}, Left, QStringLiteral("Paciente"));
    page.write(Medium, 8, {30, 107, w, h}, Right, QStringLiteral("Fecha:"));
    page.write(Light, 10, {75, 105, w, h}, Right, recordDate);

    const auto headLine = [&](double y, const QString& text) { rows.text(y, Light, 10, 20, w, Justified, text); };
    headLine(115, sources.patientName() + QStringLiteral("  Edad: ") + patient.edad + QStringLiteral(" Sexo: ")
                      + patient.sexo + QStringLiteral("  Grupo sanguíneo y Rh: ") + patient.grupo);
    headLine(125, QStringLiteral("Nombre del papa: ") + patient.papa + QStringLiteral("  Edad: ") + patient.papaEdad
                      + QStringLiteral("   Profesión: ") + patient.papaProfesion);
    headLine(135, QStringLiteral("Nombre de la mama: ") + patient.mama + QStringLiteral("  Edad: ") + patient.mamaEdad
                      + QStringLiteral("   Ocupación: ") + patient.mamaOcupacion);
    headLine(145, QStringLiteral("Domicilio: ") + patient.direccion + QStringLiteral("  Teléfonos: ") + patient.telefono);
    rows.text(165, Medium, 12, page.headerX(), w, Centred, QStringLiteral("HISTORIA CLÍNICA PEDRÍATICA"));

    rows.heading(190, x, 570, QStringLiteral("Antecedentes Heredofamiliares."));
    rows.body(210.5, x, 570, Justified, page.text("hcp_edndocrinos"));

    rows.heading(275, x, 570, QStringLiteral("Antecedentes pre perinatales."));
    rows.body(285.5, x, 570, Justified,
              page.joined({{"Producto de la gesta No.: ", "hcp_productogesta"},
                           {"   Control del embarazo a partir del mes:  ", "hcp_controlembarazo"},
                           {"   Duración del embarazo:  ", "hcp_duracionembarazo"},
                           {"   Llanto espontáneo al nacer (Apgar):  ", "hcp_apgar"},
                           {"   Incubadora (Tiempo y motivo):  ", "hcp_incubadora"},
                           {"   Peso:  ", "hcp_apppeso"},
                           {"   Talla al nacer:  ", "hcp_apptalla"}}));
    // Each value once: the incubator, the birth weight and the birth length stand on the line above.
    rows.body(325.5, x, 570, Justified,
              page.joined({{"Nacimiento: ", "hcp_nacimiento"}, {"   Complicaciones: ", "hcp_complicaciones"}}));

    rows.heading(350.5, x, 570, QStringLiteral("Antecedentes personales patológicos y no patológicos."));
    rows.body(365.5, 20, 280, Justified, page.joined({{"Inmunizaciones: ", "hcp_inmunizaciones"}}));
    rows.body(365.5, 310, 280, Justified, page.joined({{"Quirúrgicos: ", "hcp_qquirurgicos"}}));
    rows.body(400.5, 20, 280, Justified, page.joined({{"Tansfusionales: ", "hcp_transfusionales"}}));
    rows.body(400.5, 310, 280, Justified, page.joined({{"Traumaticos: ", "hcp_traumaticos"}}));
    rows.body(430, x, 570, Justified, QStringLiteral("Lactancia (Maternal, cuanto tiempo):"));
    rows.body(440, x, 570, Justified, page.text("hcp_apnp_lactancia"));
    rows.body(450, x, 570, Justified, QStringLiteral("Inicio de aprobación (Edad y tipo de alimento utilizado):"));
    rows.body(460, x, 570, Justified, page.text("hcp_apnp_inicioaprobacion"));
    rows.body(470, x, 570, Justified, QStringLiteral("Alimentación actual y consistencia del alimento:"));
    rows.body(480, x, 570, Justified, page.text("hcp_apnp_alimentacionactual"));
    rows.body(490, x, 280, Justified, page.joined({{"Hospitalización (Tiempo y monto): ", "hcp_hospitalizacion"}}));
    rows.body(490, 310, 280, Justified, page.joined({{"Exantemáticas: ", "hcp_exantematicas"}}));

    rows.heading(515.5, x, 570, QStringLiteral("Desarrollo psico-motor (edades)."));
    rows.body(525.5, x, 570, Justified,
              page.joined({{"Sostiene la cabeza: ", "hcp_desarrollopsico_motor1"},
                           {"   Se para con apoyo: ", "hcp_desarrollopsico_motor2"},
                           {"  Balbucea: ", "hcp_desarrollopsico_motor3"}}));
    rows.body(535.5, x, 570, Justified,
              page.joined({{"Se sienta solo: ", "hcp_desarrollopsico_motor4"},
                           {"  Camina solo: ", "hcp_desarrollopsico_motor5"},
                           {"  Primeras palabras con significado: ", "hcp_desarrollopsico_motor6"}}));
    rows.body(545.5, x, 570, Justified,
              page.joined({{"Gatea: ", "hcp_desarrollopsico_motor7"},
                           {"  Corre: ", "hcp_desarrollopsico_motor8"},
                           {"  Control esfínteres: ", "hcp_desarrollopsico_motor9"}}));

    rows.heading(565.5, x, 570, QStringLiteral("Interrogatorio y explicación por Aparatos y Sistemas:"));
    const Labelled systems[] = {
        {"Piel y anexos: ", "hcp_pielanexos"},          {"Digestivo: ", "hcp_digestivo"},
        {"Neuropsiquiátrico: ", "hcp_neuropsiquiatrico"}, {"Cardiovascular: ", "hcp_cardiovascular"},
        {"Genitu Urinario: ", "hcp_genitourinario"},    {"Linfohemático: ", "hcp_linfohematico"},
        {"Respiratorio: ", "hcp_respiratorio"},         {"Músculo esquelético: ", "hcp_musculoesqueletico"},
        {"Nervioso: ", "hcp_nervioso"},
    };
    // Two columns, left then right, a row every 25 points.
    for (int item = 0; item < int(std::size(systems)); ++item)
        rows.body(580.5 + (item / 2) * 25, item % 2 == 0 ? 20 : 310, 280, Justified, page.joined({systems[item]}));

    rows.write(page.document(), SignatureTop);
    page.write(Medium, 8, {page.headerX(), SignatureTop, w, h}, Centred, QStringLiteral("Nombre y Firma del Médico"));
}

QString examinationLine(const HistoryPageWriter& page)
{
    return VitalSignsLine::paediatric({page.text("hcp_exfpeso"), page.text("hcp_exftalla"),
                                       page.text("hcp_exftemperatura"), page.text("hcp_exffc"), page.text("hcp_exffr"),
                                       page.text("hcp_exfpc"), page.text("hcp_exfpt"), page.text("hcp_exfpa"),
                                       page.text("hcp_exfta")});
}

void writeSecondPage(HistoryPageWriter& page)
{
    const double w = page.width();
    const double x = page.x();
    page.patientName(20, 30);
    HistoryRows rows;
    rows.heading(page.belowName(50), x, 570, QStringLiteral("Edad de inicio de los siguientes alimentos."));
    rows.body(page.belowName(60.5), x, 570, Justified,
              page.joined({{"Huevo: ", "hcp_edadalimentos1"},
                           {"  Leche entera: ", "hcp_edadalimentos2"},
                           {"  Cítricos: ", "hcp_edadalimentos3"},
                           {"  Chocolate: ", "hcp_edadalimentos4"},
                           {"  Fresa: ", "hcp_edadalimentos5"},
                           {"  Pescado: ", "hcp_edadalimentos6"},
                           {"  Otros: ", "hcp_edadalimentos7"}}));
    rows.body(page.belowName(90.5), 20, 280, Justified,
              page.joined({{"Hábitos higiénicos (Frecuencia de baño, cambio de ropa, aseo dental): ",
                            "hcp_habitoshigienicos"}}));
    rows.heading(page.belowName(210), x, w, QStringLiteral("Exploración Física."));
    rows.text(page.belowName(225), Medium, 9, x, 570, Justified, examinationLine(page));
    rows.heading(page.belowName(240.5), x, w, QStringLiteral("Observaciones."));
    rows.body(page.belowName(255.5), 20, 570, Justified, page.text("hcp_observaciones"));
    rows.writeThrough(page.document(), TextFlow::BlankPage.bottom);
}

} // namespace

void print(const HistoryPrintSources& sources)
{
    HistoryRows::printTwoPages(QStringLiteral("HC0003.pdf"), sources, writeFirstPage, writeSecondPage);
}

} // namespace PaediatricHistoryDocument
