#include "history/HistoryExaminationBlock.h"

#include "history/HistoryPrintSources.h"
#include "output/ClinicalDocumentFrame.h"
#include "output/DiagnosesBlock.h"
#include "output/TimesText.h"
#include "output/VitalSignsLine.h"

namespace HistoryExaminationBlock {

namespace {

QString vitalSigns(const HistoryPrintSources& sources)
{
    const auto value = [&](const char* name) { return QStringList{sources.text(name)}; };
    return VitalSignsLine::compose({
        {QStringLiteral("TA: "), {sources.text("hc_ta1"), sources.text("hc_ta2")}},
        {QStringLiteral("  FC: "), value("hc_fc")},
        {QStringLiteral("  FR: "), value("hc_fr")},
        {QStringLiteral("  Temp: "), value("hc_temp")},
        {QStringLiteral("  Peso: "), value("hc_peso")},
        {QStringLiteral("  Talla: "), value("hc_talla")},
        {QStringLiteral("  IMC: "), value("hc_imc")},
        {QStringLiteral("  Cintura: "), value("hc_cintura")},
        {QStringLiteral("  Cadera: "), value("hc_cadera")},
        {QStringLiteral("  ICC:  "), value("hc_icc")},
    });
}

} // namespace

void write(ClinicalDocumentFrame& frame, const HistoryPrintSources& sources)
{
    using namespace TimesText;
    MyDynaPDFMBS& document = frame.document();
    const double x = frame.logoFit().insetX;
    const double width = frame.logoFit().fittedWidth;
    const double height = frame.logoFit().fittedHeight;
    // The vital-signs box is as high as the Parts draw it; the text writer stops at the page.
    constexpr double VitalSignsHeight = 590;

    TimesText::write(document, Bold, 10, {x, 315, width, height}, Left, QStringLiteral("Exploración Física."));
    TimesText::write(document, Medium, 9, {x, 330, 570, VitalSignsHeight}, Justified, vitalSigns(sources));
    TimesText::write(document, Regular, 9, {20, 340, 570, height}, Justified, sources.text("hc_ef"));

    TimesText::write(document, Bold, 10, {x, 430, width, height}, Left,
                     QStringLiteral("Estudios de Laboratorio y Gabinete."));
    TimesText::write(document, Regular, 9, {20, 445, 570, height}, Justified, sources.text("hc_exa_lab"));
    DiagnosesBlock::write(document, frame.logoFit(), 540,
                          {sources.text("hc_dx1"), sources.text("hc_dx2"), sources.text("hc_dx3"),
                           sources.text("hc_dx4"), sources.text("hc_dx5")});
    TimesText::write(document, Bold, 10, {x, 615, width, height}, Left, QStringLiteral("Tratamiento."));
    TimesText::write(document, Regular, 9, {20, 630, 570, height}, Justified, sources.text("hc_tx"));
}

} // namespace HistoryExaminationBlock
