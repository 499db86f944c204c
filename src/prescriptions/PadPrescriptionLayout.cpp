#include "prescriptions/PadPrescriptionLayout.h"

#include "output/DocumentFrame.h"
#include "output/PageHead.h"
#include "output/PatientLines.h"
#include "output/RecordDate.h"
#include "output/TimesText.h"
#include "prescriptions/DrugTable.h"
#include "prescriptions/PrescriptionVitals.h"
#include "prescriptions/PrintedPrescription.h"
#include "prescriptions/VitalSignsRow.h"

namespace PadPrescriptionLayout {

namespace {

using namespace TimesText;

const QString OutputName = QStringLiteral("REC0001.pdf");
// The vital signs and the next appointment share one row, from x 140 to the page's right margin
// at 592, so that the right-aligned appointment ends on the page.
constexpr Box SignsRow{140, 70, 452, 10};
constexpr double AppointmentValueTop = 340;
constexpr Box TreatmentBox{120, 80, 360, 430};

} // namespace

void print(const PrintedPrescription& prescription, bool showPrintDialog)
{
    // A blank page in every letterhead mode: the pad carries its own letterhead.
    DocumentFrame frame({OutputName, QString(), false, true});
    MyDynaPDFMBS& document = frame.document();
    const double width = frame.logoFit().fittedWidth;
    const double height = frame.logoFit().fittedHeight;

    // What stands below the patient's name moves down by the name's further lines.
    PageHead head;
    const auto patientLine = [&]() {
        head.clear();
        const Box name{80, 35, width, height};
        const QPointF date(390, 35);
        head.writeLeading(document, Light, 10, {name.x, name.y, PatientLines::widthBefore(name, 10, {date}), height},
                          Left, prescription.patientName(), name.y);
        head.write(document, Light, 10, {date.x(), date.y(), width, height}, Left, RecordDate::slashText(prescription.date));
    };
    patientLine();
    // A long treatment or drug table continues on further pad pages with the patient line, above the
    // appointment's place.
    frame.continueOnFramePages(patientLine, {head.below(TreatmentBox.y), AppointmentValueTop});
    // The vital signs and the appointment print whole: the drug table or the treatment reads on
    // from their end.
    const Box signsRow{SignsRow.x, head.below(SignsRow.y), SignsRow.width, SignsRow.height};
    const QString appointment = PrescriptionVitals::letterAppointment(prescription.nextAppointment);
    const QString signs = PrescriptionVitals::letterLine(prescription.vitalSigns);
    // The appointment's own place on the pad is at AppointmentValueTop; the row repeats it only
    // where it stands beside the signs.
    const bool appointmentInRow = VitalSignsRow::sideBySide(document, Medium, 9, signsRow, signs, signsRow, appointment);
    VitalSignsRow::add(document, Medium, 9, signsRow, signs, signsRow, appointmentInRow ? appointment : QString());
    if (prescription.drugLines) {
        DrugTable::Style table = DrugTable::DrawListbox1();
        table.y = head.below(table.y);
        DrugTable::addReadingOn(document, *prescription.drugList, table, table.y);
    } else {
        document.Flow.addReadingOn(QStringLiteral("Times"), Medium, 9,
                                   {TreatmentBox.x, head.below(TreatmentBox.y), TreatmentBox.width, TreatmentBox.height},
                                   Justified, prescription.treatment, TextFlow::Gap);
    }
    // The pad's own field for it, below the drug lines' room: on the last page, whatever runs on.
    document.Flow.addClosing(QStringLiteral("Times"), Medium, 8, {120, AppointmentValueTop, width, height}, Left,
                             prescription.nextAppointment);
    frame.close(showPrintDialog);
}

} // namespace PadPrescriptionLayout
