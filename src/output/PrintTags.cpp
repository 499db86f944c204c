#include "output/PrintTags.h"

namespace PrintTags {

bool names(const QString& tags, const QString& word)
{
    if (word.isEmpty())
        return false;
    const bool endsInDigit = word.back().isDigit();
    for (qsizetype at = tags.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = tags.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + word.size();
        if (!endsInDigit || after >= tags.size() || !tags.at(after).isDigit())
            return true;
    }
    return false;
}

} // namespace PrintTags
