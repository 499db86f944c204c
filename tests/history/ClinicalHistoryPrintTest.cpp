#include "HistoryPrintTest.h"

#include "app/Variables.h"

namespace {

class ClinicalHistoryPrintTest : public HistoryPrintTest {};

TEST_F(ClinicalHistoryPrintTest, Smoke)
{
    openPatient(1);
    type(QStringLiteral("hc_pa"), QStringLiteral("Dolor abdominal de tres días."));
    type(QStringLiteral("hc_dx3"), QStringLiteral("Colitis"));
    pressPrint();
    const PdfReadBack pdf(printedFile(QStringLiteral("HC0001.pdf")));
    ASSERT_TRUE(pdf.isValid());
    for (int page = 0; page < pdf.pageCount(); ++page) {
        for (const auto& word : pdf.words(page))
            printf("%d %6.1f %6.1f %s\n", page, word.box.left(), word.box.top(), qPrintable(word.text));
    }
}

} // namespace
