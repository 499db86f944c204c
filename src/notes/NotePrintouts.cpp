/*
 * Sends each specialty's print request to its document, all through one m_sources that refers to
 * the Panel, which therefore has to outlive this object.
 */
#include "notes/NotePrintouts.h"

#include "notes/GeneralNoteDocument.h"
#include "notes/OphthalmologyNoteDocument.h"
#include "notes/PaediatricNoteDocument.h"

NotePrintouts::NotePrintouts(Panel& panel)
    : m_sources(panel)
{
}

void NotePrintouts::NE0001()
{
    GeneralNoteDocument::print(m_sources, GeneralNoteDocument::Layout::Gynaecology);
}

void NotePrintouts::NE0002()
{
    OphthalmologyNoteDocument::print(m_sources);
}

void NotePrintouts::NE0003()
{
    PaediatricNoteDocument::print(m_sources);
}

// Shares its document with NE0001; the Layout value is what tells them apart.
void NotePrintouts::NE0004()
{
    GeneralNoteDocument::print(m_sources, GeneralNoteDocument::Layout::General);
}

void NotePrintouts::printForSpecialty(int specialty)
{
    // Codes 4, 5 and 6 share one printout, while a code such as 0 or 7 ends in default.
    switch (specialty) {
    case 1: NE0001(); break;
    case 2: NE0002(); break;
    case 3: NE0003(); break;
    case 4:
    case 5:
    case 6: NE0004(); break;
    default: break;
    }
}
