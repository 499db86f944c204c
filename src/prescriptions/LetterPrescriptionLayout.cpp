#include "prescriptions/LetterPrescriptionLayout.h"

#include "output/DocumentFrame.h"
#include "output/Letterhead.h"
#include "output/PageHead.h"
#include "output/PatientLines.h"
#include "output/RecordDate.h"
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
// Where the right-aligned appointment of those modes ends.
constexpr double AppointmentRight = 560;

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
    // Where the drug table and the treatment end on every page, in every mode, so that what the
    // layout writes lower stays clear: the footer, drawn in mode "C", printed on the sheet in the
    // other modes.
    double contentBottom;
};

const Geometry& geometry(Variant variant)
{
    static const Geometry halfPage{false,  {20, 118}, std::nullopt, false, DrugTable::DrawListbox(), 150,
                                   {false, 570, 350, 350}, 350};
    static const Geometry fullPage{false, {67, 113}, SplitDate{37, 57, 81, 118, std::nullopt, std::nullopt},
                                   false, DrugTable::DrawListbox(), 170, {false, 570, 728, 730}, 728};
    static const Geometry withAge{true, {67, 113}, SplitDate{29, 46, 63, 115, 10, QPointF(63, 127.5)},
                                  true, DrugTable::DrawListbox2(), 170, {false, 570, 350, 350}, 350};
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

    // The patient line leads every page's head; on page 1 the diagnosis of the modes without the
    // system's letterhead as well.
    PageHead head;
    const auto writeName = [&](const Box& box, const QList<QPointF>& beside) {
        return head.writeLeading(document, Light, 10,
                                 {box.x, box.y, PatientLines::widthBefore(box, 10, beside), box.height}, Left, name,
                                 box.y);
    };
    const auto writeHead = [&](Face face, double size, const Box& box, Align align, const QString& text) {
        head.write(document, face, size, box, align, text);
    };
    // Where a date field written right-aligned in a box of the fitted width from x begins.
    const auto rightAligned = [&](double x, double y, const QString& text) {
        return QPointF(x + width - TimesText::width(document, Light, 10, text), y);
    };
    // Where the date's texts of the modes without the system's letterhead begin: the name and the
    // diagnosis wrap before those on their first line.
    QList<QPointF> dateTexts;
    // The patient's line of every page; tells where the name stands.
    const auto patientLine = [&]() {
        head.clear();
        if (ownLetterhead) {
            writeHead(Medium, 8, {20, 107, width, height}, Left, QStringLiteral("Paciente"));
            const PatientLines::Written written = writeName({20, 115, width, height}, {});
            writeHead(Medium, 8, {45, 107, width, height}, Right, QStringLiteral("Fecha"));
            writeHead(Light, 10, {72, 115, width, height}, Right, RecordDate::slashText(prescription.date));
            return written;
        }
        const Box nameBox{g.compactName.x(), g.compactName.y(), width, height};
        if (const std::optional<SplitDate>& split = g.splitDate) {
            const RecordDate::Fields date = RecordDate::fields(prescription.date);
            dateTexts = {rightAligned(split->dayX, split->y, date.day), rightAligned(split->monthX, split->y, date.month),
                         rightAligned(split->yearX, split->y, date.shortYear)};
            if (split->time)
                dateTexts.append(rightAligned(split->time->x(), split->time->y(), prescription.time));
            const PatientLines::Written written = writeName(nameBox, dateTexts);
            const double fieldHeight = split->height.value_or(height);
            writeHead(Light, 10, {split->dayX, split->y, width, fieldHeight}, Right, date.day);
            writeHead(Light, 10, {split->monthX, split->y, width, fieldHeight}, Right, date.month);
            writeHead(Light, 10, {split->yearX, split->y, width, fieldHeight}, Right, date.shortYear);
            if (split->time)
                writeHead(Light, 10, {split->time->x(), split->time->y(), width, fieldHeight}, Right, prescription.time);
            return written;
        }
        const QString date = RecordDate::dottedText(prescription.date);
        dateTexts = {rightAligned(50, 118, date)};
        const PatientLines::Written written = writeName(nameBox, dateTexts);
        writeHead(Light, 10, {50, 118, width, height}, Right, date);
        return written;
    };
    if (ownLetterhead)
        letterhead.drawHeader(document, fit);
    const PatientLines::Written patient = patientLine();
    // What stands below the patient's line moves down by the name's further lines, on every page.
    const double continuedTop = head.below(g.treatmentTop);
    DrugTable::Style table = g.table;
    table.y = head.below(table.y);
    // And on page 1, as far as the diagnosis reaches.
    if (!ownLetterhead) {
        // The diagnosis stands under the name's lines where they reach over its place, which lies
        // inside the first line of a name that starts further left. Printed once: it is no part
        // of the further pages' heading.
        const double diagnosisTop = patient.ink.right() > DiagnosisLeft ? std::max(DiagnosisTop, patient.ink.bottom())
                                                                        : head.below(DiagnosisTop);
        Box diagnosisBox{DiagnosisLeft, diagnosisTop, width, height};
        diagnosisBox.width = PatientLines::widthBefore(diagnosisBox, 10, dateTexts);
        head.writeLeading(document, Light, 10, diagnosisBox, Left, prescription.diagnosis, DiagnosisTop);
        // Nothing the layout draws stands under the treatment's place here, as the footer does in
        // mode "C": the treatment's page 1 ends where its further pages do.
        document.Flow.setPageBottom(g.contentBottom);
    }
    // A long treatment or drug table continues on pages of the frame with the patient line, above
    // where the drug table ends.
    frame.continueOnFramePages(
        [&]() {
            if (ownLetterhead)
                letterhead.drawHeader(document, fit);
            patientLine();
            if (ownLetterhead)
                letterhead.drawFooter(document, fit, g.footer);
        },
        {continuedTop, g.contentBottom});

    // The footer before the rows and the table: their further pages carry their own.
    if (ownLetterhead)
        letterhead.drawFooter(document, fit, g.footer);
    // The vital signs and the appointment print whole: the drug table or the treatment reads on
    // from their end.
    const double signsX = ownLetterhead ? fit.insetX : 67;
    const double signsTop = head.below(140);
    const Box signs{signsX, signsTop, 570, 10};
    const QString signsText = PrescriptionVitals::letterLine(prescription.vitalSigns);
    if (g.appointmentUnderLabel) {
        VitalSignsRow::add(document, Medium, 9, signs, signsText, signs, QString());
    } else {
        // A long appointment wraps inside the page's margin.
        const Box appointment = ownLetterhead
            ? Box{double(fit.insetX), signsTop, 570, 10}
            : Box{MyDynaPDFMBS::PageMargin, signsTop, AppointmentRight - MyDynaPDFMBS::PageMargin, 10};
        VitalSignsRow::add(document, Medium, 9, signs, signsText, appointment,
                           PrescriptionVitals::letterAppointment(prescription.nextAppointment));
    }
    if (prescription.drugLines) {
        // Its place on the further pages, under their patient line; page 1's is moved down by the
        // diagnosis too.
        DrugTable::addReadingOn(document, *prescription.drugList, table, head.below(g.table.y));
    } else {
        document.Flow.addReadingOn(QStringLiteral("Times"), Medium, 9, {40, head.below(g.treatmentTop), width - 50, 400},
                                   Justified, prescription.treatment, TextFlow::Gap);
    }
    if (g.appointmentUnderLabel) {
        // The notice and the appointment beside it close the treatment or the table as one band:
        // where those reach the band, it follows their end. The notice's box keeps to its text,
        // clear of the appointment's column; the band takes the appointment's label and first line
        // too, so that the two always stand on one page.
        const QString notice = QStringLiteral("** No suspender tratamiento hasta próxima consulta **");
        const Box noticeBox{50, 305, std::ceil(TimesText::width(document, Bold, 11, notice)) + 1, 10};
        const Box appointmentBox{440, 295, width, height};
        const QString appointment = PrescriptionVitals::appointmentUnderLabel(prescription.nextAppointment);
        Box band = noticeBox;
        if (!appointment.isEmpty()) {
            const double line = TimesText::height(document, QStringLiteral("Times"), Normal, 12, appointmentBox, Left,
                                                  appointment.section(QLatin1Char('\r'), 0, 0));
            band.y = appointmentBox.y;
            band.height = std::max(noticeBox.y + noticeBox.height, appointmentBox.y + 2 * line) - band.y;
        }
        document.Flow.addBlock(band, 11, [noticeBox, notice](MyDynaPDFMBS& open, double shift) {
            write(open, Bold, 11, {noticeBox.x, noticeBox.y + shift, noticeBox.width, noticeBox.height}, Left, notice);
        });
        if (!appointment.isEmpty())
            document.Flow.addReadingOnBeside(QStringLiteral("Times"), Normal, 12, appointmentBox, Left, appointment);
    }
    frame.close(showPrintDialog);
}

} // namespace LetterPrescriptionLayout
