#pragma once

#include "settings/PrintSettings.h"

namespace FixedImagingLayout {
struct Layout;
}
class Panel;

// The printouts of the imaging report shown: each writes its PDF into the user's private
// temporary folder from the window as it stands and prints it, with the print dialog first when
// the preferences ask for it.
class ImagingPrintouts {
public:
    explicit ImagingPrintouts(Panel& panel);

    // Reloads the print settings and prints in the layout chosen beside the print icon; with none
    // chosen nothing is printed.
    void ImagenesImprimir();

    void IMGCORDENADAS1(); // "Personalizada", by the print settings, "IMG0001.pdf"
    void IMG0001();        // "R", "IMG0001.pdf"
    void IMG0002();        // "F", "IMG0002.pdf"
    void IMG005();         // "R-F 2", "IMG001.pdf"
    void IMG001();         // "R-F 4", "IMG001.pdf"
    void IMG002();         // "R-F 8", "IMG002.pdf"
    void IMG003();         // "R-F 10", "IMG003.pdf"
    void IMG004();         // the ultrasound report, "IMG003.pdf"; no segment offers it

private:
    void printFixed(const FixedImagingLayout::Layout& layout);
    // The loaded settings, or the default layout for a group the settings window never saved.
    PrintSettings placement() const;
    bool showsPrintDialog() const;

    Panel& m_panel;
};
