/*
 * Chooses how the free document of the documents page is printed and hands it to one of two layout
 * namespaces. DocumentosImprimir takes either the coordinate path or one of three fixed paths,
 * which meet in printFixed. Both paths build a PrintedDocument from the window at the moment they
 * run, so the form must already hold the text to be printed.
 */
#include "documents/DocumentPrintouts.h"

#include "app/App.h"
#include "documents/CoordinateDocumentLayout.h"
#include "documents/DocumentosPage.h"
#include "documents/FixedDocumentLayout.h"
#include "documents/PrintedDocument.h"
#include "mainwindow/Panel.h"
#include "settings/CuentaPage.h"
#include "settings/PreferenciasPage.h"

namespace {

const QString PrintSettingsRow = QStringLiteral("1");

} // namespace

DocumentPrintouts::DocumentPrintouts(Panel& panel)
    : m_panel(panel)
{
}

void DocumentPrintouts::DocumentosImprimir()
{
    m_panel.ObtenerConfig(PrintSettingsRow);
    if (app().ImpresionReceta_nombre == QLatin1String("REC0012")) {
        DOCCORDENADAS1();
        return;
    }
    // An index other than 0 to 2 falls to the default and prints nothing; the numbers follow the
    // order of the names the page gives its SegmentedControl.
    switch (m_panel.documentos().chosenLayout()) {
    case 0: DOC0001(); break;
    case 1: DOC0002(); break;
    case 2: DOC0003(); break;
    default: break;
    }
}

void DocumentPrintouts::DOC0001()
{
    printFixed(FixedDocumentLayout::Carta);
}

void DocumentPrintouts::DOC0002()
{
    printFixed(FixedDocumentLayout::MediaCarta);
}

void DocumentPrintouts::DOC0003()
{
    printFixed(FixedDocumentLayout::Membretado);
}

// What the print layout window never saved prints by the default layout and its tags, instead
// of piling every item into the page's corner or printing the document's text alone.
void DocumentPrintouts::DOCCORDENADAS1()
{
    const PrintSettings placement = PrintSettings::forPrinting(app().QelDB, PrintSettingsRow, m_panel.printSettings());
    CoordinateDocumentLayout::print(PrintedDocument::fromWindow(m_panel), m_panel.cuenta().shownPhysician().nombre,
                                    placement, showsPrintDialog());
}

void DocumentPrintouts::printFixed(const FixedDocumentLayout::Layout& layout)
{
    FixedDocumentLayout::print(layout, PrintedDocument::fromWindow(m_panel), Letterhead::fromWindow(m_panel),
                               showsPrintDialog());
}

bool DocumentPrintouts::showsPrintDialog() const
{
    return m_panel.preferencias().showsPrintDialog();
}
