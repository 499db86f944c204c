/*
 * Checks the import of pages from an existing PDF as a background for a document's own pages.
 * Template files are made on the spot with PdfTestFiles; a test opens one with OpenImportFile,
 * places a page of it with ImportPageEx and reads the closed document back as words and pixels.
 * OpenImportFile has to come first, because ImportPageEx draws from whichever file is open then.
 * Failures show both as negative results and as entries in the document's raised list.
 */
#include "DocumentTest.h"
#include "PdfTestFiles.h"

#include "QtTestPrinters.h"

#include <QFile>

namespace {

using pdf::ErrorCode;

constexpr double Near = 0.6;

class PageTemplateTest : public DocumentTest {
protected:
    // Writes the two-page template anew for each test; a fatal failure here keeps the test body
    // from running against a missing file.
    void SetUp() override
    {
        ASSERT_TRUE(PdfTestFiles::writePages(templateFile(), {QStringLiteral("Membrete"), QStringLiteral("Segunda")}));
    }

    QString templateFile() const { return path(QStringLiteral("receta.pdf")); }
};

// The limit of 40 out of 255 leaves room for black that rendering has turned slightly grey.
bool isBlack(QRgb pixel)
{
    return qGray(pixel) < 40;
}

TEST_F(PageTemplateTest, TheTemplatePageLiesUnderThePagesOwnDrawing)
{
    openPage();
    ASSERT_EQ(document.OpenImportFile(templateFile(), 0, QString()), 0);
    // Drawn before the import, the page's own items still lie over the template.
    QImage white(4, 4, QImage::Format_RGB32);
    // The white picture covers the corner of the template's black square from (72, 144) to (122,
    // 194), so the order of the two layers can be read from single pixels.
    white.fill(Qt::white);
    document.InsertPicture(white, PdfTestFiles::Square.x(), PdfTestFiles::Square.y(), 50, 50);
    ASSERT_GE(document.ImportPageEx(1, 1.0, 1.0), 0);
    document.WriteFTextEx(300, 400, 200, 50, 0, QStringLiteral("Paciente"));
    const PdfReadBack pdf = closeAndRead();

    EXPECT_EQ(pdf.text(0), QStringLiteral("Membrete Paciente"));
    const QRectF word = pdf.boxOf(0, QStringLiteral("Membrete"));
    EXPECT_NEAR(word.left(), PdfTestFiles::WordAt.x(), 2);
    EXPECT_NEAR(word.top(), PdfTestFiles::WordAt.y(), 3);
    const QImage page = pdf.render(0);
    // At 72 dpi a pixel is a point. This one, (97, 169), lies under the white picture and must not
    // be black; the next, (174, 246), lies in the square but beyond the picture, and shows that
    // the template was drawn at all.
    EXPECT_FALSE(isBlack(page.pixel(PdfTestFiles::Square.topLeft().toPoint() + QPoint(25, 25))));
    EXPECT_TRUE(isBlack(page.pixel(PdfTestFiles::Square.center().toPoint() + QPoint(30, 30))));
    EXPECT_TRUE(document.raised.isEmpty());
}

TEST_F(PageTemplateTest, ATemplateOfAnotherSizeIsAnchoredAtThePagesTopLeftCorner)
{
    const QString halfLetter = path(QStringLiteral("formato_media_carta.pdf"));
    ASSERT_TRUE(PdfTestFiles::writePages(halfLetter, {QStringLiteral("Media")}, PdfTestFiles::HalfLetter));
    openPage();
    document.OpenImportFile(halfLetter, 0, QString());
    document.ImportPageEx(1, 1.0, 1.0);
    const PdfReadBack pdf = closeAndRead();

    EXPECT_EQ(pdf.pageSize(0), QSizeF(612, 792));
    // PDF coordinates start at the bottom of the page. A template 396 points high placed there on
    // a 792 point page would put the word's top near 72 + 396 = 468 instead of 72.
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Media")).top(), PdfTestFiles::WordAt.y(), 3);
}

TEST_F(PageTemplateTest, EachPageTakesTheTemplatePageItAsksFor)
{
    openPage();
    document.OpenImportFile(templateFile(), 0, QString());
    // Template pages count from 1, so 2 is \"Segunda\", while PdfReadBack counts the finished
    // pages from 0.
    document.ImportPageEx(2, 1.0, 1.0);
    document.EndPage();
    document.Append();
    document.ImportPageEx(1, 1.0, 1.0);
    document.EndPage();
    document.Append();
    EXPECT_LT(document.ImportPageEx(3, 1.0, 1.0), 0);
    ASSERT_TRUE(document.CloseFile());

    const PdfReadBack pdf(outputFile());
    ASSERT_EQ(pdf.pageCount(), 3);
    // Fatal on a mismatch, since the next line reads the first entry of the list.
    ASSERT_EQ(raisedCodes(), QList<ErrorCode>{ErrorCode::ImportFile});
    EXPECT_TRUE(document.raised[0].message.endsWith(QStringLiteral("has no page 3.")));
    EXPECT_EQ(pdf.text(0), QStringLiteral("Segunda"));
    EXPECT_EQ(pdf.text(1), QStringLiteral("Membrete"));
    EXPECT_EQ(pdf.text(2), QString());
}

TEST_F(PageTemplateTest, ATemplateThatCannotBeReadIsReportedAndThePageStaysBlank)
{
    const QString notAPdf = path(QStringLiteral("nota.pdf"));
    QFile text(notAPdf);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some text, no PDF\n");
    text.close();

    for (const QString& unreadable : {path(QStringLiteral("missing.pdf")), notAPdf}) {
        SCOPED_TRACE(unreadable.toStdString());
        // The document is used again for the second file; clearing the list makes its two errors
        // the entries 0 and 1 once more.
        document.raised.clear();
        openPage();
        EXPECT_LT(document.OpenImportFile(unreadable, 0, QString()), 0);
        EXPECT_LT(document.ImportPageEx(1, 1.0, 1.0), 0);
        document.WriteFTextEx(100, 100, 300, 50, 0, QStringLiteral("Paciente"));
        EXPECT_EQ(closeAndRead().text(0), QStringLiteral("Paciente"));

        EXPECT_EQ(raisedCodes(), (QList<ErrorCode>{ErrorCode::ImportFile, ErrorCode::ImportFile}));
        EXPECT_TRUE(document.raised[0].message.contains(unreadable)) << document.raised[0].message.toStdString();
        EXPECT_EQ(document.raised[1].message, QStringLiteral("ImportPageEx: no import file is open."));
    }
}

TEST_F(PageTemplateTest, AnImportFailureLeavesNoEarlierFileToImportFrom)
{
    openPage();
    document.OpenImportFile(templateFile(), 0, QString());
    document.OpenImportFile(path(QStringLiteral("missing.pdf")), 0, QString());
    // Were the first template still open after the failed second call, this would succeed and
    // print \"Membrete\".
    EXPECT_LT(document.ImportPageEx(1, 1.0, 1.0), 0);
    EXPECT_EQ(closeAndRead().text(0), QString());
    EXPECT_EQ(raisedCodes(), (QList<ErrorCode>{ErrorCode::ImportFile, ErrorCode::ImportFile}));
}

TEST_F(PageTemplateTest, ARepairedTemplateIsAWarningThatCanBeAcceptedOrRefused)
{
    const QString damaged = path(QStringLiteral("dañado.pdf"));
    ASSERT_TRUE(PdfTestFiles::writeDamagedCopy(templateFile(), damaged));
    // The answer is what Event_Error returns for the warning: 0 accepts the repaired file and its
    // word prints, -1 refuses it and the page stays without text.
    const struct {
        int answer;
        QString shown;
    } cases[] = {{0, QStringLiteral("Membrete")}, {-1, QString()}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.answer);
        document.raised.clear();
        document.answers = {item.answer};
        openPage();
        EXPECT_EQ(document.OpenImportFile(damaged, 0, QString()) >= 0, item.answer == 0);
        document.ImportPageEx(1, 1.0, 1.0);
        EXPECT_EQ(closeAndRead().text(0), item.shown);

        // Only the first entry is examined: the import that follows a refused file may add entries
        // of its own.
        ASSERT_FALSE(document.raised.isEmpty());
        EXPECT_TRUE(document.raised[0].warning);
        EXPECT_TRUE(document.raised[0].message.contains(QStringLiteral("is damaged and was repaired")));
    }
}

} // namespace
