#include "history/PaediatricHistoryDocument.h"

#include "history/HistoryPageWriter.h"
#include "history/HistoryPrintSources.h"
#include "output/VitalSignsLine.h"

namespace PaediatricHistoryDocument {

namespace {

using namespace TimesText;

using Labelled = HistoryPageWriter::Labelled;

void writePatient(HistoryPageWriter& page, const QString& recordDate)
{
    const HistoryPrintSources& sources = page.sources();
    const double w = page.width();
    const double h = page.height();
    const ShownIdentification patient = sources.identification();
    page.write(Medium, 8, {20, 107, w, h}, Left, QStringLiteral("Paciente"));
    page.write(Light, 10, {20, 115, w, h}, Justified,
               sources.patientName() + QStringLiteral("  Edad: ") + patient.edad + QStringLiteral(" Sexo: ")
                   + patient.sexo + QStringLiteral("  Grupo sanguíneo y Rh: ") + patient.grupo);
    page.write(Light, 10, {20, 125, w, h}, Justified,
               QStringLiteral("Nombre del papa: ") + patient.papa + QStringLiteral("  Edad: ") + patient.papaEdad
                   + QStringLiteral("   Profesión: ") + patient.papaProfesion);
    page.write(Light, 10, {20, 135, w, h}, Justified,
               QStringLiteral("Nombre de la mama: ") + patient.mama + QStringLiteral("  Edad: ") + patient.mamaEdad
                   + QStringLiteral("   Ocupación: ") + patient.mamaOcupacion);
    page.write(Light, 10, {20, 145, w, h}, Justified,
               QStringLiteral("Domicilio: ") + patient.direccion + QStringLiteral("  Teléfonos: ") + patient.telefono);
    page.write(Medium, 8, {30, 107, w, h}, Right, QStringLiteral("Fecha:"));
    page.write(Light, 10, {75, 105, w, h}, Right, recordDate);
}

void writeFirstPage(HistoryPageWriter& page, const QString& recordDate)
{
    const double headerX = page.headerX();
    const double x = page.x();
    writePatient(page, recordDate);
    page.write(Medium, 12, {headerX, 165, page.width(), page.height()}, Centred,
               QStringLiteral("HISTORIA CLÍNICA PEDRÍATICA"));

    page.heading(x, 190, 570, QStringLiteral("Antecedentes Heredofamiliares."));
    page.freeBody(x, 210.5, 570, Justified, page.text("hcp_edndocrinos"));

    page.heading(x, 275, 570, QStringLiteral("Antecedentes pre perinatales."));
    page.body(x, 285.5, 570, Justified,
              page.joined({{"Producto de la gesta No.: ", "hcp_productogesta"},
                           {"   Control del embarazo a partir del mes:  ", "hcp_controlembarazo"},
                           {"   Duración del embarazo:  ", "hcp_duracionembarazo"},
                           {"   Llanto espontáneo al nacer (Apgar):  ", "hcp_apgar"},
                           {"   Incubadora (Tiempo y motivo):  ", "hcp_incubadora"},
                           {"   Peso:  ", "hcp_apppeso"},
                           {"   Talla al nacer:  ", "hcp_apptalla"}}));
    page.body(x, 325.5, 570, Justified,
              page.joined({{"Nacimiento: ", "hcp_nacimiento"},
                           {"   Complicaciones: ", "hcp_complicaciones"},
                           {"   Incubadora (Tiempo y motivo): ", "hcp_incubadora"}}));
    page.body(x, 335.5, 570, Justified,
              page.joined({{"Peso: ", "hcp_apppeso"},
                           {"  Talla al nacer: ", "hcp_apptalla"},
                           {"      Nacimiento: ", "hcp_nacimiento"},
                           {"       Complicaciones: ", "hcp_complicaciones"}}));

    page.heading(x, 350.5, 570, QStringLiteral("Antecedentes personales patológicos y no patológicos."));
    page.body(20, 365.5, 280, Justified, page.joined({{"Inmunizaciones: ", "hcp_inmunizaciones"}}));
    page.body(310, 365.5, 280, Justified, page.joined({{"Quirúrgicos: ", "hcp_qquirurgicos"}}));
    page.body(20, 400.5, 280, Justified, page.joined({{"Tansfusionales: ", "hcp_transfusionales"}}));
    page.body(310, 400.5, 280, Justified, page.joined({{"Traumaticos: ", "hcp_traumaticos"}}));
    page.body(x, 430, 570, Justified, QStringLiteral("Lactancia (Maternal, cuanto tiempo):"));
    page.body(x, 440, 570, Justified, page.text("hcp_apnp_lactancia"));
    page.body(x, 450, 570, Justified, QStringLiteral("Inicio de aprobación (Edad y tipo de alimento utilizado):"));
    page.body(x, 460, 570, Justified, page.text("hcp_apnp_inicioaprobacion"));
    page.body(x, 470, 570, Justified, QStringLiteral("Alimentación actual y consistencia del alimento:"));
    page.body(x, 480, 570, Justified, page.text("hcp_apnp_alimentacionactual"));
    page.body(x, 490, 280, Justified, page.joined({{"Hospitalización (Tiempo y monto): ", "hcp_hospitalizacion"}}));
    page.body(310, 490, 280, Justified, page.joined({{"Exantemáticas: ", "hcp_exantematicas"}}));

    page.heading(x, 515.5, 570, QStringLiteral("Desarrollo psico-motor (edades)."));
    page.body(x, 525.5, 570, Justified,
              page.joined({{"Sostiene la cabeza: ", "hcp_desarrollopsico_motor1"},
                           {"   Se para con apoyo: ", "hcp_desarrollopsico_motor2"},
                           {"  Balbucea: ", "hcp_desarrollopsico_motor3"}}));
    page.body(x, 535.5, 570, Justified,
              page.joined({{"Se sienta solo: ", "hcp_desarrollopsico_motor4"},
                           {"  Camina solo: ", "hcp_desarrollopsico_motor5"},
                           {"  Primeras palabras con significado: ", "hcp_desarrollopsico_motor6"}}));
    page.body(x, 545.5, 570, Justified,
              page.joined({{"Gatea: ", "hcp_desarrollopsico_motor7"},
                           {"  Corre: ", "hcp_desarrollopsico_motor8"},
                           {"  Control esfínteres: ", "hcp_desarrollopsico_motor9"}}));

    page.heading(x, 565.5, 570, QStringLiteral("Interrogatorio y explicación por Aparatos y Sistemas:"));
    const Labelled systems[] = {
        {"Piel y anexos: ", "hcp_pielanexos"},          {"Digestivo: ", "hcp_digestivo"},
        {"Neuropsiquiátrico: ", "hcp_neuropsiquiatrico"}, {"Cardiovascular: ", "hcp_cardiovascular"},
        {"Genitu Urinario: ", "hcp_genitourinario"},    {"Linfohemático: ", "hcp_linfohematico"},
        {"Respiratorio: ", "hcp_respiratorio"},         {"Músculo esquelético: ", "hcp_musculoesqueletico"},
        {"Nervioso: ", "hcp_nervioso"},
    };
    // Two columns, left then right, a row every 25 points.
    for (int item = 0; item < int(std::size(systems)); ++item)
        page.body(item % 2 == 0 ? 20 : 310, 580.5 + (item / 2) * 25, 280, Justified, page.joined({systems[item]}));
    page.write(Medium, 8, {headerX, 710, page.width(), page.height()}, Centred,
               QStringLiteral("Nombre y Firma del Médico"));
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
    page.heading(x, 50, 570, QStringLiteral("Edad de inicio de los siguientes alimentos."));
    page.body(x, 60.5, 570, Justified,
              page.joined({{"Huevo: ", "hcp_edadalimentos1"},
                           {"  Leche entera: ", "hcp_edadalimentos2"},
                           {"  Cítricos: ", "hcp_edadalimentos3"},
                           {"  Chocolate: ", "hcp_edadalimentos4"},
                           {"  Fresa: ", "hcp_edadalimentos5"},
                           {"  Pescado: ", "hcp_edadalimentos6"},
                           {"  Otros: ", "hcp_edadalimentos7"}}));
    page.body(20, 90.5, 280, Justified,
              page.joined({{"Hábitos higiénicos (Frecuencia de baño, cambio de ropa, aseo dental): ",
                            "hcp_habitoshigienicos"}}));
    page.heading(x, 210, w, QStringLiteral("Exploración Física."));
    // As high as the Parts draw it; the text writer stops at the page.
    constexpr double ExaminationHeight = 590;
    page.write(Medium, 9, {x, 225, 570, ExaminationHeight}, Justified, examinationLine(page));
    page.heading(x, 240.5, w, QStringLiteral("Observaciones."));
    page.freeBody(20, 255.5, 570, Justified, page.text("hcp_observaciones"));
}

} // namespace

void print(const HistoryPrintSources& sources)
{
    TwoPageHistory{QStringLiteral("HC0003.pdf"), false, writeFirstPage, writeSecondPage}.print(sources);
}

} // namespace PaediatricHistoryDocument
