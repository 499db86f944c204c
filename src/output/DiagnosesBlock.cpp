#include "output/DiagnosesBlock.h"

#include "output/TimesText.h"

#include <algorithm>

namespace DiagnosesBlock {

namespace {

constexpr double LeftEdge = 20;
constexpr double FirstLineBelow = 15;
constexpr double LineStep = 10;
constexpr int Lines = 5;

} // namespace

void write(MyDynaPDFMBS& document, const LogoFit& fit, double top, const QStringList& diagnoses)
{
    if (std::all_of(diagnoses.begin(), diagnoses.end(), [](const QString& diagnosis) { return diagnosis.isEmpty(); }))
        return;
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    TimesText::write(document, TimesText::Bold, 10, {LeftEdge, top, width, height}, TimesText::Left, QStringLiteral("Diagnósticos:"));
    for (int line = 0; line < Lines; ++line) {
        const double y = top + FirstLineBelow + line * LineStep;
        TimesText::write(document, TimesText::Light, 9, {LeftEdge, y, width, height}, TimesText::Left, diagnoses.value(line));
    }
}

} // namespace DiagnosesBlock
