#include "pregnancy/PrenatalSheet.h"

#include "output/DocumentFrame.h"
#include "output/MyDynaPDFMBS.h"
#include "output/PageHead.h"
#include "output/TimesText.h"

#include <algorithm>

namespace PrenatalSheet {

namespace {

constexpr double RightColumn = 404;
constexpr double RiskValueLeft = 500;
// A value stands this far below its label.
constexpr double ValueDrop = 10;
// Where the first page names the patient, and a further page on blank paper: on the letterhead
// template a further page names the patient where the first page does, below the template's head.
constexpr double PatientTop = 130;
constexpr double ContinuationTop = 20;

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
    // What stands below the name's first line moves down by its further lines.
    PageHead head;
    // The checks' boxes end where the right column begins, so they never hold its texts back.
    const auto item = [&](double left, double top, const QString& text) {
        TimesText::write(document, TimesText::Medium, 9,
                         {left, head.below(top), std::min(width, RightColumn - left), height}, TimesText::Justified, text);
    };
    const auto patient = [&](double top) {
        head.clear();
        write(TimesText::Medium, 8, TimesText::Left, 20, top, QStringLiteral("Paciente"));
        head.writeLeading(document, TimesText::Light, 10, {20, top + 8, width, height}, TimesText::Left, patientName,
                          top + 8);
    };

    patient(PatientTop);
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
    const QString family = QStringLiteral("Times");
    const auto risk = [&](double top, const QString& label, const QString& value) {
        const auto box = [&](double left) {
            return TimesText::Box{left, head.below(top), std::min(width, columnRight - left), height};
        };
        document.Flow.addReadingOn(family, TimesText::Medium, 9, box(RightColumn), TimesText::Justified, label,
                                   TextFlow::Gap, std::nullopt, TextFlow::Follows::EndsReachingIn);
        document.Flow.addReadingOnBeside(family, TimesText::Medium, 9, box(RiskValueLeft), TimesText::Justified, value);
    };
    risk(170, QStringLiteral("Riesgo Parto Pretérmino:"), checklist.pretermRisk);
    risk(190, QStringLiteral("Riesgo Preeclampsia:"), checklist.preeclampsiaRisk);

    const double pageBottom = document.GetPageHeight() - MyDynaPDFMBS::PageMargin;

    // The two texts are free texts reading on from the risks: what does not fit above the bottom
    // margin goes on on further pages, which name the patient first. A label stays with its text;
    // without a text it reads on alone.
    const double continuedTop = frame.onTemplatePages() ? PatientTop : ContinuationTop;
    frame.continueOnFramePages([&, continuedTop] { patient(continuedTop); }, {continuedTop + ValueDrop, pageBottom});
    const double columnWidth = columnRight - RightColumn;
    const auto labelledText = [&](double laidOutTop, const QString& label, const QString& text) {
        const double top = head.below(laidOutTop);
        const TimesText::Heading heading{family, TimesText::Medium, 9, {RightColumn, top, columnWidth, height},
                                         TimesText::Justified, label};
        const TimesText::Box box{RightColumn, top + ValueDrop, columnWidth, height};
        if (text.isEmpty())
            document.Flow.addReadingOn(family, TimesText::Medium, 9, heading.box, TimesText::Justified, label,
                                       TextFlow::Gap);
        else
            document.Flow.addReadingOn(family, TimesText::Medium, 9, box, TimesText::Justified, text, TextFlow::Gap,
                                       heading);
    };
    labelledText(220, QStringLiteral("EMP:"), checklist.emp);
    labelledText(250, QStringLiteral("Edad gestacional:"), checklist.gestationalAge);
    frame.close(showPrintDialog);
}

} // namespace PrenatalSheet
