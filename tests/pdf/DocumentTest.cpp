/*
 * Carries a test's document from creation through one page to the closed file read back, leaving
 * raised errors in the order recorded.
 */
#include "DocumentTest.h"

void DocumentTest::openPage()
{
    ASSERT_TRUE(document.CreateNewPDF(outputFile()));
    ASSERT_TRUE(document.Append());
    ASSERT_TRUE(document.SetFont(QStringLiteral("Times"), Regular, 12, true, 2));
}

PdfReadBack DocumentTest::closeAndRead()
{
    // EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_TRUE(document.EndPage());
    EXPECT_TRUE(document.CloseFile());
    return PdfReadBack(outputFile());
}

QList<pdf::ErrorCode> DocumentTest::raisedCodes() const
{
    QList<pdf::ErrorCode> codes;
    for (const RecordingDocument::Raised& raised : document.raised)
        codes << raised.code;
    return codes;
}
