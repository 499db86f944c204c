#include "database/FoldingLike.h"

#include "database/TextFolding.h"

#include <sqlcipher/sqlite3.h>

namespace FoldingLike {

namespace {

using Byte = unsigned char;

// Past the last character of a text.
constexpr char32_t End = 0xFFFFFFFE;
// What a pattern's escape at its very end asks for: nothing matches it.
constexpr char32_t Unmatched = 0xFFFFFFFD;

// The character at `at` (before `end`), `at` moved past it. A broken sequence reads as far as
// it goes, as the engine reads it.
char32_t nextCharacter(const Byte*& at, const Byte* end)
{
    const Byte lead = *at++;
    if (lead < 0x80)
        return lead;
    int following = 0;
    char32_t character = 0;
    if (lead >= 0xF0) {
        following = 3;
        character = lead & 0x07;
    } else if (lead >= 0xE0) {
        following = 2;
        character = lead & 0x0F;
    } else if (lead >= 0xC0) {
        following = 1;
        character = lead & 0x1F;
    } else {
        return 0xFFFD;
    }
    for (; following > 0 && at < end && (*at & 0xC0) == 0x80; --following)
        character = (character << 6) | (*at++ & 0x3F);
    return character;
}

// The next folded character of a text, or End.
char32_t nextFolded(const Byte*& at, const Byte* end)
{
    while (at < end) {
        const char32_t folded = TextFolding::folded(nextCharacter(at, end));
        if (folded != TextFolding::Dropped)
            return folded;
    }
    return End;
}

struct Token {
    enum Kind { Character, AnyOne, AnyRun, PatternEnd } kind;
    char32_t character = 0; // folded, for Character
};

Token nextToken(const Byte*& at, const Byte* end, char32_t escape)
{
    while (at < end) {
        char32_t character = nextCharacter(at, end);
        if (character == escape) {
            if (at == end)
                return {Token::Character, Unmatched};
            character = nextCharacter(at, end);
        } else if (character == U'%') {
            return {Token::AnyRun};
        } else if (character == U'_') {
            return {Token::AnyOne};
        }
        const char32_t folded = TextFolding::folded(character);
        if (folded != TextFolding::Dropped)
            return {Token::Character, folded};
    }
    return {Token::PatternEnd};
}

// Whether the text matches the pattern. On a mismatch the last "%" seen takes more of the
// text and matching resumes after it (earlier ones never need to), so nothing recurses; when
// a character follows that "%", the text is skipped to the next place that character stands.
bool matches(const Byte* pattern, const Byte* patternEnd, const Byte* text, const Byte* textEnd, char32_t escape)
{
    const Byte* resumePattern = nullptr;
    const Byte* resumeText = nullptr;
    char32_t resumeCharacter = End; // the character after the last "%", End when there is none
    for (;;) {
        const Token token = nextToken(pattern, patternEnd, escape);
        if (token.kind == Token::AnyRun) {
            resumePattern = pattern;
            resumeText = text;
            const Byte* afterRun = pattern;
            const Token following = nextToken(afterRun, patternEnd, escape);
            resumeCharacter = following.kind == Token::Character ? following.character : End;
            continue;
        }
        const char32_t character = nextFolded(text, textEnd);
        if (token.kind == Token::PatternEnd) {
            if (character == End)
                return true;
        } else if (character != End && (token.kind == Token::AnyOne || token.character == character)) {
            continue;
        }
        if (!resumePattern || nextFolded(resumeText, textEnd) == End)
            return false;
        if (resumeCharacter != End) {
            for (const Byte* at = resumeText;;) {
                const Byte* before = at;
                const char32_t upcoming = nextFolded(at, textEnd);
                if (upcoming == End)
                    return false;
                if (upcoming == resumeCharacter) {
                    resumeText = before;
                    break;
                }
            }
        }
        pattern = resumePattern;
        text = resumeText;
    }
}

// like(pattern, text [, escape]), as "text LIKE pattern [ESCAPE escape]" calls it.
void like(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    const Byte* pattern = sqlite3_value_text(arguments[0]);
    const Byte* text = sqlite3_value_text(arguments[1]);
    if (!pattern || !text)
        return;
    char32_t escape = End;
    if (argumentCount == 3) {
        const Byte* escapeText = sqlite3_value_text(arguments[2]);
        if (!escapeText)
            return;
        const Byte* escapeEnd = escapeText + sqlite3_value_bytes(arguments[2]);
        if (escapeText != escapeEnd)
            escape = nextCharacter(escapeText, escapeEnd);
        if (escape == End || escapeText != escapeEnd) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    const Byte* patternEnd = pattern + sqlite3_value_bytes(arguments[0]);
    const Byte* textEnd = text + sqlite3_value_bytes(arguments[1]);
    sqlite3_result_int(context, matches(pattern, patternEnd, text, textEnd, escape) ? 1 : 0);
}

} // namespace

int install(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int result = sqlite3_create_function(db, "like", 2, flags, nullptr, &like, nullptr, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_create_function(db, "like", 3, flags, nullptr, &like, nullptr, nullptr);
    return result;
}

} // namespace FoldingLike
