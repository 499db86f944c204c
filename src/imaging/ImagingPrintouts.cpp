#include "imaging/ImagingPrintouts.h"

#include "app/App.h"
#include "imaging/CoordinateImagingLayout.h"
#include "imaging/FixedImagingLayout.h"
#include "imaging/ImagenesPage.h"
#include "imaging/PrintedImagingReport.h"
#include "imaging/UltrasoundLayout.h"
#include "mainwindow/Panel.h"
#include "settings/PreferenciasPage.h"

namespace {

const QString PrintSettingsRow = QStringLiteral("1");

} // namespace

ImagingPrintouts::ImagingPrintouts(Panel& panel)
    : m_panel(panel)
{
}

void ImagingPrintouts::ImagenesImprimir()
{
    m_panel.ObtenerConfig(PrintSettingsRow);
    switch (m_panel.imagenes().chosenLayout()) {
    case 0: IMGCORDENADAS1(); break;
    case 1: IMG0001(); break;
    case 2: IMG0002(); break;
    case 3: IMG005(); break;
    case 4: IMG001(); break;
    case 5: IMG002(); break;
    case 6: IMG003(); break;
    default: break;
    }
}

void ImagingPrintouts::IMGCORDENADAS1()
{
    CoordinateImagingLayout::print(PrintedImagingReport::fromWindow(m_panel), placement(), showsPrintDialog());
}

void ImagingPrintouts::IMG0001()
{
    printFixed(FixedImagingLayout::Reporte);
}

void ImagingPrintouts::IMG0002()
{
    printFixed(FixedImagingLayout::Fotos);
}

void ImagingPrintouts::IMG005()
{
    printFixed(FixedImagingLayout::ReporteFotos2);
}

void ImagingPrintouts::IMG001()
{
    printFixed(FixedImagingLayout::ReporteFotos4);
}

void ImagingPrintouts::IMG002()
{
    printFixed(FixedImagingLayout::ReporteFotos8);
}

void ImagingPrintouts::IMG003()
{
    printFixed(FixedImagingLayout::ReporteFotos10);
}

void ImagingPrintouts::IMG004()
{
    UltrasoundLayout::print(PrintedImagingReport::fromWindow(m_panel), showsPrintDialog());
}

void ImagingPrintouts::printFixed(const FixedImagingLayout::Layout& layout)
{
    FixedImagingLayout::print(layout, PrintedImagingReport::fromWindow(m_panel), placement(), showsPrintDialog());
}

// What the print layout window never saved prints by the default layout and its tags, instead
// of piling every item into the page's corner or printing an empty page. The report text takes
// its width from the free documents' group, which may have been saved apart.
PrintSettings ImagingPrintouts::placement() const
{
    return PrintSettings::forPrinting(app().QelDB, PrintSettingsRow, m_panel.printSettings());
}

bool ImagingPrintouts::showsPrintDialog() const
{
    return m_panel.preferencias().showsPrintDialog();
}
