#include "widgets/DateTyping.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QDate Earlier(2000, 6, 15);
const QDate Today(2026, 3, 15);

// A birth-date control as the patient page has it: day first, 1900 to today.
class DateTypingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<QDateEdit>();
        editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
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
    editor->clearFocus();
    EXPECT_EQ(editor->text(), QStringLiteral("15/06/2000"));
    EXPECT_EQ(editor->date(), Earlier);
    EXPECT_EQ(changes.count(), 0);
}

TEST(DateTimeTypingTest, ADateAndTimeIsTypedTheSameWay)
{
    QDateTimeEdit editor;
    editor.setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    DateTyping::install(&editor, QDate(1900, 1, 1));
    const QDateTime earlier(Earlier, QTime(8, 0));
    editor.setDateTime(earlier);
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));

    QTest::keyClicks(&editor, QStringLiteral("15-03-2026 10:30:05"));
    EXPECT_EQ(editor.dateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30, 5)));
    QTest::keyClicks(&editor, QStringLiteral("31/02/2026 10:30:05"));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.dateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30, 5))) << "no 31 February" << editor.dateTime().toString().toStdString();
}

TEST(DateTypingReadTest, ReadsTheFieldsInTheFormatsOrder)
{
    const QString dateAndTime = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    EXPECT_EQ(DateTyping::read(QStringLiteral("5/3/1980"), QStringLiteral("dd/MM/yyyy")), QDateTime(QDate(1980, 3, 5), QTime(0, 0)));
    EXPECT_EQ(DateTyping::read(QStringLiteral("05/03/1980 23:59:58"), dateAndTime), QDateTime(QDate(1980, 3, 5), QTime(23, 59, 58)));
    EXPECT_FALSE(DateTyping::read(QStringLiteral("05/03/1980 24:00:00"), dateAndTime).isValid());
    EXPECT_FALSE(DateTyping::read(QStringLiteral("05/03/0000"), QStringLiteral("dd/MM/yyyy")).isValid());
    EXPECT_FALSE(DateTyping::read(QStringLiteral("05/03/999999999"), QStringLiteral("dd/MM/yyyy")).isValid());
    EXPECT_FALSE(DateTyping::read(QStringLiteral("05/03"), QStringLiteral("dd/MM/yyyy")).isValid());
}
