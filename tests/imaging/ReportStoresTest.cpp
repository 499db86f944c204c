#include "ImagingTest.h"

#include "BackgroundWork.h"
#include "SlowDisk.h"

#include "imaging/ImagenesPage.h"
#include "widgets/RecordList.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// A report's texts are written by the background writer while the window goes on: the row also
// holds the pictures, which the engine rewrites with any cell of it. Whatever happens meanwhile,
// nothing typed lands in no report or in another one.
class ReportStoresTest : public ImagingTest {
protected:
    // Two reports, "Uno" listed first (the later date), each holding a picture.
    void SetUp() override
    {
        ImagingTest::SetUp();
        insertReport(1, 1, QStringLiteral("2025-02-01"), QStringLiteral("Uno"),
                     {{QStringLiteral("img_foto1"), jpeg(QSize(64, 48), Qt::red)}});
        insertReport(2, 2, QStringLiteral("2025-01-01"), QStringLiteral("Dos"),
                     {{QStringLiteral("img_foto1"), jpeg(QSize(64, 48), Qt::blue)}});
        openPage();
        ASSERT_TRUE(waitForReport());
        ASSERT_EQ(page().shownReportKey(), QStringLiteral("1"));
    }

    QLineEdit* title() { return find<QLineEdit>(QStringLiteral("img_titulo")); }

    void clickReport(int id)
    {
        auto* view = list()->findChild<QTableView*>();
        const QModelIndex cell = view->model()->index(list()->findRowByTag(QVariant(qint64(id))), 2);
        ASSERT_TRUE(cell.isValid());
        QApplication::setActiveWindow(&panel());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }

    // Keys as a user types them: to whatever has the keyboard.
    void typeToTheKeyboard(const QString& text)
    {
        QWidget* keyboard = QApplication::focusWidget();
        ASSERT_TRUE(keyboard);
        QTest::keyClicks(keyboard, text);
    }
};
BACKGROUND_WORK_SUITE(ReportStoresTest);

// Another report clicked, then its text clicked and typed into before its row is there: the
// keys wait for it and land in it, after its own text; the report left keeps what was typed.
TEST_F(ReportStoresTest, KeysTypedBeforeTheClickedReportArrivesLandInIt)
{
    QTest::mouseClick(title(), Qt::LeftButton);
    typeToTheKeyboard(QStringLiteral("x"));

    clickReport(2);
    ASSERT_FALSE(title()->isEnabled()); // the row of report 2 is on its way
    QTest::mouseClick(title(), Qt::LeftButton);
    typeToTheKeyboard(QStringLiteral(" palabra"));

    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(page().shownReportKey(), QStringLiteral("2"));
    EXPECT_EQ(list()->rowTag(list()->selectedRow()).toLongLong(), 2);
    EXPECT_EQ(title()->text(), QStringLiteral("Dos palabra"));
    EXPECT_EQ(QApplication::focusWidget(), title());
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Unox"));

    QTest::keyClicks(title(), QStringLiteral(" y mas"));
    press(QStringLiteral("Canvas89"));
    EXPECT_EQ(stored(2, QStringLiteral("img_titulo")).toString(), QStringLiteral("Dos palabra y mas"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// A text of the report on its way clicked, then something else: the keys typed after that are
// for what was clicked last, those typed before still for the text.
TEST_F(ReportStoresTest, AClickElsewhereAfterTheTextEndsTheKeeping)
{
    clickReport(2);
    QTest::mouseClick(title(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" primero"));
    clickReport(2); // its row again, still on its way
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" luego"));
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(page().shownReportKey(), QStringLiteral("2"));
    EXPECT_EQ(title()->text(), QStringLiteral("Dos primero"));
    EXPECT_NE(QApplication::focusWidget(), title());
}

// Keys typed with the list's keyboard after a report was clicked, no text clicked, are the list's.
TEST_F(ReportStoresTest, WithoutAClickOnATextTheKeysStayWithTheList)
{
    clickReport(2);
    ASSERT_TRUE(waitForReport());
    typeToTheKeyboard(QStringLiteral("x"));
    EXPECT_EQ(title()->text(), QStringLiteral("Dos"));
}

// A store refused once the user moved on is said, and what it held shows as typed when the report
// shows again, to be stored by the next store that can be made.
TEST_F(ReportStoresTest, AStoreRefusedAfterTheReportWasLeftKeepsWhatWasTyped)
{
    QTest::keyClicks(title(), QStringLiteral(" tecleado"));
    execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON imagenes BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    clickReport(2);
    ASSERT_TRUE(waitForReport());
    waitForTheWriter();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: locked")});
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Uno"));

    execute(QStringLiteral("DROP TRIGGER locked"));
    clickReport(1);
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(title()->text(), QStringLiteral("Uno tecleado"));
    clickReport(2);
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Uno tecleado"));
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
}

// The report left is shown again while its store is still on its way: it shows what was typed,
// read once the store is written, never the row as it stood before.
TEST_F(ReportStoresTest, AReportShownAgainBeforeItsStoreIsWrittenShowsWhatWasTyped)
{
    QTest::keyClicks(title(), QStringLiteral(" tecleado"));
    {
        // Another connection holds the file's write lock for longer than a loaded machine takes
        // to show report 2: the store waits for it.
        const HeldWriteLock held(database().FilePath(), testKey(), SlowDiskHold);
        ASSERT_TRUE(held.held());
        clickReport(2);
        ASSERT_TRUE(waitForReport());
        clickReport(1);
        QTest::qWait(100);
        // Told by the order of events, not by the time: while the store is on its way, report 1
        // is not shown.
        if (page().takingPictures()) {
            EXPECT_FALSE(title()->isEnabled());
        }
    }
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(title()->text(), QStringLiteral("Uno tecleado"));
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Uno tecleado"));
}

// Saving, and moving the pointer over the list or choosing another report after typing, hand the
// store over: the window goes on drawing while the disk takes it.
TEST_F(ReportStoresTest, TheWindowGoesOnWhileAStoreWaitsForTheDisk)
{
    const double stall = longestStallOnSlowDisk(database().FilePath(), testKey(), [&] {
        QTest::keyClicks(title(), QStringLiteral(" a"));
        press(QStringLiteral("Canvas89"));
        QTest::keyClicks(title(), QStringLiteral(" b"));
        pointerEnters(list());
        QTest::keyClicks(title(), QStringLiteral(" c"));
        clickReport(2);
        QTest::qWait(200);
    });
    EXPECT_LT(stall, WaitedForTheDisk);
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Uno a b c"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}
