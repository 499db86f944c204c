#include "output/DiagnosesBlock.h"

#include "output/MyDynaPDFMBS.h"

#include <algorithm>

namespace DiagnosesBlock {

namespace {

constexpr double LeftEdge = 20;
constexpr double FirstLineBelow = 15;
constexpr double LineStep = 10;
constexpr int Lines = 5;

} // namespace

QList<LayoutItem> items(const LogoFit& fit, double top, const QStringList& diagnoses)
{
    const bool drawn =
        std::any_of(diagnoses.begin(), diagnoses.end(), [](const QString& diagnosis) { return !diagnosis.isEmpty(); });
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    QList<LayoutItem> block{{QStringLiteral("Diagnósticos:"), {LeftEdge, top, width, height}, TimesText::Left,
                             TimesText::Bold, 10, drawn}};
    for (int line = 0; line < Lines; ++line) {
        const double y = top + FirstLineBelow + line * LineStep;
        block.append({diagnoses.value(line), {LeftEdge, y, width, height}, TimesText::Left, TimesText::Light, 9, drawn});
    }
    return block;
}

void write(MyDynaPDFMBS& document, const LogoFit& fit, double top, const QStringList& diagnoses)
{
    // The heading goes with the first diagnosis written, the others stack under it.
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    bool headed = false;
    for (int line = 0; line < Lines; ++line) {
        const QString diagnosis = diagnoses.value(line);
        if (diagnosis.isEmpty())
            continue;
        const TimesText::Box box{LeftEdge, top + FirstLineBelow + line * LineStep, width, height};
        if (!headed) {
            const TimesText::Heading heading{QStringLiteral("Times"), TimesText::Bold, 10,
                                             {LeftEdge, top, width, height}, TimesText::Left,
                                             QStringLiteral("Diagnósticos:")};
            TimesText::writeFreeUnder(document, heading, QStringLiteral("Times"), TimesText::Light, 9, box,
                                      TimesText::Left, diagnosis);
            headed = true;
        } else {
            document.Flow.addReadingOn(QStringLiteral("Times"), TimesText::Light, 9, box, TimesText::Left, diagnosis, 0);
        }
    }
}

} // namespace DiagnosesBlock
