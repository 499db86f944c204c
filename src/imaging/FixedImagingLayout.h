#pragma once

#include "imaging/ReportPictures.h"

#include <QList>
#include <QString>

struct PrintSettings;
struct PrintedImagingReport;

// The imaging printouts of fixed picture places, one frame each (ImagingFrame): the report text
// or not, pictures on the first page, and a plain second page of pictures or not. Each picture
// keeps its slot's place: an empty slot leaves a gap, nothing moves forward.
namespace FixedImagingLayout {

struct Layout {
    QString outputName;
    bool reportText;
    QList<PictureCell> pictures;   // drawn after the signature items, before the footer
    bool secondPage;
    QList<PictureCell> secondPagePictures;
};

extern const Layout Reporte;      // "R", IMG0001
extern const Layout Fotos;        // "F", IMG0002
extern const Layout ReporteFotos2;  // "R-F 2", IMG005
extern const Layout ReporteFotos4;  // "R-F 4", IMG001
extern const Layout ReporteFotos8;  // "R-F 8", IMG002
extern const Layout ReporteFotos10; // "R-F 10", IMG003

void print(const Layout& layout, const PrintedImagingReport& report, const PrintSettings& placement,
           bool showPrintDialog);

} // namespace FixedImagingLayout
