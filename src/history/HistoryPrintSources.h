#pragma once

#include "output/ClinicalPrintSources.h"

// What the clinical-history printouts read: besides the window's shared print values, the
// clinical-history page's controls as they stand.
class HistoryPrintSources : public ClinicalPrintSources {
public:
    using ClinicalPrintSources::ClinicalPrintSources;

    // The text of the clinical-history control `name`; "hc_ahf(0)" and "hc_ahf(1)" are the two
    // family-history areas.
    QString text(const char* name) const;
};
