#include "history/OphthalmologyHistoryDocument.h"

#include "app/Variables.h"
#include "history/HistoryExaminationBlock.h"
#include "history/HistoryPrintSources.h"
#include "output/ClinicalDocumentFrame.h"
#include "output/PatientLines.h"
#include "output/TimesText.h"

namespace OphthalmologyHistoryDocument {

namespace {

using namespace TimesText;

// A section: its heading across the page and its text below.
struct Section {
    double top;
    const char* heading;
    const char* control;
    double headingWidth = 570;
};

// A bilateral finding: its heading, the right eye's text at the left, the left eye's at the right.
struct Bilateral {
    double top;
    const char* heading;
    const char* rightEye;
    const char* leftEye;
};

class Writer {
public:
    Writer(ClinicalDocumentFrame& frame, const HistoryPrintSources& sources)
        : m_frame(frame)
        , m_sources(sources)
    {
    }

    double x() const { return m_frame.logoFit().insetX; }
    double width() const { return m_frame.logoFit().fittedWidth; }
    double height() const { return m_frame.logoFit().fittedHeight; }

    void write(Face face, double size, const Box& box, Align align, const QString& text)
    {
        TimesText::write(m_frame.document(), face, size, box, align, text);
    }
    void heading(double left, double y, double boxWidth, const char* text)
    {
        write(Bold, 10, {left, y, boxWidth, height()}, Left, QString::fromUtf8(text));
    }
    void body(double left, double y, double boxWidth, Align align, const QString& text)
    {
        write(Regular, 9, {left, y, boxWidth, height()}, align, text);
    }
    void section(const Section& section)
    {
        heading(x(), section.top, section.headingWidth, section.heading);
        body(x(), section.top + 10, 570, Justified, m_sources.text(section.control));
    }
    void bilateral(const Bilateral& finding)
    {
        heading(x(), finding.top, 570, finding.heading);
        body(20, finding.top + 10, 280, Justified, m_sources.text(finding.rightEye));
        body(310, finding.top + 10, 280, Justified, m_sources.text(finding.leftEye));
    }
    // One of the three measurement columns: its caption, then "OD: " and "OI: " with their values.
    void eyeMeasure(double left, const char* caption, const char* rightEye, const char* leftEye)
    {
        heading(left, 500, 187, caption);
        body(left, 510, 187, Justified, QStringLiteral("OD: ") + m_sources.text(rightEye));
        body(left, 520, 187, Justified, QStringLiteral("OI: ") + m_sources.text(leftEye));
    }

private:
    ClinicalDocumentFrame& m_frame;
    const HistoryPrintSources& m_sources;
};

void writeFirstPage(Writer& page, const HistoryPrintSources& sources, const ClinicalDocumentFrame& frame)
{
    const double w = page.width();
    const double h = page.height();
    const double headerX = frame.logoFit().headerX;
    const ShownIdentification patient = sources.identification();
    page.write(Medium, 8, {20, 107, w, h}, Left, QStringLiteral("Paciente"));
    page.write(Light, 10, {20, 115, w, h}, Left, sources.patientName());
    page.write(Medium, 8, {45, 107, w, h}, Right, QStringLiteral("Fecha"));
    page.write(Light, 10, {70, 115, w, h}, Right, frame.recordDateText());
    page.write(Light, 10, {page.x(), 125, 570, h}, Justified,
               PatientLines::ophthalmologyLine(patient.edad, patient.sexo, patient.direccion, patient.telefono));
    page.write(Medium, 12, {headerX, 155, w, h}, Centred, QStringLiteral("HISTORIA CLÍNICA OFTALMOLÓGICA"));

    for (const Section& section : {Section{200, "Antecedentes heredofamiliares.", "hc_ahf(1)"},
                                   Section{250, "Antecedentes patológicos.", "hc_ofta_pat"},
                                   Section{300, "Antecedentes personales oftalmológicos.", "hc_ofta_ofta"},
                                   Section{350, "Motivo de consulta.", "hc_ofta_consulta", 280},
                                   Section{400, "Exploración oftalmológica.", "hc_ofta_exp"}})
        page.section(section);

    page.eyeMeasure(20, "Av.", "hc_ofta_av1", "hc_ofta_av2");
    page.eyeMeasure(214, "AVCC.", "hc_ofta_avcc1", "hc_ofta_avcc2");
    page.eyeMeasure(404, "Refracción.", "hc_ofta_refraccion1", "hc_ofta_refraccion2");

    page.heading(page.x(), 550, 570, "Reflejos pupilares.");
    page.body(20, 560, 280, Left, QStringLiteral("Acomodación: ") + sources.text("hc_ofta_acomodacion"));
    page.body(310, 560, 280, Left, QStringLiteral("Fotomotor: ") + sources.text("hc_ofta_fotomotor"));
    page.write(Bold, 12, {20, 580, 280, h}, Centred, QStringLiteral("OD"));
    page.write(Bold, 12, {310, 580, 280, h}, Centred, QStringLiteral("OI"));
    page.bilateral({600, "Anexos oculares.", "hc_ofta_anexos", "hc_ofta_anexos1"});
    page.bilateral({650, "Reborde orbitario.", "hc_ofta_orbi", "hc_ofta_orbi1"});
    page.write(Medium, 8, {headerX, 710, w, h}, Centred, QStringLiteral("Nombre y Firma del Médico"));
}

void writeSecondPage(Writer& page, const HistoryPrintSources& sources)
{
    const double w = page.width();
    const double h = page.height();
    page.write(Medium, 8, {20, 20, w, h}, Left, QStringLiteral("Paciente"));
    page.write(Light, 10, {20, 30, w, h}, Left, sources.patientName());
    for (const Bilateral& finding : {Bilateral{50, "Reborde palpebral.", "hc_ofta_palpebral", "hc_ofta_palpebral1"},
                                     Bilateral{100, "Película lagrimal.", "hc_ofta_pelicula", "hc_ofta_pelicula1"},
                                     Bilateral{150, "Segmento anterior.", "hc_ofta_sa", "hc_ofta_sa1"},
                                     Bilateral{200, "Segmento posterior.", "hc_ofta_sp", "hc_ofta_sp1"},
                                     Bilateral{250, "Movimientos Oculares.", "hc_ofta_mo", "hc_ofta_mo1"}})
        page.bilateral(finding);
}

} // namespace

void print(const HistoryPrintSources& sources)
{
    ClinicalDocumentFrame frame({QStringLiteral("HC0002.pdf"), Variables::pcreacion, {false, 560}},
                                sources.letterhead());
    Writer page(frame, sources);
    writeFirstPage(page, sources, frame);
    frame.finishFirstPage();
    frame.startSecondPage();
    writeSecondPage(page, sources);
    HistoryExaminationBlock::write(frame, sources);
    frame.close(sources.showsPrintDialog());
}

} // namespace OphthalmologyHistoryDocument
