#include "history/OphthalmologyHistoryDocument.h"

#include "history/HistoryExaminationBlock.h"
#include "history/HistoryPageWriter.h"
#include "history/HistoryPrintSources.h"
#include "output/MyDynaPDFMBS.h"

namespace OphthalmologyHistoryDocument {

namespace {

using namespace TimesText;

// The signature caption's place; page one's rows end above it.
constexpr double SignatureTop = 710;
// Where the general examination block begins on page two, and the room it keeps above it.
constexpr double ExaminationTop = 315;
constexpr double ExaminationGap = 2;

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

void writeSection(HistoryPageWriter& page, const Section& section)
{
    const double top = page.belowName(section.top);
    page.heading(page.x(), top, section.headingWidth, QString::fromUtf8(section.heading));
    page.freeBody(page.x(), top + 10, 570, Justified, page.text(section.control));
}

// The heading and, on the row below it, both eyes' texts: wherever the texts have to go, they go
// side by side under their heading.
void bilateral(StackedRows& rows, HistoryPageWriter& page, const Bilateral& finding)
{
    const double top = page.belowName(finding.top);
    page.heading(page.x(), rows.top(top), 570, QString::fromUtf8(finding.heading));
    const double texts = rows.top(top + 10);
    page.rowBody(rows, 20, texts, 280, Justified, page.text(finding.rightEye));
    page.rowBody(rows, 310, texts, 280, Justified, page.text(finding.leftEye));
}

// The three measurement columns: their captions, then a row of "OD: " and a row of "OI: " with
// their values, so that a value that wraps moves the rows below it down.
void eyeMeasures(StackedRows& rows, HistoryPageWriter& page)
{
    const struct {
        double left;
        const char* caption;
        const char* rightEye;
        const char* leftEye;
    } columns[] = {{20, "Av.", "hc_ofta_av1", "hc_ofta_av2"},
                   {214, "AVCC.", "hc_ofta_avcc1", "hc_ofta_avcc2"},
                   {404, "Refracción.", "hc_ofta_refraccion1", "hc_ofta_refraccion2"}};
    constexpr double ColumnWidth = 187;
    const double top = page.belowName(500);
    const double captions = rows.top(top);
    for (const auto& column : columns)
        page.rowText(rows, Bold, 10, column.left, captions, ColumnWidth, Left, QString::fromUtf8(column.caption));
    const double rightEye = rows.top(top + 10);
    for (const auto& column : columns)
        page.rowBody(rows, column.left, rightEye, ColumnWidth, Justified,
                     QStringLiteral("OD: ") + page.text(column.rightEye));
    const double leftEye = rows.top(top + 20);
    for (const auto& column : columns)
        page.rowBody(rows, column.left, leftEye, ColumnWidth, Justified,
                     QStringLiteral("OI: ") + page.text(column.leftEye));
}

void writeFirstPage(HistoryPageWriter& page, const QString& recordDate)
{
    const HistoryPrintSources& sources = page.sources();
    const double w = page.width();
    const double h = page.height();
    const double headerX = page.headerX();
    page.patientName(107, 115);
    page.recordDate(recordDate);
    page.write(Light, 10, {page.x(), page.belowName(125), 570, h}, Justified, sources.identificationLine());
    page.write(Medium, 12, {headerX, page.belowName(155), w, h}, Centred, QStringLiteral("HISTORIA CLÍNICA OFTALMOLÓGICA"));

    for (const Section& section : {Section{200, "Antecedentes heredofamiliares.", "hc_ahf(1)"},
                                   Section{250, "Antecedentes patológicos.", "hc_ofta_pat"},
                                   Section{300, "Antecedentes personales oftalmológicos.", "hc_ofta_ofta"},
                                   Section{350, "Motivo de consulta.", "hc_ofta_consulta", 280},
                                   Section{400, "Exploración oftalmológica.", "hc_ofta_exp"}})
        writeSection(page, section);
    page.write(Medium, 8, {headerX, SignatureTop, w, h}, Centred, QStringLiteral("Nombre y Firma del Médico"));

    StackedRows rows = page.rowsOneLineApart(SignatureTop);
    eyeMeasures(rows, page);
    const double reflexes = page.belowName(550);
    page.heading(page.x(), rows.top(reflexes), 570, QStringLiteral("Reflejos pupilares."));
    const double reflexTexts = rows.top(reflexes + 10);
    page.rowBody(rows, 20, reflexTexts, 280, Left,
                 QStringLiteral("Acomodación: ") + sources.text("hc_ofta_acomodacion"));
    page.rowBody(rows, 310, reflexTexts, 280, Left, QStringLiteral("Fotomotor: ") + sources.text("hc_ofta_fotomotor"));
    const double eyes = rows.top(page.belowName(580));
    page.rowText(rows, Bold, 12, 20, eyes, 280, Centred, QStringLiteral("OD"));
    page.rowText(rows, Bold, 12, 310, eyes, 280, Centred, QStringLiteral("OI"));
    bilateral(rows, page, {600, "Anexos oculares.", "hc_ofta_anexos", "hc_ofta_anexos1"});
    bilateral(rows, page, {650, "Reborde orbitario.", "hc_ofta_orbi", "hc_ofta_orbi1"});
    rows.finish();
}

// Page two's findings, on further pages where they need them; the general examination follows
// them at its places, on a page of its own when they run into it.
void writeSecondPage(HistoryPageWriter& page)
{
    page.patientName(20, 30);
    StackedRows findings = page.rowsOneLineApart(TextFlow::BlankPage.bottom);
    for (const Bilateral& finding : {Bilateral{50, "Reborde palpebral.", "hc_ofta_palpebral", "hc_ofta_palpebral1"},
                                     Bilateral{100, "Película lagrimal.", "hc_ofta_pelicula", "hc_ofta_pelicula1"},
                                     Bilateral{150, "Segmento anterior.", "hc_ofta_sa", "hc_ofta_sa1"},
                                     Bilateral{200, "Segmento posterior.", "hc_ofta_sp", "hc_ofta_sp1"},
                                     Bilateral{250, "Movimientos Oculares.", "hc_ofta_mo", "hc_ofta_mo1"}})
        bilateral(findings, page, finding);
    findings.finish();
    MyDynaPDFMBS& document = page.document();
    if (findings.lowest() + ExaminationGap > page.belowName(ExaminationTop))
        document.Flow.continuePage(document);
    HistoryExaminationBlock::write(page);
}

} // namespace

void print(const HistoryPrintSources& sources)
{
    TwoPageHistory{QStringLiteral("HC0002.pdf"), false, writeFirstPage, writeSecondPage}.print(sources);
}

} // namespace OphthalmologyHistoryDocument
