#pragma once

#include <QString>

// The print tags of the coordinate layouts: a free text the print settings window composes from
// tag words. An item is printed when its word occurs anywhere in the text, in any letter case
// ("PACIENTETL" holds "Paciente"), except that a word ending in a number is not found inside a
// longer number: "FOTO10" names slot 10 alone, never slot 1.
namespace PrintTags {

bool names(const QString& tags, const QString& word);

} // namespace PrintTags
