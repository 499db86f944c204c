#include "prescriptions/LetterPrescriptionLayout.h"

#include "output/DocumentFrame.h"
#include "output/Letterhead.h"
#include "output/PatientLines.h"
#include "output/RecordDate.h"
#include "output/StackedRows.h"
#include "output/TimesText.h"
#include "prescriptions/DrugTable.h"
#include "prescriptions/PrescriptionVitals.h"
#include "prescriptions/PrintedPrescription.h"
#include "prescriptions/VitalSignsRow.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace LetterPrescriptionLayout {

namespace {

using namespace TimesText;

const QString OutputName = QStringLiteral("REC0001.pdf");
const QString LetterheadTemplate = QStringLiteral("receta.pdf");
const QString AgeJoint = QStringLiteral("  Edad ");
// The diagnosis of the modes without the system's letterhead, under the compact patient line.
constexpr double DiagnosisLeft = 67;
constexpr double DiagnosisTop = 125;

// The date of the modes without the system's letterhead, written as three separate fields.
struct SplitDate {
    double dayX;
    double monthX;
    double yearX;
    double y;
    std::optional<double> height; // none: the fitted height
    std::optional<QPointF> time;  // re_hora under the year
};

// What sets the variants apart; everything else is the same on all three.
struct Geometry {
    bool ageAfterName;
    QPointF compactName;
    std::optional<SplitDate> splitDate; // none: the dotted date at (50, 118)
    bool appointmentUnderLabel;         // beside the notice at (440, 295), else in the vital-signs row
    const DrugTable::Style& table;
    double treatmentTop; // under the vital-signs row at 140, where the drug table starts
    Letterhead::FooterTexts footer;
    // Where the drug table must end on every page, so that what the layout writes lower stays
    // clear: the footer (mode "C" only) or the notice and appointment (every mode).
    double tableEndInLetterheadMode;
    double tableEndInOtherModes; // 0: down to the table's own limit
};

const Geometry& geometry(Variant variant)
{
    static const Geometry halfPage{false,  {20, 118}, std::nullopt, false, DrugTable::DrawListbox(), 150,
                                   {false, 570, 350, 350}, 350, 0};
    static const Geometry fullPage{false, {67, 113}, SplitDate{37, 57, 81, 118, std::nullopt, std::nullopt},
                                   false, DrugTable::DrawListbox(), 170, {false, 570, 728, 730}, 728, 0};
    static const Geometry withAge{true, {67, 113}, SplitDate{29, 46, 63, 115, 10, QPointF(63, 127.5)},
                                  true, DrugTable::DrawListbox2(), 170, {false, 570, 350, 350}, 295, 295};
    switch (variant) {
    case Variant::HalfPage: return halfPage;
    case Variant::FullPage: return fullPage;
    case Variant::HalfPageWithAge: return withAge;
    }
    return halfPage;
}

} // namespace

void print(Variant variant, const PrintedPrescription& prescription, const Letterhead& letterhead,
           bool showPrintDialog)
{
    const Geometry& g = geometry(variant);
    DocumentFrame frame({OutputName, LetterheadTemplate, false, true});
    MyDynaPDFMBS& document = frame.document();
    const LogoFit& fit = frame.logoFit();
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    const bool ownLetterhead = letterhead.mode == QLatin1String("C");

    QString name = prescription.patientName();
    if (g.ageAfterName)
        name += AgeJoint + prescription.age;

    // What stands below the patient's name moves down by the name's further lines.
    double drop = 0;
    const auto writeName = [&](const Box& box, const QList<QPointF>& beside) {
        return PatientLines::write(document, Light, 10,
                                   {box.x, box.y, PatientLines::widthBefore(box, 10, beside), box.height}, Left, name);
    };
    // Where a date field written right-aligned in a box of the fitted width from x begins.
    const auto rightAligned = [&](double x, double y, const QString& text) {
        return QPointF(x + width - TimesText::width(document, Light, 10, text), y);
    };
    const auto patientLine = [&]() {
        if (ownLetterhead) {
            write(document, Medium, 8, {20, 107, width, height}, Left, QStringLiteral("Paciente"));
            drop = writeName({20, 115, width, height}, {}).extraHeight();
            write(document, Medium, 8, {45, 107, width, height}, Right, QStringLiteral("Fecha"));
            write(document, Light, 10, {72, 115, width, height}, Right, RecordDate::slashText(prescription.date));
            return;
        }
        const Box nameBox{g.compactName.x(), g.compactName.y(), width, height};
        PatientLines::Written written{};
        if (const std::optional<SplitDate>& split = g.splitDate) {
            const RecordDate::Fields date = RecordDate::fields(prescription.date);
            // A long name wraps before the date's fields.
            written = writeName(nameBox, {rightAligned(split->dayX, split->y, date.day),
                                          rightAligned(split->monthX, split->y, date.month),
                                          rightAligned(split->yearX, split->y, date.shortYear)});
            const double fieldHeight = split->height.value_or(height);
            write(document, Light, 10, {split->dayX, split->y, width, fieldHeight}, Right, date.day);
            write(document, Light, 10, {split->monthX, split->y, width, fieldHeight}, Right, date.month);
            write(document, Light, 10, {split->yearX, split->y, width, fieldHeight}, Right, date.shortYear);
            if (split->time)
                write(document, Light, 10, {split->time->x(), split->time->y(), width, fieldHeight}, Right,
                      prescription.time);
        } else {
            const QString date = RecordDate::dottedText(prescription.date);
            written = writeName(nameBox, {rightAligned(50, 118, date)});
            write(document, Light, 10, {50, 118, width, height}, Right, date);
        }
        // The diagnosis stands under the name's lines where they reach over its place, which lies
        // inside the first line of a name that starts further left.
        const double diagnosisTop = written.ink.right() > DiagnosisLeft
            ? std::max(DiagnosisTop, written.ink.bottom())
            : DiagnosisTop + written.extraHeight();
        drop = diagnosisTop - DiagnosisTop;
        write(document, Light, 10, {DiagnosisLeft, diagnosisTop, width, height}, Left, prescription.diagnosis);
    };
    if (ownLetterhead)
        letterhead.drawHeader(document, fit);
    patientLine();
    // A long treatment or drug table continues on pages of the frame with the patient line, above
    // where the drug table ends.
    const double continuationBottom = ownLetterhead || g.tableEndInOtherModes <= 0 ? g.tableEndInLetterheadMode
                                                                                   : g.tableEndInOtherModes;
    frame.continueOnFramePages(
        [&]() {
            if (ownLetterhead)
                letterhead.drawHeader(document, fit);
            patientLine();
            if (ownLetterhead)
                letterhead.drawFooter(document, fit, g.footer);
        },
        {g.treatmentTop + drop, continuationBottom});

    // The footer before the rows and the table: their further pages carry their own.
    if (ownLetterhead)
        letterhead.drawFooter(document, fit, g.footer);
    // The vital signs and the appointment print whole: what stands below follows their end.
    StackedRows rows(document, 0, document.GetPageWidth(), continuationBottom);
    const double signsX = ownLetterhead ? fit.insetX : 67;
    const double signsTop = 140 + drop;
    const Box signs{signsX, signsTop, 570, 10};
    const QString signsText = PrescriptionVitals::letterLine(prescription.vitalSigns);
    // Where the drug table or the treatment starts.
    double below = (prescription.drugLines ? g.table.y : g.treatmentTop) + drop;
    if (g.appointmentUnderLabel) {
        below = VitalSignsRow::write(document, rows, Medium, 9, signs, signsText, signs, QString(), below);
        // The notice's box keeps to its text, clear of the appointment's column beside it.
        const QString notice = QStringLiteral("** No suspender tratamiento hasta próxima consulta **");
        write(document, Bold, 11, {50, 305, std::ceil(TimesText::width(document, Bold, 11, notice)) + 1, 10}, Left,
              notice);
        writeFree(document, Normal, 12, {440, 295, width, height}, Left,
                  PrescriptionVitals::appointmentUnderLabel(prescription.nextAppointment));
    } else {
        const double appointmentX = ownLetterhead ? fit.insetX : -10;
        below = VitalSignsRow::write(document, rows, Medium, 9, signs, signsText, {appointmentX, signsTop, 570, 10},
                                     PrescriptionVitals::letterAppointment(prescription.nextAppointment), below);
    }

    if (prescription.drugLines) {
        DrugTable::Style table = g.table;
        table.y += drop;
        DrugTable::draw(document, *prescription.drugList, table,
                        ownLetterhead ? g.tableEndInLetterheadMode : g.tableEndInOtherModes, 0, below);
    } else {
        writeFree(document, Medium, 9, {40, below, width - 50, 400}, Justified, prescription.treatment);
    }
    frame.close(showPrintDialog);
}

} // namespace LetterPrescriptionLayout
