#pragma once

#include <QString>

// The print tags of the coordinate layouts: a free text in which a layout looks for each item's
// tag word. A tag is found wherever it occurs, in any letter case ("Talla" holds "TA"), except
// that a tag ending in a digit is not found inside a longer number ("Foto1" is not in "Foto10").
namespace PrintTags {

bool found(const QString& tags, const QString& tag);

} // namespace PrintTags
