#pragma once

class Panel;
struct PrintSettings;

// The printouts of the prescription shown on the prescriptions page. Each layout writes its PDF
// into the user's private temporary folder from the window as it stands and prints it, with the
// print dialog first when the preferences ask for it; the form prescription opens its copy in
// the desktop's PDF viewer instead.
class PrescriptionPrintouts {
public:
    explicit PrescriptionPrintouts(Panel& panel);

    // The print icon: stores the prescription shown and prints it. Nothing without a shown
    // prescription; a prescription of drug lines without any is refused with a message. Whatever
    // a layout runs into ends that printout with a message, never the application.
    void printShownPrescription();

    // Reloads the print settings and the print lists, then runs the full-page layout when "Carta"
    // is chosen beside the print icon, else the layout of the physician's layout code; a code
    // the program does not know prints nothing.
    void RecetasImprimir();

    void REC0012(); // "Diseño Personalizado": by the print settings
    void REC0013(); // "Diseño Personalizado 2": by the print settings, with the age
    void REC0001(); // "Predeterminado": half page
    void REC0002(); // "Carta": full page
    void REC0011(); // "Diseño 2": half page with the age
    void REC0010(); // "Diseño 1": for a prescription pad
    void ImprimirCero(); // "Diseño Personalizado Form PDF": the practice's form, opened

private:
    // The print settings the coordinate layouts place their items by.
    PrintSettings placement() const;
    bool showsPrintDialog() const;

    Panel& m_panel;
};
