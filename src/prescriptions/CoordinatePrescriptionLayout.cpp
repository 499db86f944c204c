#include "prescriptions/CoordinatePrescriptionLayout.h"

#include "output/DocumentFrame.h"
#include "output/LayoutItem.h"
#include "output/PageHead.h"
#include "output/PatientLines.h"
#include "output/PrintTags.h"
#include "output/RecordDate.h"
#include "output/TimesText.h"
#include "prescriptions/DrugTable.h"
#include "prescriptions/PrescriptionVitals.h"
#include "prescriptions/PrintedPrescription.h"
#include "settings/PrintSettings.h"

#include <algorithm>

namespace CoordinatePrescriptionLayout {

namespace {

using namespace TimesText;

const QString OutputName = QStringLiteral("REC0001.pdf");
const QString LetterheadTemplate = QStringLiteral("receta.pdf");
constexpr double TreatmentHeight = 900;
// Titles are set 3 points smaller than the value they name, and stand 10 points above it.
constexpr double TitleShrink = 3;
constexpr int ValueDrop = 10;
constexpr int CaptionDrop = 15;
constexpr int AgeLeftOfDate = 95;
struct Item {
    const char* tag; // none: always printed
    QString text;
    double size;
    double x;
    double y;
    Align align;
    bool name = false; // the patient's line, which wraps before the texts beside it
    bool free = false; // a typed text of any length (see TimesText::writeFree)
};
constexpr bool NameItem = true;
constexpr bool FreeItem = true;

} // namespace

void print(Variant variant, const PrintedPrescription& prescription, const QString& physicianName,
           const PrintSettings& placement, bool showPrintDialog)
{
    DocumentFrame frame({OutputName, LetterheadTemplate, false, true});
    MyDynaPDFMBS& document = frame.document();
    const LogoFit& fit = frame.logoFit();
    const PrintSettings& p = placement;
    DrugTable::Style table = DrugTable::DrawListbox3(p);

    // The items live as long as the document: the continuation pages write them again when a
    // page ends, as late as the document's closing.
    const QString date = RecordDate::slashText(prescription.date);
    const QString& tags = p.Var_receta_ef_personalizar;
    const Item before[] = {
        {"TITULOS", QStringLiteral("Paciente"), p.Var_receta_paciente_font - TitleShrink,
         double(p.Var_receta_paciente_left), double(p.Var_receta_paciente_top), Left},
        {"TITULOS", QStringLiteral("Fecha"), p.Var_receta_fechahora_font - TitleShrink,
         double(p.Var_receta_fechahora_left), double(p.Var_receta_fechahora_top), Left},
        {nullptr, prescription.patientName() + QStringLiteral("  Edad ") + prescription.age,
         p.Var_receta_paciente_font, double(p.Var_receta_paciente_left),
         double(p.Var_receta_paciente_top + ValueDrop), Left, NameItem},
        {"Fecha", date, p.Var_receta_fechahora_font, double(p.Var_receta_fechahora_left),
         double(p.Var_receta_fechahora_top + ValueDrop), Left},
    };
    const Item age{"Fecha", prescription.age, p.Var_receta_fechahora_font,
                   double(p.Var_receta_fechahora_left - AgeLeftOfDate),
                   double(p.Var_receta_fechahora_top + ValueDrop), Left};
    // The diagnosis's place may lie on the patient line: it stands below the head items it would
    // reach, whole, and what stands below it moves down as far as it reaches.
    const Item diagnosis{"DX", prescription.diagnosis, p.Var_receta_dx_font, double(p.Var_receta_dx_left),
                         double(p.Var_receta_dx_top), Left};
    const Item after[] = {
        {"FechaHora", date + QLatin1Char(' ') + prescription.time, p.Var_receta_fechahora_font,
         double(p.Var_receta_fechahora_left), double(p.Var_receta_fechahora_top + ValueDrop), Left},
        {"NOTA", p.Var_receta_nota, p.Var_receta_nota_font, double(p.Var_receta_nota_left),
         double(p.Var_receta_nota_top), Left, false, FreeItem},
        {nullptr, PrescriptionVitals::coordinateLine(prescription.vitalSigns, tags), p.Var_receta_ef_font,
         double(p.Var_receta_ef_left), double(p.Var_receta_ef_top), Left, false, FreeItem},
        {nullptr, PrescriptionVitals::coordinateAppointment(prescription.nextAppointment, tags),
         p.Var_receta_proximacita_font, double(p.Var_receta_proximacita_left),
         double(p.Var_receta_proximacita_top), Left, false, FreeItem},
    };
    // The physician's name and the signature caption close the prescription: a treatment that goes
    // on past the page is followed by them where it ends.
    const Item signature[] = {
        {"Medico", physicianName, p.Var_receta_medico_font, double(fit.headerX), double(p.Var_receta_medico_top),
         Centred},
        {"Firma", QStringLiteral("Nombre y Firma del Médico"), p.Var_receta_medico_font - TitleShrink,
         double(fit.headerX), double(p.Var_receta_medico_top + CaptionDrop), Centred},
    };
    // Where the date's texts begin: the date (with its time) and, with the age, the age before it.
    QList<QPointF> besideName{QPointF(p.Var_receta_fechahora_left, p.Var_receta_fechahora_top),
                              QPointF(p.Var_receta_fechahora_left, p.Var_receta_fechahora_top + ValueDrop)};
    if (variant == Variant::WithAge)
        besideName.append(QPointF(age.x, age.y));
    // What stands below the name's first line moves down by the lines the head took beyond its place.
    PageHead head;
    const auto placed = [&](double y) { return head.below(y); };
    // Whether an item prints: its tag is found, and its size names a font (a size of 0 or less
    // leaves it out rather than failing on the page).
    const auto shown = [&](const Item& item) {
        return (!item.tag || PrintTags::found(tags, QLatin1String(item.tag))) && item.size > 0;
    };
    const auto boxOf = [&](const Item& item) {
        return TimesText::Box{item.x, placed(item.y), double(fit.fittedWidth), double(fit.fittedHeight)};
    };
    const double laidOutBodyTop = prescription.drugLines ? p.Var_receta_med_top : p.Var_receta_tx_top;
    // Where the first item under the diagnosis's place is laid out: the diagnosis moves it, and
    // what stands below it, only where it reaches into it.
    const auto belowDiagnosis = [&]() {
        double top = document.GetPageHeight();
        const auto follows = [&](double y) {
            if (y > diagnosis.y)
                top = std::min(top, y);
        };
        for (const Item& item : after) {
            if (shown(item))
                follows(item.y);
        }
        for (const Item& item : signature) {
            if (shown(item))
                follows(item.y);
        }
        follows(laidOutBodyTop);
        return top;
    };
    const auto write = [&](const Item& item) {
        if (!shown(item))
            return;
        TimesText::Box box = boxOf(item);
        if (item.name) {
            box.width = PatientLines::widthBefore(box, item.size, besideName);
            head.writeLeading(document, Light, item.size, box, item.align, item.text, box.y);
        } else if (&item == &diagnosis) {
            head.writeReaching(document, Light, item.size, box, item.align, item.text, item.y, belowDiagnosis());
        } else if (item.free) {
            // It never runs into what stands below it: it continues on further pages.
            TimesText::writeFree(document, Light, item.size, box, item.align, item.text);
        } else {
            head.write(document, Light, item.size, box, item.align, item.text);
        }
    };
    const bool printsItems = p.Var_receta_tx_imprimir == QLatin1String("Si");
    if (printsItems) {
        const auto patientLine = [&]() {
            head.clear();
            for (const Item& item : before)
                write(item);
            // The age goes with the date: it is printed exactly when the date is.
            if (variant == Variant::WithAge)
                write(age);
        };
        patientLine();
        // What does not fit continues on pages of the frame that carry the patient and the date.
        frame.continueOnFramePages(patientLine, {placed(p.Var_receta_tx_top), TextFlow::BlankPage.bottom});
        write(diagnosis);
    }

    // Where the drug table or the treatment starts, below the patient line.
    const double bodyTop = placed(laidOutBodyTop);
    // The items below its place read after it: when it runs on past the page they follow its end
    // (they are handed to the page's free texts in reading order).
    const auto writeAfter = [&](bool belowBody) {
        if (!printsItems)
            return;
        for (const Item& item : after) {
            if ((boxOf(item).y > bodyTop) == belowBody)
                write(item);
        }
    };
    writeAfter(false);
    if (prescription.drugLines) {
        table.y = bodyTop;
        DrugTable::addFollowing(document, *prescription.drugTextList, table);
    } else {
        TimesText::writeFree(document, Light, p.Var_receta_tx_font,
                             {double(p.Var_receta_tx_left), bodyTop, p.Var_receta_tx_width, TreatmentHeight},
                             Justified, prescription.treatment);
    }
    writeAfter(true);
    // The signature closes the page's free texts (see LayoutItems::closing): it stands at its place,
    // the table or the treatment ending above it, and follows the end of one that runs on.
    if (printsItems) {
        QList<LayoutItem> closing;
        for (const Item& item : signature)
            closing.append({item.text, boxOf(item), item.align, Light, item.size, shown(item)});
        LayoutItems::draw(document, LayoutItems::closing(closing));
    }
    frame.close(showPrintDialog);
}

} // namespace CoordinatePrescriptionLayout
