/*
 * Checks how a document's output reaches the disk: over an earlier file or a link, at a path that
 * cannot be opened, and for a document begun in memory. The tests drive the fixture's document
 * from CreateNewPDF through Append to CloseFile, then examine the path with PdfReadBack or plain
 * file calls. The path is claimed as soon as the document is created, while the finished pages are
 * read back after CloseFile.
 */
#include "DocumentTest.h"

#include "QtTestPrinters.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

using pdf::ErrorCode;

using OutputFileTest = DocumentTest;

// ASSERT_TRUE needs a function returning void, and its failure leaves only this helper: the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(OutputFileTest, AnEarlierFileIsReplacedWholeAndOnlyItsOwnerReadsTheNewOne)
{
    writeFile(outputFile(), "earlier printout");
    // The old file starts as 0604, so the 0600 checked at the end cannot be a mode carried over
    // from it.
    QFile::setPermissions(outputFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    ASSERT_TRUE(document.CreateNewPDF(outputFile()));
    // Claimed at once: a document that fails later leaves no earlier printout to print.
    EXPECT_FALSE(QFileInfo::exists(outputFile()));
    document.Append();
    document.SetFont(QStringLiteral("Times"), Regular, 12, true, 2);
    document.WriteFTextEx(100, 100, 300, 50, 0, QStringLiteral("nueva"));
    ASSERT_TRUE(document.CloseFile());

    EXPECT_EQ(PdfReadBack(outputFile()).text(0), QStringLiteral("nueva"));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(outputFile()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(document.raised.isEmpty());
}

TEST_F(OutputFileTest, ALinkAtThePathIsReplacedNotFollowed)
{
    const QString elsewhere = path(QStringLiteral("elsewhere.txt"));
    writeFile(elsewhere, "not to be touched");
    ASSERT_TRUE(QFile::link(elsewhere, outputFile()));

    openPage();
    ASSERT_TRUE(document.CloseFile());

    EXPECT_FALSE(QFileInfo(outputFile()).isSymLink());
    EXPECT_TRUE(PdfReadBack(outputFile()).isValid());
    // The unchanged text shows that nothing was written through the link.
    EXPECT_EQ(contents(elsewhere), "not to be touched");
}

TEST_F(OutputFileTest, AFileThatCannotBeWrittenIsReportedAndTheDocumentStillRuns)
{
    const QString unwritable = path(QStringLiteral("missing folder/document.pdf"));
    EXPECT_FALSE(document.CreateNewPDF(unwritable));
    EXPECT_TRUE(document.HaveOpenDoc());
    EXPECT_TRUE(document.Append());
    EXPECT_FALSE(document.CloseFile());

    // Creation and closing both fail, yet one error is expected: CloseFile does not report the
    // same file again.
    EXPECT_EQ(raisedCodes(), QList<ErrorCode>{ErrorCode::OutputFile});
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST_F(OutputFileTest, ADocumentBuiltInMemoryIsWrittenToTheFileNamedLater)
{
    ASSERT_TRUE(document.CreateNewPDF());
    document.Append();
    ASSERT_TRUE(document.OpenOutputFile(outputFile()));
    ASSERT_TRUE(document.CloseFile());
    EXPECT_EQ(PdfReadBack(outputFile()).pageCount(), 1);

    // Without a file there is nothing to write; no new failure to report either.
    ASSERT_TRUE(document.CreateNewPDF());
    document.Append();
    EXPECT_FALSE(document.CloseFile());
    EXPECT_FALSE(document.HaveOpenDoc());
    EXPECT_TRUE(document.raised.isEmpty());
}

} // namespace
