#include "database/TextFolding.h"

#include <QList>
#include <QStringView>
#include <array>

namespace TextFolding {

namespace {

bool isCombiningAccent(char32_t character)
{
    return character >= 0x0300 && character <= 0x036F;
}

// A letter that is another letter with marks ("á" is "a" and an acute accent) is that letter;
// a singleton ("K" the Kelvin sign) its one character. Hangul syllables, whose parts are
// letters, stay whole.
char32_t baseLetter(char32_t character)
{
    while (QChar::decompositionTag(character) == QChar::Canonical) {
        const QString parts = QChar::decomposition(character);
        const QList<uint> codes = parts.toUcs4();
        if (codes.isEmpty())
            break;
        for (qsizetype i = 1; i < codes.size(); ++i) {
            if (!QChar::isMark(codes.at(i)))
                return character;
        }
        character = codes.first();
    }
    return character;
}

using BasicPlaneTable = std::array<char32_t, 0x10000>;

const BasicPlaneTable* makeBasicPlaneTable()
{
    auto* table = new BasicPlaneTable;
    for (char32_t character = 0; character < 0x10000; ++character)
        (*table)[character] = isCombiningAccent(character) ? Dropped : QChar::toCaseFolded(baseLetter(character));
    return table;
}

} // namespace

char32_t foldedBeyondAscii(char32_t character)
{
    // Built once, on first use from whichever thread: connections of other threads search too.
    // Never freed, so a reading thread still searching while the process exits reads it safely.
    static const BasicPlaneTable* const basicPlane = makeBasicPlaneTable();
    if (character < 0x10000)
        return (*basicPlane)[character];
    return QChar::toCaseFolded(baseLetter(character));
}

QString folded(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t character : QStringView(text).toUcs4()) {
        const char32_t fold = folded(character);
        if (fold != Dropped)
            result.append(QStringView(QChar::fromUcs4(fold)));
    }
    return result;
}

} // namespace TextFolding
