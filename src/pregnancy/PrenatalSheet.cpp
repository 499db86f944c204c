#include "pregnancy/PrenatalSheet.h"

#include "output/DocumentFrame.h"
#include "output/MyDynaPDFMBS.h"
#include "output/StackedRows.h"
#include "output/TimesText.h"

#include <algorithm>

namespace PrenatalSheet {

namespace {

constexpr double RightColumn = 404;
constexpr double RiskValueLeft = 500;
// A value stands this far below its label.
constexpr double ValueDrop = 10;
// Where a further page names the patient, as the first page does at 130.
constexpr double ContinuationTop = 20;
// Between a text and what is placed below it.
constexpr double Gap = 2;
constexpr int Windows1252 = 2;

// The lowest point of what the open page holds in the band of texts starting between left and
// right; `floor` when it holds nothing there.
double lowestIn(MyDynaPDFMBS& document, double left, double right, double floor)
{
    double lowest = floor;
    for (const QRectF& ink : document.DrawnOnPage()) {
        if (ink.left() >= left && ink.left() < right)
            lowest = std::max(lowest, ink.bottom());
    }
    return lowest;
}

} // namespace

void print(const QString& patientName, const PrenatalChecklist& checklist, bool showPrintDialog)
{
    DocumentFrame frame({QStringLiteral("CP0001.pdf"), QStringLiteral("formato_media_carta.pdf")});
    MyDynaPDFMBS& document = frame.document();
    // Every text shares one box: the logo picture fitted into the page, though never drawn.
    const double width = frame.logoFit().fittedWidth;
    const double height = frame.logoFit().fittedHeight;
    const auto write = [&](TimesText::Face face, double size, TimesText::Align align, double left, double top,
                           const QString& text) {
        TimesText::write(document, face, size, {left, top, width, height}, align, text);
    };
    const auto item = [&](double left, double top, const QString& text) {
        write(TimesText::Medium, 9, TimesText::Justified, left, top, text);
    };
    const auto patient = [&](double top) {
        write(TimesText::Medium, 8, TimesText::Left, 20, top, QStringLiteral("Paciente"));
        write(TimesText::Light, 10, TimesText::Left, 20, top + 8, patientName);
    };

    patient(130);
    const auto& checks = PrenatalChecklist::checks();
    for (int n = 0; n < PrenatalChecklist::CheckCount; ++n) {
        // Checks 1 to 7 in the first column, 8 to 14 in the second.
        const bool first = n < 7;
        const double top = 170 + 20 * (first ? n : n - 7);
        item(first ? 20 : 214, top, QString::fromUtf8(checks[size_t(n)].caption));
        item(first ? 100 : 300, top, checklist.marks[size_t(n)]);
    }

    // The right column keeps the page's margin; a value that wraps pushes what stands below it down.
    const double columnRight = document.GetPageWidth() - MyDynaPDFMBS::PageMargin;
    const double pageBottom = document.GetPageHeight() - MyDynaPDFMBS::PageMargin;
    StackedRows rows(document, RightColumn, columnRight);
    const auto rightItem = [&](double left, double top, const QString& text) {
        TimesText::write(document, TimesText::Medium, 9, {left, top, std::min(width, columnRight - left), height},
                         TimesText::Justified, text);
    };
    const auto risk = [&](double top, const QString& label, const QString& value) {
        const double row = rows.top(top);
        rightItem(RightColumn, row, label);
        rightItem(RiskValueLeft, row, value);
    };
    risk(170, QStringLiteral("Riesgo Parto Pretérmino:"), checklist.pretermRisk);
    risk(190, QStringLiteral("Riesgo Preeclampsia:"), checklist.preeclampsiaRisk);

    // The two texts are written whole, one under the other: what does not fit above the bottom
    // margin goes on at the top of further pages, which name the patient first.
    bool continued = false;
    const auto nextPage = [&] {
        frame.beginFramePage();
        continued = true;
        patient(ContinuationTop);
        return lowestIn(document, 0, document.GetPageWidth(), ContinuationTop) + Gap;
    };
    const auto labelledText = [&](double top, const QString& label, const QString& text) {
        // A label never ends a page without the first line of its text.
        if (top + 2 * ValueDrop > pageBottom)
            top = nextPage();
        rightItem(RightColumn, top, label);
        double lineTop = top + ValueDrop;
        int line = 0;
        int lineCount = 0;
        while (true) {
            document.SetFont(QStringLiteral("Times"), TimesText::Medium, 9, true, Windows1252);
            line = document.WriteFTextLines(RightColumn, lineTop, columnRight - RightColumn, TimesText::Justified, text,
                                            line, pageBottom, &lineCount);
            if (line < 0 || line >= lineCount)
                return;
            lineTop = nextPage();
        }
    };
    labelledText(rows.top(220), QStringLiteral("EMP:"), checklist.emp);
    const double below = continued ? lowestIn(document, RightColumn, columnRight, 0) + Gap : rows.top(250);
    labelledText(below, QStringLiteral("Edad gestacional:"), checklist.gestationalAge);
    frame.close(showPrintDialog);
}

} // namespace PrenatalSheet
