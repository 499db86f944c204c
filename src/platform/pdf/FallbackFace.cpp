/*
 * Finds a substitute face by asking fontconfig for a ranking and then checking each candidate
 * against what Qt really loads. forCharacters turns the font and the characters into a search
 * pattern and walks the ranked faces in order. A face whose recorded character set covers the
 * request is turned into a QFont by fontFor, and hasAll tests the face Qt resolves from it. The
 * first to pass both tests is returned; failures along the way give an empty result.
 */
#include "platform/pdf/FallbackFace.h"

#include <QByteArray>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace pdf::FallbackFace {

namespace {

// These deleters let unique_ptr free the fontconfig objects on every return path, early ones
// included.
struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetRelease {
    void operator()(FcCharSet* characters) const { FcCharSetDestroy(characters); }
};
struct FontSetRelease {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

bool hasAll(const QRawFont& face, const QList<char32_t>& characters)
{
    return face.isValid() && std::all_of(characters.begin(), characters.end(), [&](char32_t character) {
               return face.supportsCharacter(character);
           });
}

int slantOf(const QFont& font)
{
    switch (font.style()) {
    case QFont::StyleItalic:
        return FC_SLANT_ITALIC;
    case QFont::StyleOblique:
        return FC_SLANT_OBLIQUE;
    default:
        return FC_SLANT_ROMAN;
    }
}

QFont::Style styleOf(int slant)
{
    if (slant == FC_SLANT_ITALIC)
        return QFont::StyleItalic;
    return slant == FC_SLANT_OBLIQUE ? QFont::StyleOblique : QFont::StyleNormal;
}

// The font of `font`'s size and settings that selects the face fontconfig describes; none for a
// face without a family name.
std::optional<QFont> fontFor(const FcPattern* face, const QFont& font)
{
    FcChar8* family = nullptr;
    // The string belongs to the pattern: it must not be freed, and is copied into the QFont below.
    if (FcPatternGetString(face, FC_FAMILY, 0, &family) != FcResultMatch)
        return std::nullopt;
    // Each default stands when the pattern lacks the property, since a failed get leaves the
    // variable as it was.
    double weight = FC_WEIGHT_REGULAR;
    FcPatternGetDouble(face, FC_WEIGHT, 0, &weight);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(face, FC_SLANT, 0, &slant);
    int width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(face, FC_WIDTH, 0, &width);

    QFont drawn(font);
    drawn.setFamily(QString::fromUtf8(reinterpret_cast<const char*>(family)));
    // The two weight scales differ: fontconfig's regular 80 becomes 400 and its bold 200 becomes
    // 700. The clamp keeps the result within the 1 to 1000 that Qt accepts.
    drawn.setWeight(QFont::Weight(std::clamp(qRound(FcWeightToOpenTypeDouble(weight)), 1, 1000)));
    drawn.setStyle(styleOf(slant));
    // Fontconfig's widths are Qt's stretch factors; without one Qt may take a condensed face.
    drawn.setStretch(width);
    return drawn;
}

} // namespace

std::optional<QFont> forCharacters(const QList<char32_t>& characters, const QFont& font)
{
    const std::unique_ptr<FcPattern, PatternRelease> wanted(FcPatternCreate());
    const std::unique_ptr<FcCharSet, CharSetRelease> needed(FcCharSetCreate());
    if (!wanted || !needed)
        return std::nullopt;
    for (const char32_t character : characters)
        FcCharSetAddChar(needed.get(), character);
    // The family Qt resolved, which can differ from the one the font asks for.
    const QByteArray family = QRawFont::fromFont(font).familyName().toUtf8();
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddDouble(wanted.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(font.weight()));
    FcPatternAddInteger(wanted.get(), FC_SLANT, slantOf(font));
    FcPatternAddCharSet(wanted.get(), FC_CHARSET, needed.get());
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultMatch;
    // FcFalse turns trimming off. Trimming drops a face that adds no character to those ranked
    // before it, so a face with both A and B would vanish after one with A and one with B.
    const std::unique_ptr<FcFontSet, FontSetRelease> ranked(
        FcFontSort(nullptr, wanted.get(), FcFalse, nullptr, &result));
    if (!ranked)
        return std::nullopt;
    for (int index = 0; index < ranked->nfont; ++index) {
        FcCharSet* has = nullptr;
        // The set is borrowed from the pattern and not freed here. An empty request is a subset of
        // every set.
        if (FcPatternGetCharSet(ranked->fonts[index], FC_CHARSET, 0, &has) != FcResultMatch
            || !FcCharSetIsSubset(needed.get(), has))
            continue;
        // Qt picks the face by family, weight, slant and width: take it only when Qt's pick draws
        // the characters too.
        const std::optional<QFont> drawn = fontFor(ranked->fonts[index], font);
        if (drawn && hasAll(QRawFont::fromFont(*drawn), characters))
            return drawn;
    }
    return std::nullopt;
}

} // namespace pdf::FallbackFace
