#include "DocumentTest.h"

#include <QFontDatabase>
#include <QImage>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using FallbackFaceTest = DocumentTest;

const QString Mark{QChar(u'\uFFFD')};

// Whether some installed face, of any family and style, has every character of the cluster: asked
// of Qt's font list, apart from the fontconfig query the layer makes.
bool someInstalledFaceHas(const QString& cluster)
{
    const QList<uint> characters = cluster.toUcs4();
    for (const QString& family : QFontDatabase::families()) {
        for (const QString& style : QFontDatabase::styles(family)) {
            const QRawFont face = QRawFont::fromFont(QFontDatabase::font(family, style, 10));
            if (std::all_of(characters.begin(), characters.end(), [&](uint c) { return face.supportsCharacter(c); }))
                return true;
        }
    }
    return false;
}

// The dark pixels of the page between the ends of two words on the row at `top`.
int inkBetween(const PdfReadBack& pdf, double top, const QString& before, const QString& after)
{
    const QImage page = pdf.render(0);
    const QList<PdfReadBack::Word> words = pdf.words(0);
    QRectF left, right;
    for (const PdfReadBack::Word& word : words) {
        if (std::abs(word.box.top() - top) < 3 && word.text == before)
            left = word.box;
        if (std::abs(word.box.top() - top) < 3 && word.text == after)
            right = word.box;
    }
    int ink = 0;
    for (int x = int(left.right()) + 2; x < int(right.left()) - 1; ++x) {
        for (int y = int(top); y < int(top) + 10; ++y)
            ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
}

// Every face and weight the layouts write in, with characters none of their faces has: the smiley
// and the staff of Aesculapius are in DejaVu Sans (Book and Bold, not its ExtraLight face, which a
// light face's own fallback takes); the stethoscope and the thumb with its skin tone are in no face
// the application installs. Each is drawn from the face with the glyph nearest the text's weight,
// in a text box and in a text of runs alike; a cluster no face has prints as one visible mark.
TEST_F(FallbackFaceTest, ACharacterTheFaceLacksIsDrawnFromAnInstalledFaceThatHasIt)
{
    const struct {
        const char* name;
        int weight;
        const char* fallback; // the embedded face expected for the characters DejaVu Sans has
    } faces[] = {
        {"Times", 300, "DejaVuSans"}, // the patient's name in the heads of histories and notes
        {"Times", 400, "DejaVuSans"},
        {"Times", 500, "DejaVuSans"},
        {"Times", 700, "DejaVuSans-Bold"},
        {"Helvetica", 400, "DejaVuSans"},
        {"Arial", 300, "DejaVuSans"},
        {"Arial", 700, "DejaVuSans-Bold"},
    };
    const struct {
        QString cluster;
        bool inDejaVuSans;
    } characters[] = {
        {QStringLiteral("😀"), true},
        {QStringLiteral("⚕"), true},
        {QStringLiteral("🩺"), false},
        {QStringLiteral("👍🏽"), false},
    };
    for (const auto& face : faces) {
        for (const auto& character : characters) {
            SCOPED_TRACE(std::string(face.name) + " " + std::to_string(face.weight) + " "
                         + character.cluster.toStdString());
            const QString typed = QStringLiteral("Ana ") + character.cluster + QStringLiteral(" Luna");
            const int style = face.weight << 20;
            openPage();
            ASSERT_TRUE(document.SetFont(QString::fromLatin1(face.name), style, 10, true, 2));
            document.WriteFTextEx(100, 100, 300, 50, 0, typed);
            document.WriteTextRuns(100, 200, 300, 50, {{QString::fromLatin1(face.name), style, 10, 0, typed}});
            const PdfReadBack pdf = closeAndRead();

            QString expected = QStringLiteral("Ana ") + Mark + QStringLiteral(" Luna");
            if (character.inDejaVuSans || someInstalledFaceHas(character.cluster)) {
                // The PDF writer maps glyphs back to text only within the Basic Multilingual Plane:
                // a smiley drawn reads back as nothing, so its ink and face show that it is there.
                const bool readsBack = character.cluster.toUcs4().first() <= 0xFFFF;
                expected = readsBack ? typed : QStringLiteral("Ana Luna");
                EXPECT_GT(inkBetween(pdf, 100, QStringLiteral("Ana"), QStringLiteral("Luna")), 0);
            }
            EXPECT_EQ(pdf.rowAt(0, 100), expected);
            EXPECT_EQ(pdf.rowAt(0, 200), expected);
            if (character.inDejaVuSans) {
                QStringList embedded;
                for (const QString& name : pdf.fontNames())
                    embedded << name.section(QLatin1Char('+'), -1);
                EXPECT_TRUE(embedded.contains(QLatin1String(face.fallback))) << embedded.join(u' ').toStdString();
            }
        }
    }
    EXPECT_TRUE(document.raised.isEmpty());
}

} // namespace
