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

// Writes the items of one prescription on a letterhead's pages.
class LetterItems {
public:
    LetterItems(MyDynaPDFMBS& document, const LogoFit& fit, const Geometry& geometry,
                const PrintedPrescription& prescription, const Letterhead& letterhead)
        : m_document(document)
        , m_fit(fit)
        , m_geometry(geometry)
        , m_prescription(prescription)
        , m_letterhead(letterhead)
        , m_ownLetterhead(letterhead.mode == QLatin1String("C"))
        , m_name(geometry.ageAfterName ? prescription.patientName() + AgeJoint + prescription.age
                                       : prescription.patientName())
    {
    }

    bool ownLetterhead() const { return m_ownLetterhead; }

    // The patient's line of every page; tells where the name stands.
    PatientLines::Written writePatientLine()
    {
        m_head.clear();
        if (m_ownLetterhead)
            return writeLetterheadPatientLine();
        if (m_geometry.splitDate)
            return writeCompactPatientLine(*m_geometry.splitDate);
        return writeCompactPatientLine();
    }

    // A further page: the letterhead with the patient line, and the footer.
    void writeFurtherPage()
    {
        if (m_ownLetterhead)
            m_letterhead.drawHeader(m_document, m_fit);
        writePatientLine();
        if (m_ownLetterhead)
            m_letterhead.drawFooter(m_document, m_fit, m_geometry.footer);
    }

    // The diagnosis of the modes without the system's letterhead stands under the name's lines
    // where they reach over its place, which lies inside the first line of a name that starts
    // further left. Printed once: it is no part of the further pages' heading.
    void writeDiagnosis(const PatientLines::Written& patient)
    {
        const double top = patient.ink.right() > DiagnosisLeft ? std::max(DiagnosisTop, patient.ink.bottom())
                                                               : m_head.below(DiagnosisTop);
        Box box{DiagnosisLeft, top, width(), height()};
        box.width = PatientLines::widthBefore(box, 10, m_dateTexts);
        m_head.writeLeading(m_document, Light, 10, box, Left, m_prescription.diagnosis, DiagnosisTop);
    }

    // The vital signs and the appointment print whole: the drug table or the treatment reads on
    // from their end.
    void writeVitalSignsRow()
    {
        const double signsX = m_ownLetterhead ? m_fit.insetX : 67;
        const double signsTop = m_head.below(140);
        const Box signs{signsX, signsTop, 570, 10};
        const QString signsText = PrescriptionVitals::letterLine(m_prescription.vitalSigns);
        if (m_geometry.appointmentUnderLabel) {
            VitalSignsRow::add(m_document, Medium, 9, signs, signsText, signs, QString());
            return;
        }
        // A long appointment wraps inside the page's margin.
        const Box appointment = m_ownLetterhead
            ? Box{double(m_fit.insetX), signsTop, 570, 10}
            : Box{MyDynaPDFMBS::PageMargin, signsTop, AppointmentRight - MyDynaPDFMBS::PageMargin, 10};
        VitalSignsRow::add(m_document, Medium, 9, signs, signsText, appointment,
                           PrescriptionVitals::letterAppointment(m_prescription.nextAppointment));
    }

    // The drug table or the treatment. The table's place on the further pages, under their
    // patient line, is `continuedTable`'s; page 1's is moved down by the diagnosis too.
    void writeBody(const DrugTable::Style& continuedTable)
    {
        if (m_prescription.drugLines) {
            DrugTable::addReadingOn(m_document, *m_prescription.drugList, continuedTable,
                                    m_head.below(m_geometry.table.y));
        } else {
            m_document.Flow.addReadingOn(QStringLiteral("Times"), Medium, 9,
                                         {40, m_head.below(m_geometry.treatmentTop), width() - 50, 400}, Justified,
                                         m_prescription.treatment, TextFlow::Gap);
        }
    }

    // The notice and the appointment beside it close the treatment or the table as one band:
    // where those reach the band, it follows their end. The notice's box keeps to its text,
    // clear of the appointment's column; the band takes the appointment's label and first line
    // too, so that the two always stand on one page.
    void writeNoticeWithAppointment()
    {
        const QString notice = QStringLiteral("** No suspender tratamiento hasta próxima consulta **");
        const Box noticeBox{50, 305, std::ceil(TimesText::width(m_document, Bold, 11, notice)) + 1, 10};
        const Box appointmentBox{440, 295, width(), height()};
        const QString appointment = PrescriptionVitals::appointmentUnderLabel(m_prescription.nextAppointment);
        Box band = noticeBox;
        if (!appointment.isEmpty()) {
            const double line = TimesText::height(m_document, QStringLiteral("Times"), Normal, 12, appointmentBox,
                                                  Left, appointment.section(QLatin1Char('\r'), 0, 0));
            band.y = appointmentBox.y;
            band.height = std::max(noticeBox.y + noticeBox.height, appointmentBox.y + 2 * line) - band.y;
        }
        m_document.Flow.addBlock(band, 11, [noticeBox, notice](MyDynaPDFMBS& open, double shift) {
            write(open, Bold, 11, {noticeBox.x, noticeBox.y + shift, noticeBox.width, noticeBox.height}, Left, notice);
        });
        if (!appointment.isEmpty())
            m_document.Flow.addReadingOnBeside(QStringLiteral("Times"), Normal, 12, appointmentBox, Left, appointment);
    }

    // Where an item the layout puts at y stands, below the patient line.
    double below(double y) const { return m_head.below(y); }

private:
    double width() const { return m_fit.fittedWidth; }
    double height() const { return m_fit.fittedHeight; }

    PatientLines::Written writeName(const Box& box, const QList<QPointF>& beside)
    {
        return m_head.writeLeading(m_document, Light, 10,
                                   {box.x, box.y, PatientLines::widthBefore(box, 10, beside), box.height}, Left,
                                   m_name, box.y);
    }

    void writeHead(Face face, double size, const Box& box, Align align, const QString& text)
    {
        m_head.write(m_document, face, size, box, align, text);
    }

    // Where a date field written right-aligned in a box of the fitted width from x begins.
    QPointF rightAligned(double x, double y, const QString& text) const
    {
        return QPointF(x + width() - TimesText::width(m_document, Light, 10, text), y);
    }

    // Mode "C": the labelled name and date of the system's letterhead.
    PatientLines::Written writeLetterheadPatientLine()
    {
        writeHead(Medium, 8, {20, 107, width(), height()}, Left, QStringLiteral("Paciente"));
        const PatientLines::Written written = writeName({20, 115, width(), height()}, {});
        writeHead(Medium, 8, {45, 107, width(), height()}, Right, QStringLiteral("Fecha"));
        writeHead(Light, 10, {72, 115, width(), height()}, Right, RecordDate::slashText(m_prescription.date));
        return written;
    }

    // The compact line with the date in three fields, and the time under the year.
    PatientLines::Written writeCompactPatientLine(const SplitDate& split)
    {
        const RecordDate::Fields date = RecordDate::fields(m_prescription.date);
        m_dateTexts = {rightAligned(split.dayX, split.y, date.day), rightAligned(split.monthX, split.y, date.month),
                       rightAligned(split.yearX, split.y, date.shortYear)};
        if (split.time)
            m_dateTexts.append(rightAligned(split.time->x(), split.time->y(), m_prescription.time));
        const PatientLines::Written written = writeName(compactNameBox(), m_dateTexts);
        const double fieldHeight = split.height.value_or(height());
        writeHead(Light, 10, {split.dayX, split.y, width(), fieldHeight}, Right, date.day);
        writeHead(Light, 10, {split.monthX, split.y, width(), fieldHeight}, Right, date.month);
        writeHead(Light, 10, {split.yearX, split.y, width(), fieldHeight}, Right, date.shortYear);
        if (split.time)
            writeHead(Light, 10, {split.time->x(), split.time->y(), width(), fieldHeight}, Right, m_prescription.time);
        return written;
    }

    // The compact line with the dotted date.
    PatientLines::Written writeCompactPatientLine()
    {
        const QString date = RecordDate::dottedText(m_prescription.date);
        m_dateTexts = {rightAligned(50, 118, date)};
        const PatientLines::Written written = writeName(compactNameBox(), m_dateTexts);
        writeHead(Light, 10, {50, 118, width(), height()}, Right, date);
        return written;
    }

    Box compactNameBox() const
    {
        return {m_geometry.compactName.x(), m_geometry.compactName.y(), width(), height()};
    }

    MyDynaPDFMBS& m_document;
    const LogoFit& m_fit;
    const Geometry& m_geometry;
    const PrintedPrescription& m_prescription;
    const Letterhead& m_letterhead;
    const bool m_ownLetterhead;
    const QString m_name;
    // The patient line leads every page's head; on page 1 the diagnosis of the modes without the
    // system's letterhead as well.
    PageHead m_head;
    // Where the date's texts of the modes without the system's letterhead begin: the name and the
    // diagnosis wrap before those on their first line.
    QList<QPointF> m_dateTexts;
};

} // namespace

void print(Variant variant, const PrintedPrescription& prescription, const Letterhead& letterhead,
           bool showPrintDialog)
{
    const Geometry& g = geometry(variant);
    DocumentFrame frame({OutputName, LetterheadTemplate, false, true});
    MyDynaPDFMBS& document = frame.document();
    LetterItems items(document, frame.logoFit(), g, prescription, letterhead);

    if (items.ownLetterhead())
        letterhead.drawHeader(document, frame.logoFit());
    const PatientLines::Written patient = items.writePatientLine();
    // What stands below the patient's line moves down by the name's further lines, on every page;
    // on page 1, as far as the diagnosis reaches too.
    const double continuedTop = items.below(g.treatmentTop);
    DrugTable::Style continuedTable = g.table;
    continuedTable.y = items.below(continuedTable.y);
    if (!items.ownLetterhead()) {
        items.writeDiagnosis(patient);
        // Nothing the layout draws stands under the treatment's place here, as the footer does in
        // mode "C": the treatment's page 1 ends where its further pages do.
        document.Flow.setPageBottom(g.contentBottom);
    }
    // A long treatment or drug table continues on pages of the frame with the patient line, above
    // where the drug table ends.
    frame.continueOnFramePages([&items]() { items.writeFurtherPage(); }, {continuedTop, g.contentBottom});

    // The footer before the rows and the table: their further pages carry their own.
    if (items.ownLetterhead())
        letterhead.drawFooter(document, frame.logoFit(), g.footer);
    items.writeVitalSignsRow();
    items.writeBody(continuedTable);
    if (g.appointmentUnderLabel)
        items.writeNoticeWithAppointment();
    frame.close(showPrintDialog);
}

} // namespace LetterPrescriptionLayout
