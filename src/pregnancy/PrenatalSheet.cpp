#include "pregnancy/PrenatalSheet.h"

#include "output/DocumentFrame.h"
#include "output/StackedRows.h"
#include "output/TimesText.h"

#include <algorithm>

namespace PrenatalSheet {

namespace {

constexpr double RightColumn = 404;
// What the right column keeps free along the page's edge.
constexpr double RightMargin = 18;
constexpr double RiskValueLeft = 500;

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

    write(TimesText::Medium, 8, TimesText::Left, 20, 130, QStringLiteral("Paciente"));
    write(TimesText::Light, 10, TimesText::Left, 20, 138, patientName);
    const auto& checks = PrenatalChecklist::checks();
    for (int n = 0; n < PrenatalChecklist::CheckCount; ++n) {
        // Checks 1 to 7 in the first column, 8 to 14 in the second.
        const bool first = n < 7;
        const double top = 170 + 20 * (first ? n : n - 7);
        item(first ? 20 : 214, top, QString::fromUtf8(checks[size_t(n)].caption));
        item(first ? 100 : 300, top, checklist.marks[size_t(n)]);
    }

    // The right column keeps the page's margin; a value that wraps pushes what stands below it down.
    const double columnRight = document.GetPageWidth() - RightMargin;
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
    rightItem(RightColumn, rows.top(220), QStringLiteral("EMP:"));
    rightItem(RightColumn, rows.top(230), checklist.emp);
    rightItem(RightColumn, rows.top(250), QStringLiteral("Edad gestacional:"));
    rightItem(RightColumn, rows.top(260), checklist.gestationalAge);
    frame.close(showPrintDialog);
}

} // namespace PrenatalSheet
