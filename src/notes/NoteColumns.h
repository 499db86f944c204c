#pragma once

#include <QList>
#include <utility>

// The progress note's column-to-control pairs, in the order the display, the save and the
// clearing walk them: the first of a pair is the ne column, the second the object name of its
// control. The weight and height come before the body-mass index, and waist and hip before the
// waist-hip ratio, so a display ends showing the stored results, not recomputed ones.
namespace NoteColumns {

using Pair = std::pair<const char*, const char*>;

// The 70 pairs. The first diagnosis, ne_dx_uno, is the paediatric consult's ne_dx6 under
// paediatrics and the combo box ne_dx1 under every other specialty.
QList<Pair> fieldMap(bool paediatrics);

} // namespace NoteColumns
