#include "pregnancy/PrenatalSheet.h"

#include "output/DocumentFrame.h"
#include "output/TimesText.h"

namespace PrenatalSheet {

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
    item(404, 170, QStringLiteral("Riesgo Parto Pretérmino:"));
    item(500, 170, checklist.pretermRisk);
    item(404, 190, QStringLiteral("Riesgo Preeclampsia:"));
    item(500, 190, checklist.preeclampsiaRisk);
    item(404, 220, QStringLiteral("EMP:"));
    item(404, 230, checklist.emp);
    item(404, 250, QStringLiteral("Edad gestacional:"));
    item(404, 260, checklist.gestationalAge);
    frame.close(showPrintDialog);
}

} // namespace PrenatalSheet
