#pragma once

#include <QList>
#include <QString>

// The sample catalogue the catalogue page offers to load: brand names with their form and
// strength, each with its usual directions where the practice's sample gives them. Texts are
// kept character for character, blanks and spelling included; a drug without known directions
// keeps the empty text, since nobody should invent a dose.
namespace SampleCatalogue {

struct Drug {
    QString nombre;
    QString prescripcion;
};

// The 389 drugs in the order they are loaded.
const QList<Drug>& drugs();

} // namespace SampleCatalogue
