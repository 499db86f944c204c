/*
 * Exercises a list of tagged rows through its public calls and through the table view inside it,
 * which receives the simulated mouse and key events. The fixture builds a two-column list before
 * each test, and a test needing another column count replaces it. Layout tests fix the width of
 * the view's viewport first, since the expected column widths are shares of that width and not of
 * the whole list. Selection tests record signals and callbacks in order, so that they check what
 * happens first as well as what happens. Painting is checked on pixels grabbed from the viewport.
 */
#include "widgets/RecordList.h"

#include "QtTestPrinters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// The expected fills of a striped and of a selected row. The red part of the selection colour is
// 0, which the check for white text relies on.
const QColor Stripe(0xF3, 0xF6, 0xFA);
const QColor Selected(0x00, 0x95, 0xFB);

// A shown list and the user's ways into it.
class RecordListTest : public ::testing::Test {
protected:
    void SetUp() override { show(2); }

    // Destroys the current list and builds a new one with the given number of columns. Headings,
    // widths, rows and any reference taken from view() go with the old list, so call this before
    // setting anything up.
    void show(int columns)
    {
        list.emplace(QStringLiteral("ListboxNotas"), columns);
        list->resize(400, 300);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*list));
    }

    // Looks the table up on each call, because show() may have replaced the list since the last
    // one.
    QTableView& view() const { return *list->findChild<QTableView*>(); }

    // Resizes the list so that the rows have exactly `width` pixels.
    void setVisibleWidth(int width)
    {
        // What the list needs beside its rows, such as a frame. If the list is 400 wide and its
        // viewport 398, this is 2, and asking for 400 visible pixels resizes the list to 402.
        const int outside = list->width() - view().viewport()->width();
        list->resize(width + outside, list->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return view().viewport()->width() == width; }));
    }

    QList<int> columnWidths() const
    {
        QList<int> widths;
        for (int column = 0; column < view().model()->columnCount(); ++column)
            widths.append(view().columnWidth(column));
        return widths;
    }

    bool scrollsSideways() const
    {
        // Lays the rows out now rather than on the view's timer; the scroll bars then show or
        // hide through a queued call.
        view().doItemsLayout();
        QCoreApplication::processEvents();
        return view().horizontalScrollBar()->isVisible();
    }

    // The row from its first to its last cell, in viewport coordinates; those are what a click on
    // the viewport and a grabbed image of it use.
    QRect rowRect(int row) const
    {
        const QAbstractItemModel& model = *view().model();
        return view().visualRect(model.index(row, 0))
            .united(view().visualRect(model.index(row, model.columnCount() - 1)));
    }

    void clickRow(int row)
    {
        // Sent to the viewport, because an item view takes its mouse events there and not on its
        // own frame.
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, rowRect(row).center());
    }

    // Replaces the rows with one for each tag: tag 20 gives the cells "20" and "Nota 20". Removing
    // the old rows reports a cleared selection if there was one, so start recording signals after
    // the call.
    void fill(const QList<int>& tags)
    {
        list->removeAllRows();
        for (int tag : tags)
            list->addRow({QString::number(tag), QStringLiteral("Nota %1").arg(tag)}, tag);
    }

    // Held as an optional so that show() can rebuild it in place with a different column count.
    std::optional<RecordList> list;
};

} // namespace

TEST_F(RecordListTest, ColumnWidthsArePercentagesOfTheVisibleWidth)
{
    struct Case {
        int columns;
        const char* percentages;
        QList<int> widths; // of a 400-pixel viewport
        bool scrollsSideways;
    };
    // Percentages above 100 in all are kept and make the list scroll: 60% and 60% of 400 give 240
    // + 240 = 480. Columns without a percentage share what is left: after 50% the other two get
    // 100 each. With none given, 400 splits into 133, 133 and 134, the odd pixel going to the last
    // column. The 2% case shows that 8 pixels are not raised to some minimum width.
    const Case cases[] = {
        {2, "50%, 50%", {200, 200}, false},
        {2, "60%, 60%", {240, 240}, true},
        {6, "5%, 5%, 28%, 25%, 30%, 30%", {20, 20, 112, 100, 120, 120}, true},
        {3, "33.3%,33.3%,33.4%", {133, 133, 134}, false},
        {2, "2%, 98%", {8, 392}, false},
        {3, "50%", {200, 100, 100}, false},
        {3, "", {133, 133, 134}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentages);
        show(c.columns);
        setVisibleWidth(400);

        list->setColumnWidths(QString::fromUtf8(c.percentages));

        EXPECT_EQ(columnWidths(), c.widths);
        EXPECT_EQ(scrollsSideways(), c.scrollsSideways);
    }
}

TEST_F(RecordListTest, ColumnWidthsFollowTheVisibleWidth)
{
    list->setColumnWidths(QStringLiteral("25%, 75%"));

    // The percentages were given at another width, so the columns must be laid out again from
    // them.
    setVisibleWidth(800);
    EXPECT_EQ(columnWidths(), (QList<int>{200, 600}));

    // Enough rows for a vertical scroll bar, which narrows the rows without resizing the list.
    for (int row = 0; row < 100; ++row)
        list->addRow({QStringLiteral("a"), QStringLiteral("b")}, row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().verticalScrollBar()->isVisible(); }));
    const int visibleWidth = view().viewport()->width();
    ASSERT_LT(visibleWidth, 800);
    // The second column takes the remainder, so rounding leaves no gap: a visible width of 785
    // gives 196 and 589.
    EXPECT_EQ(columnWidths(), (QList<int>{visibleWidth / 4, visibleWidth - visibleWidth / 4}));
    EXPECT_FALSE(scrollsSideways());
}

TEST_F(RecordListTest, NoHeadingIsCutAndTheRowsReachTheRightEdge)
{
    show(4);
    setVisibleWidth(400);
    list->setHeadings({QStringLiteral(" "), QStringLiteral("F. Nacimiento"), QStringLiteral("Sexo"),
                       QStringLiteral("1er Diagnóstico")});
    // On their own these shares give 8, 28, 28 and 240 pixels, 304 in all. The 96 left over have
    // to be handed out for the rows to reach the edge.
    list->setColumnWidths(QStringLiteral("2%, 7%, 7%, 60%")); // 76% in all

    const QList<int> widths = columnWidths();
    const QHeaderView& header = *view().horizontalHeader();
    // Starts at 1 because the first heading is blank and is checked separately below.
    for (int column = 1; column < 4; ++column)
        EXPECT_GE(widths.at(column), header.sectionSizeHint(column)) << column;
    EXPECT_EQ(widths.at(0), 8) << "a blank heading keeps its share";
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 400);
    EXPECT_FALSE(scrollsSideways());
}

TEST_F(RecordListTest, RunningNumbersOfSixDigitsAreNeverCut)
{
    struct Case {
        const char* percentages;
        QStringList headings;
        int visibleWidth;
    };
    // The percentages add up to 97, 123 and 90, so the numbers must fit both where the columns
    // fill the view and where they run past it. In each case the running number is in the second
    // column.
    const Case cases[] = {
        {"2%, 2%, 14%, 18%, 7%, 7%, 23%, 24%",
         {" ", " ", "Apellidos", "Nombre(s)", "F. Nacimiento", "Sexo", "1er Diagnóstico", "2do Diagnóstico"}, 1180},
        {"5%, 5%, 28%, 25%, 30%, 30%",
         {" ", " ", "Fecha consulta", "Motivo consulta", "1er Diagnóstico", "2do Diagnóstico"}, 560},
        {"7%, 7%, 36%, 20%, 20%", {" ", " ", "Fecha", "TA", "Peso"}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentages);
        const int columns = int(c.headings.size());
        show(columns);
        setVisibleWidth(c.visibleWidth);
        list->setHeadings(c.headings);
        list->setColumnWidths(QString::fromUtf8(c.percentages));
        // Taken before any row is added, as the total to compare with once the numbers have
        // widened their column.
        const QList<int> laidOut = columnWidths();
        // The short number goes in first and the long one second, so the column has to grow for a
        // row added later. The long number ends up in row 1, the one measured below.
        for (const QString& number : {QStringLiteral("1"), QStringLiteral("123456")}) {
            QStringList cells(columns, QStringLiteral("texto"));
            cells[0].clear();
            cells[1] = number;
            list->addRow(cells, number.toInt());
        }

        const QModelIndex widest = view().model()->index(1, 1);
        QStyleOptionViewItem option;
        // Gives the option the view's own font, without which the size hint could be measured for
        // different text.
        option.initFrom(&view());
        EXPECT_LE(view().itemDelegate()->sizeHint(option, widest).width(), view().columnWidth(1));
        const QList<int> widths = columnWidths();
        for (int column = 2; column < columns; ++column)
            EXPECT_GE(widths.at(column), view().horizontalHeader()->sectionSizeHint(column)) << column;
        // Compared with the earlier total and not with the visible width, because the 123% case is
        // wider than the view from the start.
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), std::accumulate(laidOut.begin(), laidOut.end(), 0))
            << "the numbers take their width from the other columns";
    }
}

TEST_F(RecordListTest, HeadingRowShowsOnlyWhenThereAreHeadings)
{
    EXPECT_FALSE(view().horizontalHeader()->isVisible());

    list->setHeadings({QStringLiteral("Fecha"), QStringLiteral("Nota")});
    EXPECT_TRUE(view().horizontalHeader()->isVisible());
    EXPECT_EQ(view().model()->headerData(1, Qt::Horizontal), QStringLiteral("Nota"));

    list->setHeadings({});
    EXPECT_FALSE(view().horizontalHeader()->isVisible());
}

TEST_F(RecordListTest, StripesEvenRowsAndPaintsTheSelectedRowBlueWithWhiteText)
{
    list->setColumnWidths(QStringLiteral("20%, 80%"));
    for (int row = 0; row < 4; ++row)
        list->addRow({QStringLiteral("%1").arg(row), QStringLiteral("MMMMMMMM")}, row);
    // Row 2 is one that would be striped, so its fill shows which of the two colours wins.
    list->selectRow(2);

    const QImage shown = view().viewport()->grab().toImage();
    // Samples close to the right edge of the last, wide column, past the end of the left-aligned
    // text, so that the colour read is the row's fill.
    const auto fillOf = [&](int row) {
        const QRect rect = rowRect(row);
        return shown.pixelColor(rect.right() - 2, rect.center().y());
    };
    EXPECT_EQ(fillOf(0), Stripe);
    EXPECT_EQ(fillOf(1), QColor(Qt::white));
    EXPECT_EQ(fillOf(2), Selected) << "the selection covers the stripe";
    EXPECT_EQ(fillOf(3), QColor(Qt::white));

    // The text is anti-aliased: its brightest pixels against the blue fill are white.
    const auto brightestRed = [&](int row) {
        const QRect rect = rowRect(row);
        int brightest = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x < rect.center().x(); ++x)
                brightest = std::max(brightest, shown.pixelColor(x, y).red());
        }
        return brightest;
    };
    EXPECT_GT(brightestRed(2), 240) << "white text on the selected row";
}

TEST_F(RecordListTest, ReportsEverySelectionChangeIncludingNone)
{
    fill({10, 20, 30});
    QSignalSpy changed(&*list, &RecordList::selectionChanged);
    // Returns the rows reported since the last call and empties the spy, so each expectation
    // covers only the step just before it.
    const auto reported = [&] {
        QList<int> rows;
        for (const QList<QVariant>& arguments : std::as_const(changed))
            rows.append(arguments.at(0).toInt());
        changed.clear();
        return rows;
    };

    clickRow(1);
    EXPECT_EQ(reported(), QList<int>{1});
    EXPECT_EQ(list->selectedRow(), 1);
    clickRow(1);
    EXPECT_EQ(reported(), QList<int>{}) << "clicking the selected row changes nothing";

    list->selectRow(2);
    EXPECT_EQ(reported(), QList<int>{2});
    // With three rows the valid ones are 0 to 2, so 3 is the first out of range.
    list->selectRow(3);
    EXPECT_EQ(reported(), QList<int>{-1}) << "a row out of range clears the selection";
    EXPECT_EQ(list->selectedRow(), -1);

    list->selectRow(0);
    // Discards the report of row 0, leaving only what the removal sends.
    reported();
    list->removeAllRows();
    EXPECT_EQ(reported(), QList<int>{-1});
    list->removeAllRows();
    EXPECT_EQ(reported(), QList<int>{}) << "nothing was selected";
}

TEST_F(RecordListTest, RowsKeepTheirTagsAndTheRecordIsFoundAgainAfterARefill)
{
    fill({10, 20, 30});
    clickRow(1);
    const QVariant selectedTag = list->rowTag(list->selectedRow());
    EXPECT_EQ(selectedTag, QVariant(20));

    fill({40, 30, 20, 10});
    // The record moved from row 1 to row 2 in the refill, so going back to the old row number
    // would select tag 30 instead.
    list->selectRow(list->findRowByTag(selectedTag));

    EXPECT_EQ(list->selectedRow(), 2);
    EXPECT_EQ(list->cellText(2, 1), QStringLiteral("Nota 20"));
    EXPECT_EQ(list->findRowByTag(QVariant(99)), -1);
    EXPECT_EQ(list->rowCount(), 4);
    // Rows outside the list can be asked for: one past the end gives an empty text, and -1, which
    // stands for no selection, gives an invalid tag.
    EXPECT_EQ(list->cellText(4, 0), QString());
    EXPECT_FALSE(list->rowTag(-1).isValid());
}

TEST_F(RecordListTest, RowPictureIsShownInTheFirstCellAtTwentyTwoPixels)
{
    QPixmap large(44, 44);
    large.fill(Qt::red);
    list->addRow({QStringLiteral("a"), QStringLiteral("b")}, 1, large);
    list->addRow({QStringLiteral("c"), QStringLiteral("d")}, 2);

    const QAbstractItemModel& model = *view().model();
    // The 44 × 44 picture comes back at half its size from the model itself, so the view has no
    // scaling left to do.
    EXPECT_EQ(model.index(0, 0).data(Qt::DecorationRole).value<QPixmap>().size(), QSize(22, 22));
    EXPECT_FALSE(model.index(0, 1).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.index(1, 0).data(Qt::DecorationRole).isValid());
    // The tag is kept in the first cell's user role, also for a row that has no picture.
    EXPECT_EQ(model.index(1, 0).data(Qt::UserRole), QVariant(2));
}

TEST_F(RecordListTest, ReportsThePointerComingOverAndDoubleClicks)
{
    fill({10, 20});
    QSignalSpy entered(&*list, &RecordList::pointerEntered);
    QSignalSpy doubleClicked(&*list, &RecordList::rowDoubleClicked);

    QTest::mouseMove(view().viewport(), rowRect(0).center());
    EXPECT_EQ(entered.count(), 1);

    // A double click: the first click, then the second press that Qt reports as a double click.
    clickRow(1);
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, rowRect(1).center());
    ASSERT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.at(0).at(0), QVariant(1));
}

// The page's store runs before the user's selection moves, whichever way it moves, and once.
TEST_F(RecordListTest, StoresWhatThePageShowsBeforeTheUserChoosesAnotherRow)
{
    fill({10, 20, 30});
    QLineEdit elsewhere; // a control of the page
    elsewhere.show();
    QStringList log; // the stores, each with the row still selected
    bool storeWorks = true;
    QObject::connect(&*list, &RecordList::selectionChanged, [&](int row) { log << QStringLiteral("show %1").arg(row); });
    // The callback refers to the test's own log and flag, so changing storeWorks later takes
    // effect without installing it again. Its entry names the row selected at the moment of the
    // call, which proves that the store comes before the move.
    const auto install = [&](RecordList::StoreWhen when) {
        list->storeBeforeUserSelection([&] {
            log << QStringLiteral("store %1").arg(list->selectedRow());
            return storeWorks;
        }, when);
    };
    // Keys act on the view only while it has the focus, and it can have that only in the active
    // window.
    const auto focusList = [&] {
        QApplication::setActiveWindow(&*list);
        view().setFocus();
        return QTest::qWaitFor([&] { return view().hasFocus(); });
    };

    install(RecordList::StoreWhen::BeforeUserSelection);
    list->selectRow(0); // by code: nothing stored
    ASSERT_TRUE(focusList());
    QTest::keyClick(&view(), Qt::Key_Down);
    QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier);
    clickRow(0);
    clickRow(0); // the row chosen already
    // Each move by the user gives a store of the old row and then a show of the new one: Down from
    // 0 to 1, Ctrl+End from 1 to 2, a click from 2 to 0. The first entry has no store before it
    // because code made that selection, and the last click adds nothing.
    EXPECT_EQ(log, (QStringList{"show 0", "store 0", "show 1", "store 1", "show 2", "store 2", "show 0"}));

    // A failed store keeps the selection.
    log.clear();
    storeWorks = false;
    QTest::keyClick(&view(), Qt::Key_Down);
    clickRow(2);
    // The key and the click each tried the store once, and no "show" followed either.
    EXPECT_EQ(log, (QStringList{"store 0", "store 0"}));
    EXPECT_EQ(list->selectedRow(), 0);
    // Once the store can be made, the same key that was refused moves on.
    log.clear();
    ASSERT_TRUE(focusList());
    QTest::keyClick(&view(), Qt::Key_Down);
    storeWorks = true;
    QTest::keyClick(&view(), Qt::Key_Down);
    // The first Down is refused and the second goes through. Both stores name row 0, so the
    // refusal left the current row where it was and the second key moved on from there to 1.
    EXPECT_EQ(log, (QStringList{"store 0", "store 0", "show 1"}));
    list->selectRow(0);

    // Stored as the pointer comes over the list: that store holds while the pointer stays and
    // no key goes to another control.
    install(RecordList::StoreWhen::AlsoOnPointerEntry);
    log.clear();
    // Takes the pointer off the list first, so that the next move counts as coming over it.
    QTest::mouseMove(&elsewhere);
    QTest::mouseMove(view().viewport(), rowRect(0).center());
    clickRow(1);
    ASSERT_TRUE(focusList());
    QTest::keyClick(&view(), Qt::Key_Down);
    // The single store is made on entry, while row 0 is selected. The click to row 1 and the key
    // to row 2 both rely on it.
    EXPECT_EQ(log, (QStringList{"store 0", "show 1", "show 2"}));
    log.clear();
    QTest::keyClicks(&elsewhere, QStringLiteral("typed"));
    ASSERT_TRUE(focusList());
    QTest::keyClick(&view(), Qt::Key_Up);
    // Typing in the other control ended the hold of the earlier store, so Up stores row 2 again
    // before it moves to row 1.
    EXPECT_EQ(log, (QStringList{"store 2", "show 1"}));
}

// The rows are chosen whole: Home and End go to the first and last row, and a list wider than
// its place stays scrolled where the user left it.
TEST_F(RecordListTest, HomeAndEndGoToTheFirstAndLastRow)
{
    show(6);
    // These add up to 123%, which makes the columns wider than the view and gives it something to
    // scroll sideways.
    list->setColumnWidths(QStringLiteral("5%, 5%, 28%, 25%, 30%, 30%"));
    for (int tag = 1; tag <= 500; ++tag)
        list->addRow({QString(), QString::number(tag), QStringLiteral("Nota"), QStringLiteral("Dx"), QStringLiteral("S"),
                      QStringLiteral("O")},
                     tag);
    ASSERT_TRUE(scrollsSideways());
    QScrollBar* sideways = view().horizontalScrollBar();
    // Scrolled fully to the right, so that a jump to the first column would change the value and
    // be noticed.
    sideways->setValue(sideways->maximum());
    const int scrolled = sideways->value();
    // Clicks in the last column, which is in view at this position, so that choosing the row gives
    // no cause to scroll.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, view().visualRect(view().model()->index(5, 5)).center());
    ASSERT_EQ(list->selectedRow(), 5);

    // A plain table view moves along the row on End and Home, to its last or first cell. Here the
    // same keys must change the row, from 5 to 499 and then to 0, with the sideways position
    // unchanged.
    QTest::keyClick(&view(), Qt::Key_End);
    EXPECT_EQ(list->selectedRow(), 499);
    EXPECT_EQ(sideways->value(), scrolled);

    QTest::keyClick(&view(), Qt::Key_Home);
    EXPECT_EQ(list->selectedRow(), 0);
    EXPECT_EQ(sideways->value(), scrolled);
}
