#pragma once

#include "notes/NotePrintSources.h"

class Panel;

// The progress-note printouts of the window, one per specialty layout: each writes its PDF into
// the user's private temporary folder from the window as it stands and prints it, with the print
// dialog first when the preferences ask for it.
class NotePrintouts {
public:
    explicit NotePrintouts(Panel& panel);

    void NE0001(); // gynaecology, "NE0001.pdf"
    void NE0002(); // ophthalmology, "NE0002.pdf"
    void NE0003(); // paediatrics, "NE0003.pdf"
    void NE0004(); // general medicine, psychology and the custom specialty, "NE0001.pdf"

    // The layout of specialty code 1 to 6; psychology (5) has no layout of its own and takes the
    // general one. Any other code prints nothing.
    void printForSpecialty(int specialty);

private:
    NotePrintSources m_sources;
};
