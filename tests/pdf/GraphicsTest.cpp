/*
 * Exercises page sizes, document information, pictures, lines and error reporting of the PDF
 * layer. Most tests write a file through the fixture's document, close it, then inspect what was
 * read back, either as text and properties or as pixels of the rendered page. Closing has to come
 * before reading. The failure table instead gives each case its own recording document, so errors
 * from one case cannot leak into another.
 */
#include "DocumentTest.h"

#include "QtTestPrinters.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>

namespace {

using pdf::ErrorCode;

using GraphicsTest = DocumentTest;

// Each channel may fall a little short of 255, so faint smoothing at an edge still counts as
// white.
bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

// Each channel may differ by up to 15, which leaves room for rounding and smoothing while telling
// the tested colours from white.
bool isNear(QRgb pixel, QColor expected)
{
    return qAbs(qRed(pixel) - expected.red()) < 16 && qAbs(qGreen(pixel) - expected.green()) < 16
           && qAbs(qBlue(pixel) - expected.blue()) < 16;
}

TEST_F(GraphicsTest, PagesAreLetterSizedAndCounted)
{
    ASSERT_TRUE(document.CreateNewPDF(outputFile()));
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(document.Append());
        // No format is set beforehand, so this is the size a new page starts with: 8.5 by 11
        // inches at 72 points each.
        EXPECT_EQ(document.GetPageWidth(), 612);
        EXPECT_EQ(document.GetPageHeight(), 792);
        EXPECT_TRUE(document.EndPage());
    }
    ASSERT_TRUE(document.CloseFile());

    const PdfReadBack pdf(outputFile());
    ASSERT_EQ(pdf.pageCount(), 3);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(pdf.pageSize(page), QSizeF(612, 792));
    EXPECT_TRUE(document.raised.isEmpty());
}

TEST_F(GraphicsTest, DocumentInformationIsExactlyWhatWasSet)
{
    ASSERT_TRUE(document.CreateNewPDF(outputFile()));
    document.SetDocInfo(4, QStringLiteral("Sanvora"));
    document.SetDocInfo(3, QStringLiteral("Sanvora Solstra"));
    document.SetDocInfo(5, QStringLiteral("Nota Médica"));
    document.SetDocInfo(0, QStringLiteral("Dra. Pérez"));
    document.SetDocInfo(1, QStringLiteral("Sanvora"));
    // Key 2 is refused, which must leave Keywords empty in the file and record the single error
    // checked at the end.
    EXPECT_FALSE(document.SetDocInfo(2, QStringLiteral("claves")));
    document.Append();
    ASSERT_TRUE(document.CloseFile());

    const PdfReadBack pdf(outputFile());
    EXPECT_EQ(pdf.info(QStringLiteral("Subject")), QStringLiteral("Sanvora"));
    EXPECT_EQ(pdf.info(QStringLiteral("Producer")), QStringLiteral("Sanvora Solstra"));
    EXPECT_EQ(pdf.info(QStringLiteral("Title")), QStringLiteral("Nota Médica"));
    EXPECT_EQ(pdf.info(QStringLiteral("Author")), QStringLiteral("Dra. Pérez"));
    EXPECT_EQ(pdf.info(QStringLiteral("Creator")), QStringLiteral("Sanvora"));
    EXPECT_EQ(pdf.info(QStringLiteral("Keywords")), QString());
    EXPECT_EQ(raisedCodes(), QList<ErrorCode>{ErrorCode::InvalidArgument});
}

TEST_F(GraphicsTest, APictureIsStretchedToItsBox)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    openPage();
    ASSERT_TRUE(document.InsertPicture(picture, 100, 200, 50, 30));
    const QImage page = closeAndRead().render(0);

    // One rendered pixel stands for one point, so the picture covers x 100 to 150 and y 200 to
    // 230. The samples lie about 3 pixels inside two opposite corners, then 3 pixels beyond each
    // side.
    EXPECT_TRUE(isNear(page.pixel(102, 202), Qt::red));
    EXPECT_TRUE(isNear(page.pixel(147, 227), Qt::red));
    for (const QPoint outside : {QPoint(97, 215), QPoint(153, 215), QPoint(125, 197), QPoint(125, 233)})
        EXPECT_TRUE(isWhite(page.pixel(outside))) << outside.x() << ", " << outside.y();
}

TEST_F(GraphicsTest, TheResolutionScalesLargePicturesDown)
{
    // Random pixels hardly compress, so the file size follows the number of pixels stored.
    QImage noise(2000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = QRandomGenerator::global()->generate() | 0xFF000000;
    }
    qint64 sizes[2] = {};
    // Both rounds write the same file, so its size is taken before the next round replaces it; the
    // flag doubles as the array index.
    for (const bool limited : {false, true}) {
        ASSERT_TRUE(document.CreateNewPDF(outputFile()));
        if (limited)
            document.SetResolution(300);
        document.Append();
        document.InsertPicture(noise, 100, 100, 72, 72); // one inch: 300 pixels at 300 dpi
        ASSERT_TRUE(document.CloseFile());
        sizes[limited] = QFileInfo(outputFile()).size();
    }
    // Stored in full the picture has 4,000,000 pixels, at 300 dpi in one inch 90,000: about 44
    // times fewer, so a factor of 20 leaves a margin for the rest of the file.
    EXPECT_LT(sizes[true] * 20, sizes[false]);
}

TEST_F(GraphicsTest, ARuleRunsExactlyBetweenItsPointsInItsColour)
{
    const QColor blue(58, 100, 154);
    openPage();
    document.SetStrokeColor(pdf::DynaPDFMBS::RGB(blue.red(), blue.green(), blue.blue()));
    document.SetLineWidth(10);
    document.SetLineDashPattern(QString(), 0);
    document.MoveTo(100, 100);
    document.LineTo(300, 100);
    ASSERT_TRUE(document.StrokePath());
    const QImage page = closeAndRead().render(0);

    // A width of 10 centred on y = 100 covers 95 to 105, so rows 96 and 104 are inside and 107 is
    // outside.
    EXPECT_TRUE(isNear(page.pixel(200, 100), blue));
    EXPECT_TRUE(isNear(page.pixel(101, 96), blue));
    EXPECT_TRUE(isNear(page.pixel(298, 104), blue));
    // Flat ends: nothing beyond the end points, where square caps would reach 5 points on.
    EXPECT_TRUE(isWhite(page.pixel(97, 100)));
    EXPECT_TRUE(isWhite(page.pixel(303, 100)));
    EXPECT_TRUE(isWhite(page.pixel(200, 107)));
    EXPECT_TRUE(document.raised.isEmpty());
}

TEST_F(GraphicsTest, ADashPatternLeavesGaps)
{
    openPage();
    document.SetLineWidth(2);
    ASSERT_TRUE(document.SetLineDashPattern(QStringLiteral("[10 10]"), 0));
    document.MoveTo(100, 100);
    document.LineTo(300, 100);
    document.StrokePath();
    const QImage page = closeAndRead().render(0);

    // Dashes start at x = 100: drawn to 110, blank to 120, drawn to 130. Each sample sits in the
    // middle of its stretch.
    EXPECT_FALSE(isWhite(page.pixel(105, 100)));
    EXPECT_TRUE(isWhite(page.pixel(115, 100)));
    EXPECT_FALSE(isWhite(page.pixel(125, 100)));
}

TEST_F(GraphicsTest, EveryFailureItCanDetectIsRaisedAndFailsTheCall)
{
    // A valid picture, so that the missing page is the only thing wrong in the case that uses it.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::black);
    using Call = std::function<bool(pdf::DynaPDFMBS&)>;
    // Cases with withPage set start with a page open and a font chosen; the others start from an
    // untouched document and do their own setup inside the call, whose last step is the one that
    // must fail.
    const struct {
        const char* name;
        bool withPage;
        Call call;
        ErrorCode code;
    } cases[] = {
        {"text before any document", false,
         [](pdf::DynaPDFMBS& d) { return d.SetFont(QStringLiteral("Times"), 0, 12, true, 2); }, ErrorCode::DocumentState},
        {"a second document", false, [](pdf::DynaPDFMBS& d) { d.CreateNewPDF(); return d.CreateNewPDF(); },
         ErrorCode::DocumentState},
        {"text with no page open", false,
         [](pdf::DynaPDFMBS& d) { d.CreateNewPDF(); return d.WriteFTextEx(0, 0, 100, 100, 0, QStringLiteral("x")); },
         ErrorCode::NoPage},
        {"a picture with no page open", false,
         [&](pdf::DynaPDFMBS& d) { d.CreateNewPDF(); return d.InsertPicture(picture, 0, 0, 10, 10); }, ErrorCode::NoPage},
        {"a line with no page open", false, [](pdf::DynaPDFMBS& d) { d.CreateNewPDF(); return d.MoveTo(0, 0); },
         ErrorCode::NoPage},
        {"ending a page that is not open", false, [](pdf::DynaPDFMBS& d) { d.CreateNewPDF(); return d.EndPage(); },
         ErrorCode::NoPage},
        {"text before any font", false,
         [](pdf::DynaPDFMBS& d) {
             // The page is opened here and not through withPage, which would also set a font and
             // hide the error.
             d.CreateNewPDF();
             d.Append();
             return d.WriteFTextEx(0, 0, 100, 100, 0, QStringLiteral("x"));
         },
         ErrorCode::FontProblem},
        {"an empty picture", true, [](pdf::DynaPDFMBS& d) { return d.InsertPicture(QImage(), 0, 0, 10, 10); },
         ErrorCode::EmptyPicture},
        {"alignment 4", true, [](pdf::DynaPDFMBS& d) { return d.WriteFTextEx(0, 0, 100, 100, 4, QStringLiteral("x")); },
         ErrorCode::InvalidArgument},
        {"font size 0", true, [](pdf::DynaPDFMBS& d) { return d.SetFont(QStringLiteral("Times"), 0, 0, true, 2); },
         ErrorCode::FontProblem},
        {"an A4 page format", true, [](pdf::DynaPDFMBS& d) { return d.SetPageFormat(1); }, ErrorCode::InvalidArgument},
        {"bottom-up coordinates", true, [](pdf::DynaPDFMBS& d) { return d.SetPageCoords(0); }, ErrorCode::InvalidArgument},
        {"a dash pattern that is no pattern", true,
         [](pdf::DynaPDFMBS& d) { return d.SetLineDashPattern(QStringLiteral("dashed"), 0); }, ErrorCode::InvalidArgument},
        {"reopening an earlier page", true,
         [](pdf::DynaPDFMBS& d) {
             // A second page makes page 1 no longer the last, which is what gets EditPage refused;
             // with a single page the same call succeeds.
             d.Append();
             return d.EditPage(1);
         },
         ErrorCode::InvalidArgument},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        RecordingDocument recording;
        if (item.withPage) {
            recording.CreateNewPDF();
            recording.Append();
            recording.SetFont(QStringLiteral("Times"), 0, 12, true, 2);
        }
        EXPECT_FALSE(item.call(recording));
        // Exactly one error is required, so setup steps must raise nothing and a failure must not
        // be reported twice. The assertion also guards the indexing below.
        ASSERT_EQ(recording.raised.size(), 1);
        EXPECT_EQ(recording.raised[0].code, item.code);
        EXPECT_FALSE(recording.raised[0].warning);
        EXPECT_FALSE(recording.raised[0].message.isEmpty());
    }
}

TEST_F(GraphicsTest, TheLastPageCanBeOpenedAgain)
{
    openPage();
    document.WriteFTextEx(100, 100, 300, 50, 0, QStringLiteral("antes"));
    document.EndPage();
    ASSERT_TRUE(document.EditPage(1));
    // No font is set after reopening, so this text also depends on the font from openPage still
    // being in force.
    document.WriteFTextEx(100, 200, 300, 50, 0, QStringLiteral("después"));
    const PdfReadBack pdf = closeAndRead();

    // One page holding both words shows that the reopened page was added to, neither replaced nor
    // followed by a new one.
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.text(0), QStringLiteral("antes después"));
}

} // namespace
