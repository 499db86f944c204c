/*
 * Keeps one constant record of traits per family and returns a reference to it, which stays valid
 * until the program ends.
 */
#include "history/AttachmentFamily.h"

const AttachmentFamilyTraits& traitsOf(AttachmentFamily family)
{
    static const AttachmentFamilyTraits history{"hc", "paciente", true, true, true,
                                                "Antes de continuar, selecciona un paciente.", 0};
    static const AttachmentFamilyTraits note{"ne", "ne", false, false, false, nullptr, -1};
    return family == AttachmentFamily::History ? history : note;
}
