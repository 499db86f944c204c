#pragma once

#include <QString>

// How searches compare texts: without regard to case or accents, so "garcia" finds "García",
// "ACIDO" finds "ácido" and "n" finds "ñ". A letter folds to the lower case of its base letter;
// an accent written as a mark of its own after its letter folds to nothing. The database's
// LIKE (FoldingLike) and the searches over lists already read fold through this one rule.
namespace TextFolding {

// What a combining accent folds to: it is left out of the comparison.
inline constexpr char32_t Dropped = 0xFFFFFFFF;

char32_t foldedBeyondAscii(char32_t character);

// The character as searches compare it, or Dropped.
inline char32_t folded(char32_t character)
{
    // Most of what a search reads is ASCII, which folds by arithmetic.
    if (character < 0x80)
        return character >= U'A' && character <= U'Z' ? character + (U'a' - U'A') : character;
    return foldedBeyondAscii(character);
}

// The text with every character folded and the dropped ones left out.
QString folded(const QString& text);

} // namespace TextFolding
