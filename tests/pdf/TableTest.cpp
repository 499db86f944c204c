/*
 * Checks the layout of tables drawn into a document: column widths, wrapping, row heights, and the
 * way rows go on over pages. The fixture fills a table with cells named after their row and
 * column, and drawAll repeats DrawTable on new pages until HaveMore is false. The closed file is
 * then read back, and the positions and order of the words are compared with sums worked out from
 * the table's origin and widths. Texts, fonts and widths are set before drawing, since drawing
 * uses them.
 */
#include "DocumentTest.h"

#include "platform/pdf/DynaPDFTableMBS.h"

#include "QtTestPrinters.h"

namespace {

using pdf::DynaPDFTableMBS;

// The difference in points allowed between a word's measured edge and the computed one.
constexpr double Near = 0.6;

class TableTest : public DocumentTest {
protected:
    // A table of `rows` rows of `columns` cells reading "r<row>c<column>", 10 pt.
    std::unique_ptr<DynaPDFTableMBS> table(int rows, int columns, double width = 528)
    {
        auto table = document.CreateTable(rows, columns, width, 8);
        // Not ASSERT_TRUE, which cannot be used in a function that returns a value.
        EXPECT_TRUE(table);
        for (int row = 0; row < rows; ++row) {
            table->AddRow(0);
            for (int column = 0; column < columns; ++column)
                table->SetCellText(row, column, 0, 0, QStringLiteral("r%1c%2").arg(row).arg(column));
        }
        return table;
    }

    // Draws the whole table the way the drug-table drawer does: page after page while rows remain.
    void drawAll(DynaPDFTableMBS& table, double x, double y, double maxHeight)
    {
        // The first call draws on the page already open, and a page is added only while rows
        // remain. The last page is left open for CloseFile. The loop ends only if the calls make
        // progress, however small the height.
        for (table.DrawTable(x, y, maxHeight); table.HaveMore(); table.DrawTable(x, y, maxHeight)) {
            document.EndPage();
            document.Append();
        }
    }
};

TEST_F(TableTest, RowsFollowOneAnotherInColumnsOfTheirWidths)
{
    openPage();
    auto drugs = table(2, 4);
    drugs->SetColWidth(0, 40, false);
    drugs->SetColWidth(1, 50, false);
    drugs->SetColWidth(2, 200, false);
    // A row and column of -1 address every cell. The 2 is the padding on the left, which is why
    // the words below are expected 2 points right of their column's edge.
    drugs->SetCellPadding(-1, -1, 2, 0, 3, 3);
    drawAll(*drugs, 42, 150, 648);
    const PdfReadBack pdf = closeAndRead();

    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.wordsInRows(0).join(QLatin1Char(' ')), QStringLiteral("r0c0 r0c1 r0c2 r0c3 r1c0 r1c1 r1c2 r1c3"));
    // The fourth column, never set, takes what the others leave: 528 − 290 = 238.
    const double lefts[] = {42, 82, 132, 332};
    for (int column = 0; column < 4; ++column)
        EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("r0c%1").arg(column)).left(), lefts[column] + 2, Near) << column;
    const QRectF first = pdf.boxOf(0, QStringLiteral("r0c0"));
    EXPECT_NEAR(first.top(), 150, Near);
    // The second row may not start before the text of the first has ended.
    EXPECT_GT(pdf.boxOf(0, QStringLiteral("r1c0")).top(), first.bottom());
}

TEST_F(TableTest, CellTextsWrapInsideTheirColumnAndTheRowGrowsWithThem)
{
    openPage();
    auto drugs = table(2, 2);
    drugs->SetColWidth(0, 100, false);
    // The carriage return starts a new line in the cell, in addition to the breaks that the width
    // of 100 points forces.
    drugs->SetCellText(0, 0, 0, 0, QStringLiteral("Paracetamol tabletas de quinientos miligramos\rcada ocho horas"));
    drawAll(*drugs, 42, 100, 648);
    const PdfReadBack pdf = closeAndRead();

    for (const PdfReadBack::Word& word : pdf.words(0)) {
        // Leaves out the neighbouring cell and the second row, so that only words of the long text
        // are held to its column's right edge at 42 + 100 = 142.
        if (word.text != QStringLiteral("r0c1") && !word.text.startsWith(QLatin1String("r1"))) {
            EXPECT_LE(word.box.right(), 142 + Near) << word.text.toStdString();
        }
    }
    // \"horas\" is the last word of the wrapped text, so the next row has to begin below it.
    EXPECT_GT(pdf.boxOf(0, QStringLiteral("r1c0")).top(), pdf.boxOf(0, QStringLiteral("horas")).bottom());
}

// The drug table's number column is 15 points wide: a fitted column takes the width of its widest
// "N.-", so that a line number never breaks, and the columns that share the rest give it up.
TEST_F(TableTest, AFittedColumnKeepsEachTextOnOneLine)
{
    openPage();
    // With 103 rows the numbers reach three digits, and \"103.-\" needs more room than \"1.-\".
    auto drugs = table(103, 3);
    drugs->SetFont(-1, -1, QStringLiteral("Times"), Regular, true, 2);
    drugs->SetFontSize(-1, -1, 9);
    drugs->SetColWidth(0, 15, false);
    drugs->SetColWidth(1, 200, false);
    drugs->SetCellPadding(-1, -1, 0, 0, 3, 3);
    for (int row = 0; row < 103; ++row)
        drugs->SetCellText(row, 0, 0, 0, QStringLiteral("%1.-").arg(row + 1));
    // Called after the font, padding and texts are set, since the width has to suit the widest
    // text as it will print.
    EXPECT_TRUE(drugs->FitColWidth(0));
    drawAll(*drugs, 42, 100, 600);
    const PdfReadBack pdf = closeAndRead();

    QStringList numbers;
    double numbersRight = 0;
    double secondColumnLeft = 612;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            // A number broken over two lines would come back in pieces such as \"103.\" and \"-\".
            // Both endings are collected, so the pieces make the list differ from the expected
            // one. The other cells end in a digit and stay out.
            if (word.text.endsWith(QLatin1Char('-')) || word.text.endsWith(QLatin1Char('.')))
                numbers << word.text;
            if (word.text.endsWith(QLatin1String(".-")))
                numbersRight = std::max(numbersRight, word.box.right());
            if (word.text.endsWith(QLatin1String("c1")))
                secondColumnLeft = std::min(secondColumnLeft, word.box.left());
        }
    }
    QStringList expected;
    for (int row = 0; row < 103; ++row)
        expected << QStringLiteral("%1.-").arg(row + 1);
    EXPECT_EQ(numbers, expected);
    // The column starts at 42 and was set to 15, so text past 57 proves that fitting widened it.
    // The next check shows that the second column moved along.
    EXPECT_GT(numbersRight, 42 + 15);
    EXPECT_LT(numbersRight, secondColumnLeft);
    // The third column shares what the first two leave: it ends at the table's edge, not past it.
    for (int page = 0; page < pdf.pageCount(); ++page) {
        for (const PdfReadBack::Word& word : pdf.words(page))
            EXPECT_LE(word.box.right(), 42 + 528 + Near) << word.text.toStdString();
    }
}

// A word wider than its cell (a drug name without blanks) breaks inside the cell and goes on on
// the cell's next lines: every character prints, none past the column.
TEST_F(TableTest, AWordWiderThanItsCellBreaksAndContinuesInTheCell)
{
    openPage();
    auto drugs = table(2, 3);
    drugs->SetColWidth(0, 15, false);
    drugs->SetColWidth(1, 210, false);
    drugs->SetCellPadding(-1, -1, 0, 0, 3, 3);
    QString word;
    // Repeats the alphabet up to 400 characters, so that a lost, doubled or misplaced piece shows
    // when the parts are joined again.
    for (int i = 0; word.size() < 400; ++i)
        word += QChar(u'a' + i % 26);
    drugs->SetCellText(0, 1, 0, 0, word);
    // The first column is emptied because \"r0c0\" would itself break in 15 points, and its pieces
    // would mix with those of the long word.
    for (int row = 0; row < 2; ++row)
        drugs->SetCellText(row, 0, 0, 0, QString());
    drawAll(*drugs, 42, 100, 600);
    const PdfReadBack pdf = closeAndRead();

    ASSERT_EQ(pdf.pageCount(), 1);
    QString printed;
    for (const PdfReadBack::Word& found : pdf.words(0)) {
        // Skips the ordinary cells, such as \"r0c2\". A piece of the long word cannot be taken for
        // one: from an r to the next c the alphabet runs through twelve letters, more than the
        // four allowed.
        if (found.text.startsWith(QLatin1Char('r')) && found.text.contains(QLatin1Char('c')) && found.text.size() <= 4)
            continue;
        printed += found.text;
        // The second column begins at 42 + 15 = 57 and ends 210 points further, at 267.
        EXPECT_GE(found.box.left(), 57 - Near);
        EXPECT_LE(found.box.right(), 57 + 210 + Near);
    }
    EXPECT_EQ(printed, word);
    // The second row must stand below 150, which leaves room for at least five lines of 10 points
    // in the first.
    EXPECT_GT(pdf.boxOf(0, QStringLiteral("r1c1")).top(), 100 + 5 * 10);
}

TEST_F(TableTest, RowsThatDoNotFitGoOnTheNextPageWhole)
{
    // The first case ends at 100 + 120 = 220, well inside the page. The second would end at 700 +
    // 648 = 1348, so there the page's bottom at 792 is the limit.
    const struct {
        const char* name;
        double y;
        double maxHeight;
    } cases[] = {{"within the height limit", 100, 120}, {"a limit past the page's bottom", 700, 648}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        openPage();
        auto drugs = table(30, 2);
        drawAll(*drugs, 42, item.y, item.maxHeight);
        EXPECT_FALSE(drugs->HaveMore());
        ASSERT_TRUE(document.CloseFile());

        const PdfReadBack pdf(outputFile());
        ASSERT_GT(pdf.pageCount(), 1);
        QStringList cells;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            // Joined page after page, the cells must give the rows 0 to 29 in order, which shows
            // that none is lost, repeated or moved at a page break.
            cells << pdf.wordsInRows(page);
            for (const PdfReadBack::Word& word : pdf.words(page)) {
                EXPECT_GE(word.box.top(), item.y - Near);
                EXPECT_LE(word.box.bottom(), std::min(item.y + item.maxHeight, 792.0) + Near) << word.text.toStdString();
            }
        }
        QStringList expected;
        for (int row = 0; row < 30; ++row)
            expected << QStringLiteral("r%1c0").arg(row) << QStringLiteral("r%1c1").arg(row);
        EXPECT_EQ(cells, expected);
    }
}

// A row that does not fit below another waits for the next page whole; a row taller than the
// room is split line by line, each cell going on where it stopped, so no line is lost or drawn
// past the limit. When not one line fits, one line a page still ends the table.
TEST_F(TableTest, ARowTallerThanTheRoomIsSplitOverPagesWithoutLosingALine)
{
    // Each inner list is one page, read row by row, so lines of the two cells alternate. With room
    // for two lines the five lines on the left take three pages, and the right cell runs out after
    // \"ocho\". With one line a page they take five. The first row has a page to itself in both
    // cases.
    const struct {
        const char* name;
        double maxHeight;
        QList<QStringList> pages;
    } cases[] = {
        {"two lines a page",
         30,
         {{"r0c0", "r0c1"}, {"uno", "seis", "dos", "siete"}, {"tres", "ocho", "cuatro"}, {"cinco"}}},
        {"no line fits",
         5,
         {{"r0c0", "r0c1"}, {"uno", "seis"}, {"dos", "siete"}, {"tres", "ocho"}, {"cuatro"}, {"cinco"}}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        openPage();
        auto drugs = table(2, 2);
        drugs->SetCellText(1, 0, 0, 2, QStringLiteral("uno\rdos\rtres\rcuatro\rcinco"));
        drugs->SetCellText(1, 1, 0, 2, QStringLiteral("seis\rsiete\rocho"));
        drawAll(*drugs, 42, 100, item.maxHeight);
        EXPECT_FALSE(drugs->HaveMore());
        ASSERT_TRUE(document.CloseFile());

        const PdfReadBack pdf(outputFile());
        // Fatal on a mismatch, because the loop uses the page number as an index into the expected
        // pages.
        ASSERT_EQ(pdf.pageCount(), item.pages.size());
        for (int page = 0; page < pdf.pageCount(); ++page) {
            EXPECT_EQ(pdf.wordsInRows(page), item.pages[page]) << page;
            // A limit of 5 points is lower than a line of text, so the line that is drawn anyway
            // has to pass it.
            if (item.maxHeight < 10)
                continue;
            for (const PdfReadBack::Word& word : pdf.words(page))
                EXPECT_LE(word.box.bottom(), 100 + item.maxHeight + Near) << word.text.toStdString();
        }
        EXPECT_TRUE(document.raised.isEmpty());
    }
}

TEST_F(TableTest, ATableWithoutRowsDrawsNothing)
{
    openPage();
    auto empty = document.CreateTable(0, 2, 528, 8);
    // An empty table counts as drawn and leaves nothing over, so a loop like drawAll stops after
    // one call and adds no page.
    ASSERT_TRUE(empty->DrawTable(42, 150, 648));
    EXPECT_FALSE(empty->HaveMore());
    const PdfReadBack pdf = closeAndRead();
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.text(0), QString());
}

TEST_F(TableTest, SettingsForEveryCellReachRowsAddedLater)
{
    openPage();
    auto drugs = document.CreateTable(1, 1, 300, 40);
    // Size and font are set while the table has no row yet; the row added afterwards must still
    // print with them.
    drugs->SetFontSize(-1, -1, 20);
    drugs->SetFont(-1, -1, QStringLiteral("Times"), Bold, true, 2);
    drugs->AddRow(0);
    drugs->SetCellText(0, 0, 2, 2, QStringLiteral("centrado"));
    drugs->DrawTable(100, 100, 600);
    const PdfReadBack pdf = closeAndRead();

    const QRectF word = pdf.boxOf(0, QStringLiteral("centrado"));
    // A height above 18 points shows that the size of 20 was used.
    EXPECT_GT(word.height(), 18);
    // The single column runs from 100 to 400, so its middle is at 250.
    EXPECT_NEAR(word.center().x(), 250, 1);
    EXPECT_NEAR(word.center().y(), 120, 2); // centred in the row's 40 points
    // An embedded subset carries a prefix that ends in a plus sign. Taking the part after the last
    // plus gives the bare name, with or without such a prefix.
    EXPECT_EQ(pdf.fontNames().first().section(QLatin1Char('+'), -1), QStringLiteral("LiberationSerif-Bold"));
}

TEST_F(TableTest, CellsOutsideTheTableAreReported)
{
    openPage();
    // The only valid row is 0 and the only valid columns are 0 and 1.
    auto drugs = table(1, 2);
    EXPECT_FALSE(drugs->SetCellText(1, 0, 0, 0, QStringLiteral("x")));
    // Unlike the font and padding settings, a cell's text takes no -1 for every row.
    EXPECT_FALSE(drugs->SetCellText(-1, 0, 0, 0, QStringLiteral("x")));
    EXPECT_FALSE(drugs->SetColWidth(2, 10, false));
    EXPECT_FALSE(drugs->SetCellPadding(3, -1, 0, 0, 0, 0));
    // The list holds four copies of the code, one for each refused call above.
    EXPECT_EQ(raisedCodes(), QList<pdf::ErrorCode>(4, pdf::ErrorCode::InvalidArgument));
}

} // namespace
