/*
 * Turns up to five diagnoses into rows, each placed relative to the last one given; lineAbove
 * carries that link through the loop.
 */
#include "output/DiagnosesBlock.h"

namespace DiagnosesBlock {

namespace {

constexpr double LeftEdge = 20;
constexpr double FirstLineBelow = 15;
constexpr double LineStep = 10;
constexpr int Lines = 5;

} // namespace

QList<LayoutItem> items(const LogoFit& fit, double top, const QStringList& diagnoses)
{
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    QList<LayoutItem> block;
    int lineAbove = -1; // of the diagnosis listed last
    for (int line = 0; line < Lines; ++line) {
        // Past the end of the list value gives an empty text, so a shorter list works; a sixth
        // diagnosis is ignored.
        const QString diagnosis = diagnoses.value(line);
        if (diagnosis.isEmpty())
            continue;
        const LayoutItem item{diagnosis, {LeftEdge, top + FirstLineBelow + line * LineStep, width, height},
                              TimesText::Left, TimesText::Light, 9};
        if (lineAbove < 0) {
            block.append({QStringLiteral("Diagnósticos:"), {LeftEdge, top, width, height}, TimesText::Left,
                          TimesText::Bold, 10});
            block.append(LayoutItems::freeText(item));
        } else {
            block.append(LayoutItems::readingOn(item, (line - lineAbove - 1) * LineStep));
        }
        lineAbove = line;
    }
    return block;
}

} // namespace DiagnosesBlock
