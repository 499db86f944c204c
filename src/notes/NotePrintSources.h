#pragma once

#include "output/ClinicalPrintSources.h"

// What the progress-note printouts read: besides the window's shared print values, the
// progress-note page's controls as they stand and the note's date.
class NotePrintSources : public ClinicalPrintSources {
public:
    using ClinicalPrintSources::ClinicalPrintSources;

    // The text of the progress-note control `name`.
    QString text(const char* name) const;
    // The note's vital signs line (TA, FC, FR, Temp, Peso, Talla, IMC, Cintura, Cadera, ICC).
    QString vitalSignsLine() const;
    // The note's date as the page keeps it (Variables::ne_creacion), year-month-day.
    QString recordDate() const;
};
