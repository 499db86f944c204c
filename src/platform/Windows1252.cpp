/*
 * Converts between Unicode and Windows-1252 with one table for bytes 0x80 to 0x9F, read by index
 * when decoding and searched when encoding. Neither direction fails: what has no counterpart
 * becomes the replacement character, and a round trip shows what survives.
 */
#include "platform/Windows1252.h"

#include <QList>

#include <array>

namespace platform::Windows1252 {

namespace {

constexpr char Unmappable = '_';

// The characters of bytes 0x80 to 0x9F; 0 where the code page defines none. Every other byte is
// the Unicode character of the same number.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char byteOf(uint character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return char(character);
    // The position in the table gives the byte: U+20AC at index 0 becomes 0x80, U+0178 at index 31
    // becomes 0x9F.
    for (std::size_t index = 0; index < HighControls.size(); ++index) {
        if (HighControls[index] != 0 && HighControls[index] == character)
            return char(0x80 + index);
    }
    return Unmappable;
}

} // namespace

QByteArray encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // UCS-4 joins surrogate pairs, so a character outside the BMP yields one "_" and not two.
    for (const uint character : text.toUcs4())
        bytes.append(byteOf(character));
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the range test
        // without this cast.
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x80 && code < 0xA0) {
            // Byte 0x81, for example, reads index 1, which holds 0, and decodes to "_".
            const char16_t mapped = HighControls[code - 0x80];
            text.append(mapped != 0 ? QChar(mapped) : QChar(QLatin1Char(Unmappable)));
        } else {
            text.append(QChar(code));
        }
    }
    return text;
}

QString representable(const QString& text)
{
    return decode(encode(text));
}

} // namespace platform::Windows1252
