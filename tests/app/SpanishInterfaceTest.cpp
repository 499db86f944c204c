/*
 * Checks that the texts Qt itself supplies, in dialog buttons and the calendar, are Spanish, while
 * numbers are still written and read as in the C locale.
 */
#include "app/SpanishInterface.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

// The application object of the tests installs the interface as the program does.
TEST(SpanishInterfaceTest, QtsOwnButtonsSpeakSpanish)
{
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    // The ampersand only marks the shortcut letter and may sit anywhere in the text, so it is
    // removed before comparing.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Abrir"));
}

TEST(SpanishInterfaceTest, TheCalendarNamesMonthsAndDaysInSpanish)
{
    QDateEdit editor(QDate(2026, 12, 16));
    editor.setCalendarPopup(true);
    QCalendarWidget* calendar = editor.calendarWidget();
    ASSERT_TRUE(calendar);
    // This object name is internal to Qt's calendar; the assertion below stops the test if it is
    // not found.
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), QStringLiteral("diciembre"));
    // Day 1 is Monday. Three letters are compared, so both "lun" and "lun." pass.
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat).left(3), QStringLiteral("lun"));
}

TEST(SpanishInterfaceTest, NumbersKeepTheFormOfTheCLocale)
{
    // A default-constructed QLocale is the application's default. Spanish conventions would give a
    // decimal comma in 1234.5 and could group -70000.
    const QLocale locale;
    EXPECT_EQ(locale.toString(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(locale.toString(-70000), QStringLiteral("-70000"));
    bool ok = false;
    EXPECT_EQ(locale.toDouble(QStringLiteral("72.5"), &ok), 72.5);
    EXPECT_TRUE(ok);
    locale.toDouble(QStringLiteral("1,234"), &ok);
    EXPECT_FALSE(ok) << "no group separators";
    EXPECT_EQ(QDate(1980, 3, 15).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("15/03/1980"));
}
