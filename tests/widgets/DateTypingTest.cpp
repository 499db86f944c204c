/*
 * Types dates key by key into Qt editors that have DateTyping installed, and checks the text
 * shown, the date held and how many changes are reported. The fixture's editor has a fixed
 * "today", so its results do not depend on the clock; other tests build their own editor for a
 * different limit or format. Keys reach an editor the way a user's would, so it is shown,
 * activated and focused before any typing. The last test leaves the widgets out and calls the
 * parser on plain strings.
 */
#include "widgets/DateTyping.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Differs from the typed dates in the tests below, so a date that was refused can be told from one
// that was taken.
const QDate Earlier(2000, 6, 15);
const QDate Today(2026, 3, 15);

// A birth-date control as the patient page has it: day first, 1900 to today.
class DateTypingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<QDateEdit>();
        editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The latest date is handed over as a function, the earliest as a plain value.
        DateTyping::install(editor.get(), QDate(1900, 1, 1), [] { return Today; });
        editor->setDate(Earlier);
        editor->show();
        QApplication::setActiveWindow(editor.get());
        editor->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    }

    // Types `text` with the cursor at `cursor`; returns how often the date changed meanwhile.
    int type(const QString& text, int cursor)
    {
        // The reset comes before the spy is made and so is not counted. No Return is sent, which
        // leaves an incomplete entry pending for the caller to finish.
        editor->setDate(Earlier);
        editor->findChild<QLineEdit*>()->setCursorPosition(cursor);
        QSignalSpy changes(editor.get(), &QDateEdit::dateChanged);
        QTest::keyClicks(editor.get(), text);
        return changes.count();
    }

    std::unique_ptr<QDateEdit> editor;
};

} // namespace

TEST_F(DateTypingTest, AWholeDateTypedAnywhereInTheFieldIsTaken)
{
    // The cursor runs from 0, before the first digit, to 10, behind the last. The refused dates
    // lie just outside the range, such as 31/12/1899 and 16/03/2026, or far outside it, or have a
    // two-digit year, which is not completed to 1980.
    const struct {
        const char* typed;
        int cursor;
        QDate taken; // invalid: the control keeps the earlier date
    } cases[] = {
        {"15/03/1980", 0, {1980, 3, 15}},
        {"15/03/1980", 4, {1980, 3, 15}},
        {"15/03/1980", 8, {1980, 3, 15}},
        {"15/03/1980", 10, {1980, 3, 15}},
        {"15-03-1980", 7, {1980, 3, 15}},
        {"15.03.1980", 2, {1980, 3, 15}},
        {"15031980", 6, {1980, 3, 15}},
        {"5/3/1980", 0, {1980, 3, 5}},
        {"1/12/1980", 9, {1980, 12, 1}},
        {"01/01/1900", 0, {1900, 1, 1}},
        {"15/03/2026", 0, Today},
        {"31/12/1899", 0, {}},
        {"01/01/0319", 0, {}},
        {"16/03/2026", 0, {}},
        {"15/03/2030", 0, {}},
        {"15/03/80", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(c.typed)).arg(c.cursor).toStdString());
        const int changes = type(QLatin1String(c.typed), c.cursor);
        // A whole date is taken as its year is typed: one report, none of the digits on the way.
        EXPECT_EQ(changes, c.taken.isValid() ? 1 : 0);
        // Return ends the entry; one that was not taken falls back to the earlier date.
        QTest::keyClick(editor.get(), Qt::Key_Return);
        EXPECT_EQ(editor->date(), c.taken.isValid() ? c.taken : Earlier);
    }
}

TEST_F(DateTypingTest, AnUnfinishedEntryLeavesTheEarlierDate)
{
    QSignalSpy changes(editor.get(), &QDateEdit::dateChanged);
    QTest::keyClicks(editor.get(), QStringLiteral("15/03/19"));
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_EQ(editor->text(), QStringLiteral("15/06/2000"));

    QTest::keyClicks(editor.get(), QStringLiteral("1/2/19"));
    // Leaving the field drops an unfinished entry just as Escape does.
    editor->clearFocus();
    EXPECT_EQ(editor->text(), QStringLiteral("15/06/2000"));
    EXPECT_EQ(editor->date(), Earlier);
    EXPECT_EQ(changes.count(), 0);
}

// Each digit used to be handed to the editor, which refused an in-between date after today or
// a day the month shown lacks: typing over today, a 31st or a February lost the date.
TEST(DateTypingStartTest, EveryDateUpToTodayTypesFromAnyStartingDate)
{
    // Besides a day in mid-month, the first and last day of a year: there yesterday or tomorrow
    // falls in another year.
    for (const QDate& today : {QDate(2026, 3, 15), QDate(2026, 1, 1), QDate(2026, 12, 31)}) {
        QDateEdit editor;
        editor.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        DateTyping::install(&editor, QDate(1900, 1, 1), [today] { return today; });
        editor.show();
        QApplication::setActiveWindow(&editor);
        editor.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));

        // The 31st and 29 February are days that many months or years lack, so changing one part
        // of such a date at a time would pass through dates that do not exist. None of the starts
        // lies after any of the three todays.
        const QDate starts[] = {today, QDate(today.year(), today.month(), 1), QDate(2025, 1, 31), QDate(2025, 12, 31),
                                QDate(2024, 2, 29)};
        const struct {
            QString typed;
            QDate taken; // invalid: the starting date stays
        } cases[] = {
            {"25121990", {1990, 12, 25}},
            {"22081971", {1971, 8, 22}},
            {"22/8/1971", {1971, 8, 22}},
            {"31/01/1999", {1999, 1, 31}},
            {"30.4.1980", {1980, 4, 30}},
            {"29022000", {2000, 2, 29}},
            {"01/01/1900", {1900, 1, 1}},
            {today.toString(QStringLiteral("ddMMyyyy")), today},
            {today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), today.addDays(-1)},
            {today.addDays(1).toString(QStringLiteral("dd/MM/yyyy")), {}},
            {"31/04/1980", {}},
            {"29/02/2001", {}},
        };
        for (const QDate& start : starts) {
            for (const auto& c : cases) {
                SCOPED_TRACE(QStringLiteral("today %1, from %2, typed %3")
                                 .arg(today.toString(Qt::ISODate), start.toString(Qt::ISODate), c.typed)
                                 .toStdString());
                editor.setDate(start);
                // Position 3 is behind the first slash, in the month, yet the first digit typed
                // must still count as the day's.
                editor.findChild<QLineEdit*>()->setCursorPosition(3);
                QSignalSpy changes(&editor, &QDateEdit::dateChanged);
                QTest::keyClicks(&editor, c.typed);
                // Typing the date already held, such as today over today, changes nothing and so
                // reports no change.
                EXPECT_EQ(changes.count(), c.taken.isValid() && c.taken != start ? 1 : 0);
                QTest::keyClick(&editor, Qt::Key_Return);
                EXPECT_EQ(editor.date(), c.taken.isValid() ? c.taken : start);
            }
        }
    }
}

TEST_F(DateTypingTest, TheDigitsShowAsTypedAndBackspaceTakesOneBack)
{
    auto* line = editor->findChild<QLineEdit*>();
    // The DateTyping object is found as a child of the editor. Its own signal is watched because
    // dateChanged stays silent when the same date is typed again.
    QSignalSpy taken(editor->findChild<DateTyping*>(), &DateTyping::taken);
    editor->setDate(Today);
    QTest::keyClicks(editor.get(), QStringLiteral("2"));
    // The first digit clears the whole day, 15, and leaves month and year standing.
    EXPECT_EQ(line->text(), QStringLiteral("2/03/2026"));
    QTest::keyClicks(editor.get(), QStringLiteral("51220"));
    // The digits so far are 2, 5, 1, 2, 2, 0: day 25, month 12 and half a year, with the slashes
    // put in between.
    EXPECT_EQ(line->text(), QStringLiteral("25/12/20")) << "a later day and month than today's are shown while typing";
    // Two steps back remove the 2 and 0 of the year; 1990 then completes 25/12/1990.
    QTest::keyClick(editor.get(), Qt::Key_Backspace);
    QTest::keyClick(editor.get(), Qt::Key_Backspace);
    QTest::keyClicks(editor.get(), QStringLiteral("1990"));
    EXPECT_EQ(editor->date(), QDate(1990, 12, 25));

    // Today typed over today is taken, though the date shown stays the same.
    editor->setDate(Today);
    QTest::keyClicks(editor.get(), QStringLiteral("15032026"));
    EXPECT_EQ(editor->date(), Today);
    // One for 25/12/1990 and one for today; the dates set from code are not counted.
    EXPECT_EQ(taken.count(), 2);
}

TEST(DateTimeTypingTest, ADateAndTimeIsTypedTheSameWay)
{
    QDateTimeEdit editor;
    editor.setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    DateTyping::install(&editor, QDate(1900, 1, 1));
    // Starts at 08:00, so the check below shows that the time was taken along with the date.
    const QDateTime earlier(Earlier, QTime(8, 0));
    editor.setDateTime(earlier);
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));

    QTest::keyClicks(&editor, QStringLiteral("15-03-2026 10:30:05"));
    EXPECT_EQ(editor.dateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30, 5)));
    // February has no 31st, so Return brings back the date and time taken just before.
    QTest::keyClicks(&editor, QStringLiteral("31/02/2026 10:30:05"));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.dateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30, 5))) << "no 31 February" << editor.dateTime().toString().toStdString();
}

TEST(DateTypingReadTest, ReadsTheFieldsInTheFormatsOrder)
{
    const QString dateAndTime = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    // A format without a time gives midnight.
    EXPECT_EQ(DateTyping::read(QStringLiteral("5/3/1980"), QStringLiteral("dd/MM/yyyy")), QDateTime(QDate(1980, 3, 5), QTime(0, 0)));
    EXPECT_EQ(DateTyping::read(QStringLiteral("05/03/1980 23:59:58"), dateAndTime), QDateTime(QDate(1980, 3, 5), QTime(23, 59, 58)));
    // Hours end at 23; 24:00:00 is not carried over into the next day.
    EXPECT_FALSE(DateTyping::read(QStringLiteral("05/03/1980 24:00:00"), dateAndTime).isValid());
    EXPECT_FALSE(DateTyping::read(QStringLiteral("05/03/0000"), QStringLiteral("dd/MM/yyyy")).isValid());
    EXPECT_FALSE(DateTyping::read(QStringLiteral("05/03/999999999"), QStringLiteral("dd/MM/yyyy")).isValid());
    // A missing year makes the result invalid and is not filled in.
    EXPECT_FALSE(DateTyping::read(QStringLiteral("05/03"), QStringLiteral("dd/MM/yyyy")).isValid());
}
