#include "imaging/FixedImagingLayout.h"

#include "imaging/ImagingFrame.h"
#include "settings/PrintSettings.h"

namespace FixedImagingLayout {

namespace {

using ReportPictures::cells;

const QSizeF Wide(145, 125);
const QSizeF Square(145, 145);

} // namespace

const Layout Reporte{QStringLiteral("IMG0001.pdf"), true, {}, false, {}};

// Three rows of four, four and two; the columns stand 2, 3 and 2 points apart.
const Layout Fotos{QStringLiteral("IMG0002.pdf"),
                   false,
                   cells({{11, 200}, {158, 200}, {306, 200}, {453, 200}, {11, 360}, {158, 360}, {306, 360},
                          {453, 360}, {11, 520}, {158, 520}},
                         Square),
                   false,
                   {}};

const Layout ReporteFotos2{QStringLiteral("IMG001.pdf"), true, cells({{45, 440}, {315, 440}}, QSizeF(250, 250)),
                           false, {}};

const Layout ReporteFotos4{QStringLiteral("IMG001.pdf"), true,
                           cells({{11, 570}, {158, 570}, {306, 570}, {453, 570}}, Wide), false, {}};

const Layout ReporteFotos8{QStringLiteral("IMG002.pdf"),
                           true,
                           cells({{11, 442}, {158, 442}, {306, 442}, {453, 442}, {11, 570}, {158, 570}, {306, 570},
                                  {453, 570}},
                                 Wide),
                           false,
                           {}};

// The second column stands at 158 in the first row and at 157 in the other two.
const Layout ReporteFotos10{QStringLiteral("IMG003.pdf"),
                            true,
                            {},
                            true,
                            cells({{11, 20}, {158, 20}, {306, 20}, {453, 20}, {11, 170}, {157, 170}, {306, 170},
                                   {453, 170}, {11, 320}, {157, 320}},
                                  Square)};

void print(const Layout& layout, const PrintedImagingReport& report, const PrintSettings& placement,
           bool showPrintDialog)
{
    ImagingFrame frame(layout.outputName, report);
    frame.drawHeader();
    frame.drawHeadItems(placement);
    frame.continueOnFramePages([&]() { frame.drawPatientItems(placement); }, placement.Var_img_documento_top);
    // The diagnoses close the report text: a layout without it prints none.
    if (layout.reportText) {
        frame.drawReportText(placement);
        frame.drawDiagnoses(placement);
    }
    // The pictures first: the signature stands clear of them.
    frame.drawPictures(layout.pictures);
    frame.drawSignatureItems(placement);
    frame.drawFooter();
    if (layout.secondPage)
        frame.drawPicturesOnNextPage(layout.secondPagePictures);
    frame.close(showPrintDialog);
}

} // namespace FixedImagingLayout
