#include "history/OphthalmologyHistoryDocument.h"

#include "history/HistoryExaminationBlock.h"
#include "history/HistoryPageWriter.h"
#include "history/HistoryPrintSources.h"
#include "output/MyDynaPDFMBS.h"

namespace OphthalmologyHistoryDocument {

namespace {

using namespace TimesText;

// The left eye's measures stand one line under the right eye's; moved by a value that wraps, right
// under its end. Every other row that has to move keeps the flow's gap under what it follows.
constexpr double NextLineGap = 0;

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

Heading boldHeading(double left, double y, double width, const QString& text, double boxHeight)
{
    return {QStringLiteral("Times"), Bold, 10, {left, y, width, boxHeight}, Left, text};
}

// Two texts side by side under a heading across both, reading on from what stands above them: the
// heading goes with the first text that is not empty, and stands alone, reading on, when both are.
void headedPair(HistoryPageWriter& page, const Heading& heading, double textTop, Face face, double size,
                Align align, const QString& left, const QString& right)
{
    TextFlow& flow = page.document().Flow;
    const QString times = QStringLiteral("Times");
    const Box leftBox{20, textTop, 280, page.height()};
    const Box rightBox{310, textTop, 280, page.height()};
    if (!left.isEmpty()) {
        flow.addReadingOn(times, face, size, leftBox, align, left, TextFlow::Gap, heading);
        flow.addReadingOnBeside(times, face, size, rightBox, align, right);
    } else if (!right.isEmpty()) {
        flow.addReadingOn(times, face, size, rightBox, align, right, TextFlow::Gap, heading);
        flow.addReadingOnBeside(times, face, size, leftBox, align, left);
    } else {
        flow.addReadingOn(heading.family, heading.face, heading.size, heading.box, heading.align, heading.text,
                          TextFlow::Gap);
    }
}

// The heading and, on the row below it, both eyes' texts.
void bilateral(HistoryPageWriter& page, const Bilateral& finding)
{
    const double top = page.belowName(finding.top);
    headedPair(page, boldHeading(page.x(), top, 570, QString::fromUtf8(finding.heading), page.height()), top + 10,
               Regular, 9, Justified, page.text(finding.rightEye), page.text(finding.leftEye));
}

// The three measurement columns: each caption over a row of "OD: " and a row of "OI: " with their
// values, so that a value that wraps moves the rows below it down.
void eyeMeasures(HistoryPageWriter& page)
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
    TextFlow& flow = page.document().Flow;
    const QString times = QStringLiteral("Times");
    const double top = page.belowName(500);
    for (const auto& column : columns) {
        const Box box{column.left, top + 10, ColumnWidth, page.height()};
        const QString value = QStringLiteral("OD: ") + page.text(column.rightEye);
        const Heading caption = boldHeading(column.left, top, ColumnWidth, QString::fromUtf8(column.caption), page.height());
        if (&column == &columns[0])
            flow.addReadingOn(times, Regular, 9, box, Justified, value, TextFlow::Gap, caption);
        else
            flow.addReadingOnBeside(times, Regular, 9, box, Justified, value, caption);
    }
    for (const auto& column : columns) {
        const Box box{column.left, top + 20, ColumnWidth, page.height()};
        const QString value = QStringLiteral("OI: ") + page.text(column.leftEye);
        if (&column == &columns[0])
            flow.addReadingOn(times, Regular, 9, box, Justified, value, NextLineGap);
        else
            flow.addReadingOnBeside(times, Regular, 9, box, Justified, value);
    }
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

    // What the examination found reads on from its text, wherever that ends.
    eyeMeasures(page);
    const double reflexes = page.belowName(550);
    headedPair(page, boldHeading(page.x(), reflexes, 570, QStringLiteral("Reflejos pupilares."), h), reflexes + 10,
               Regular, 9, Left, QStringLiteral("Acomodación: ") + sources.text("hc_ofta_acomodacion"),
               QStringLiteral("Fotomotor: ") + sources.text("hc_ofta_fotomotor"));
    TextFlow& flow = page.document().Flow;
    const double eyes = page.belowName(580);
    flow.addReadingOn(QStringLiteral("Times"), Bold, 12, {20, eyes, 280, h}, Centred, QStringLiteral("OD"), TextFlow::Gap);
    flow.addReadingOnBeside(QStringLiteral("Times"), Bold, 12, {310, eyes, 280, h}, Centred, QStringLiteral("OI"));
    bilateral(page, {600, "Anexos oculares.", "hc_ofta_anexos", "hc_ofta_anexos1"});
    bilateral(page, {650, "Reborde orbitario.", "hc_ofta_orbi", "hc_ofta_orbi1"});
}

// Page two's findings, reading on from one another onto further pages where they need them; the
// general examination follows them.
void writeSecondPage(HistoryPageWriter& page)
{
    page.patientName(20, 30);
    for (const Bilateral& finding : {Bilateral{50, "Reborde palpebral.", "hc_ofta_palpebral", "hc_ofta_palpebral1"},
                                     Bilateral{100, "Película lagrimal.", "hc_ofta_pelicula", "hc_ofta_pelicula1"},
                                     Bilateral{150, "Segmento anterior.", "hc_ofta_sa", "hc_ofta_sa1"},
                                     Bilateral{200, "Segmento posterior.", "hc_ofta_sp", "hc_ofta_sp1"},
                                     Bilateral{250, "Movimientos Oculares.", "hc_ofta_mo", "hc_ofta_mo1"}})
        bilateral(page, finding);
    HistoryExaminationBlock::write(page);
}

} // namespace

void print(const HistoryPrintSources& sources)
{
    TwoPageHistory{QStringLiteral("HC0002.pdf"), false, writeFirstPage, writeSecondPage}.print(sources);
}

} // namespace OphthalmologyHistoryDocument
