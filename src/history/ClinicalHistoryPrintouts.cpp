/*
 * Maps specialty codes to three document printers that all read from the one m_sources built in
 * the constructor. Codes 1, 4 and 5 share AdultHistoryDocument and differ only in the layout
 * passed; 2 and 3 have a document each.
 */
#include "history/ClinicalHistoryPrintouts.h"

#include "history/AdultHistoryDocument.h"
#include "history/OphthalmologyHistoryDocument.h"
#include "history/PaediatricHistoryDocument.h"

ClinicalHistoryPrintouts::ClinicalHistoryPrintouts(Panel& panel, std::optional<QHash<QString, QString>> patientColumns)
    : m_sources(panel)
{
    // Handed over before any printout can run, so each one made through this object starts from
    // the same patient columns.
    m_sources.setPatientColumns(std::move(patientColumns));
}

void ClinicalHistoryPrintouts::HC0001()
{
    AdultHistoryDocument::print(m_sources, AdultHistoryDocument::Layout::Gynaecology);
}

void ClinicalHistoryPrintouts::HC0002()
{
    OphthalmologyHistoryDocument::print(m_sources);
}

void ClinicalHistoryPrintouts::HC0003()
{
    PaediatricHistoryDocument::print(m_sources);
}

void ClinicalHistoryPrintouts::HC0004()
{
    AdultHistoryDocument::print(m_sources, AdultHistoryDocument::Layout::GeneralMedicine);
}

void ClinicalHistoryPrintouts::HC0005()
{
    AdultHistoryDocument::print(m_sources, AdultHistoryDocument::Layout::Psychology);
}

void ClinicalHistoryPrintouts::printForSpecialty(int specialty)
{
    switch (specialty) {
    case 1: HC0001(); break;
    case 2: HC0002(); break;
    case 3: HC0003(); break;
    case 4: HC0004(); break;
    case 5: HC0005(); break;
    default: break;
    }
}
