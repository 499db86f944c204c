#include "imaging/UltrasoundLayout.h"

#include "imaging/ImagingFrame.h"
#include "output/LayoutItem.h"
#include "output/PageHead.h"
#include "output/TimesText.h"

namespace UltrasoundLayout {

namespace {

using namespace TimesText;

const QString OutputName = QStringLiteral("IMG003.pdf");

// The head's tops: under the header rule of mode "C", lower where no header is drawn.
struct HeadTops {
    double label;
    double value;
    double heading;
};
constexpr HeadTops PracticeModeTops{107, 115, 130};
constexpr HeadTops OtherModeTops{150, 158, 170};

constexpr double SectionLeft = 40;
constexpr double SectionWidth = 540;
constexpr double CaptionTop = 700;

// The second column stands at 158 in the first row and at 157 in the other two.
QList<PictureCell> pictureGrid()
{
    return ReportPictures::cells({{11, 40}, {158, 40}, {306, 40}, {453, 40}, {11, 190}, {157, 190}, {306, 190},
                                  {453, 190}, {11, 340}, {157, 340}},
                                 QSizeF(145, 145));
}

} // namespace

void print(const PrintedImagingReport& report, bool showPrintDialog)
{
    ImagingFrame frame(OutputName, report);
    MyDynaPDFMBS& document = frame.document();
    const LogoFit& fit = frame.logoFit();
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    const double headerX = fit.headerX;
    const HeadTops& tops = frame.practiceMode() ? PracticeModeTops : OtherModeTops;

    // What stands below the patient's name moves down by the name's further lines.
    PageHead head;
    const auto patientLine = [&]() {
        head.clear();
        head.write(document, Medium, 8, {20, tops.label, width, height}, Left, QStringLiteral("Paciente"));
        head.writeLeading(document, Light, 10, {20, tops.value, width, height}, Left, report.patientName, tops.value);
        head.write(document, Medium, 8, {45, tops.label, width, height}, Right, QStringLiteral("Fecha"));
        head.write(document, Light, 10, {72, tops.value, width, height}, Right, report.date);
    };
    frame.drawHeader();
    patientLine();
    frame.continueOnFramePages(patientLine, head.below(tops.heading));
    write(document, Medium, 14, {headerX, head.below(tops.heading), width, height}, Centred,
          QStringLiteral("ULTRASONIDO"));

    // Each text stands 10 points under its label and keeps its place whatever the one above holds.
    const struct {
        const char* label;
        double top;
        const QString& text;
    } sections[] = {
        {"Diagnóstico Clínico:", 275, report.clinicalDiagnosis},
        {"Diagnóstico ultrasonográfico:", 335, report.ultrasoundDiagnosis},
        {"Descripción sonográfica:", 380, report.sonographicDescription},
    };
    // A section that has to follow the continuation of the one above takes its label along.
    for (const auto& section : sections) {
        const double top = head.below(section.top);
        const Heading label{QStringLiteral("Times"), Medium, 8, {SectionLeft, top, width, height}, Left,
                            QString::fromUtf8(section.label)};
        writeFreeUnder(document, label, QStringLiteral("Times"), Light, 10, {SectionLeft, top + 10, SectionWidth, height},
                       Justified, section.text);
    }
    // The caption closes the sections: at its place, or after the end of one that runs on.
    LayoutItems::draw(document, LayoutItems::closing({{QStringLiteral("Nombre y Firma del Médico"),
                                                       {headerX, CaptionTop, width, height}, Centred, Medium, 8}}));
    frame.drawFooter();

    frame.drawPicturesOnNextPage(pictureGrid());
    frame.close(showPrintDialog);
}

} // namespace UltrasoundLayout
