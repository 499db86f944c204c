#include "history/HistoryExaminationBlock.h"

#include "history/HistoryPageWriter.h"
#include "output/DiagnosesBlock.h"
#include "output/MyDynaPDFMBS.h"
#include "output/VitalSignsLine.h"

namespace HistoryExaminationBlock {

namespace {

QString vitalSigns(const HistoryPageWriter& page)
{
    return VitalSignsLine::adult({page.text("hc_ta1"), page.text("hc_ta2"), page.text("hc_fc"), page.text("hc_fr"),
                                  page.text("hc_temp"), page.text("hc_peso"), page.text("hc_talla"),
                                  page.text("hc_imc"), page.text("hc_cintura"), page.text("hc_cadera"),
                                  page.text("hc_icc")});
}

} // namespace

void write(HistoryPageWriter& page)
{
    using namespace TimesText;
    const double x = page.x();
    const double width = page.width();
    // The vital-signs box is as high as the layouts have always drawn it.
    constexpr double VitalSignsHeight = 590;

    page.heading(x, page.belowName(315), width, QStringLiteral("Exploración Física."));
    page.freeText(Medium, 9, {x, page.belowName(330), 570, VitalSignsHeight}, Justified, vitalSigns(page));
    // Right below the vital signs when they take more than their line.
    page.document().Flow.addReadingOn(QStringLiteral("Times"), Regular, 9, {20, page.belowName(340), 570, page.height()},
                                      Justified, page.text("hc_ef"), 0);

    page.heading(x, page.belowName(430), width, QStringLiteral("Estudios de Laboratorio y Gabinete."));
    page.freeBody(20, page.belowName(445), 570, Justified, page.text("hc_exa_lab"));
    // The treatment follows the diagnoses: 20 points under the fifth diagnosis's line, a line of 10.
    constexpr double TreatmentGap = 10;
    QList<LayoutItem> closing = DiagnosesBlock::items(
        page.logoFit(), page.belowName(540),
        {page.text("hc_dx1"), page.text("hc_dx2"), page.text("hc_dx3"), page.text("hc_dx4"), page.text("hc_dx5")});
    closing += {
        {QStringLiteral("Tratamiento."), {x, page.belowName(615), width, page.height()}, Left, Bold, 10},
        LayoutItems::readingOn({page.text("hc_tx"), {20, page.belowName(630), 570, page.height()}, Justified, Regular, 9},
                               TreatmentGap),
    };
    page.draw(closing);
}

} // namespace HistoryExaminationBlock
