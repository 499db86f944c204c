/*
 * Looks for a tag in a text, skipping hits that run on into a longer number.
 */
#include "output/PrintTags.h"

namespace PrintTags {

bool found(const QString& tags, const QString& tag)
{
    if (tag.isEmpty())
        return false;
    const bool numbered = tag.back().isDigit();
    // Searching on after a rejected hit finds "Foto1" in "Foto10 Foto1".
    for (qsizetype at = tags.indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
         at = tags.indexOf(tag, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + tag.size();
        if (!numbered || after >= tags.size() || !tags.at(after).isDigit())
            return true;
    }
    return false;
}

} // namespace PrintTags
