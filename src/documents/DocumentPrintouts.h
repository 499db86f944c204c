#pragma once

namespace FixedDocumentLayout {
struct Layout;
}
class Panel;

// The printouts of the free document shown on the documents page: each writes its PDF into the
// user's private temporary folder from the window as it stands and prints it, with the print
// dialog first when the preferences ask for it.
class DocumentPrintouts {
public:
    explicit DocumentPrintouts(Panel& panel);

    // Reloads the print settings, then prints in the coordinate layout while the prescription
    // layout code is "REC0012" (a new practice's), else in the layout chosen beside the print
    // icon; with none chosen nothing is printed.
    void DocumentosImprimir();

    void DOC0001();        // "Carta", "NE0001.pdf"
    void DOC0002();        // "Media Carta", "NE0001.pdf"
    void DOC0003();        // "Membretado", "NE0001.pdf"
    void DOCCORDENADAS1(); // by the print settings, "DOC0001.pdf"

private:
    void printFixed(const FixedDocumentLayout::Layout& layout);
    bool showsPrintDialog() const;

    Panel& m_panel;
};
