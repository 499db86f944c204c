/*
 * Pins down the calculations behind the history page without opening a window: the label that
 * tells whether a record is locked, the body-mass index, the waist-hip ratio and the number
 * format. Each table row gives the inputs and the exact text expected, so rounding and dropped
 * zeros are part of the contract.
 */
#include "history/BodyMeasures.h"
#include "history/LockStatus.h"

#include <gtest/gtest.h>

#include <QDateTime>

// Whole days are dropped before the hours are looked at. From 9:00 to 9:20 the next day is 24 h 20
// min, which leaves 0 hours and an empty label; 11:00 the next day leaves 2 hours and the record
// is locked.
TEST(LockStatusTest, OnlyTheHoursPartOfTheDifferenceCounts)
{
    const QDateTime created(QDate(2026, 3, 15), QTime(9, 0));
    const struct {
        QDateTime now;
        const char* label;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 15), QTime(9, 40)), ""},
        {QDateTime(QDate(2026, 3, 15), QTime(10, 5)), "GUARDADO BLOQUEADO"},
        {QDateTime(QDate(2026, 3, 16), QTime(9, 20)), ""},
        {QDateTime(QDate(2026, 3, 16), QTime(11, 0)), "GUARDADO BLOQUEADO"},
        {QDateTime(QDate(2026, 5, 1), QTime(8, 59)), "GUARDADO BLOQUEADO"}, // 23 h borrowed from a day
    };
    for (const auto& item : cases)
        EXPECT_EQ(LockStatus::labelText(created, item.now), QString::fromUtf8(item.label)) << item.now.toString().toStdString();
    // An invalid creation time, or a present that lies before it, yields no label at all, which is
    // different from the empty label of an unlocked record.
    EXPECT_FALSE(LockStatus::labelText(QDateTime(), created));
    EXPECT_FALSE(LockStatus::labelText(created, created.addSecs(-60)));
}

TEST(BodyMeasuresTest, TheIndexIsWeightOverHeightInMetresSquared)
{
    // From 3 upwards the height is taken as centimetres: "3" is 0.03 m, and 62 / 0.0009 gives
    // 68888.89. Units after a number are ignored, and an empty weight counts as 0, whereas an
    // unusable height gives an empty text.
    const struct {
        const char* weight;
        const char* height;
        const char* index;
    } cases[] = {
        {"70", "170", "24.22"},
        {"70", "175", "22.86"},
        {"62", "163", "23.34"},
        {"62", "1.63", "23.34"}, // below 3, the height was typed in metres
        {"62", "2.99", "6.94"},
        {"62", "3", "68888.89"},
        {"81 kg", "180 cm", "25"},
        {"", "170", "0"},
        {"70", "0", ""}, // no division by zero: empty rather than "inf"
        {"70", "alto", ""},
        {"70", "", ""},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(BodyMeasures::bodyMassIndex(QString::fromUtf8(item.weight), QString::fromUtf8(item.height)),
                  QString::fromUtf8(item.index))
            << item.weight << " / " << item.height;
    }
}

TEST(BodyMeasuresTest, TheRatioHasOneDecimalHereAndTwoOnTheOtherPages)
{
    const struct {
        const char* waist;
        const char* hip;
        const char* oneDecimal;
        const char* twoDecimals;
    } cases[] = {
        {"90", "97", "0.9", "0.93"},
        {"110", "100", "1.1", "1.1"},
        {"100", "100", "1", "1"},
        {"80", "0", "", ""},
        {"80", "", "", ""},
    };
    for (const auto& item : cases) {
        const QString waist = QString::fromUtf8(item.waist);
        const QString hip = QString::fromUtf8(item.hip);
        EXPECT_EQ(BodyMeasures::waistHipRatio(waist, hip), QString::fromUtf8(item.oneDecimal)) << item.waist << " / " << item.hip;
        // 90 / 97 is 0.9278, so two decimals give "0.93" where the default gives "0.9".
        EXPECT_EQ(BodyMeasures::waistHipRatio(waist, hip, 2), QString::fromUtf8(item.twoDecimals)) << item.waist << " / " << item.hip;
    }
}

TEST(BodyMeasuresTest, TheFormatterDropsOptionalDigits)
{
    // A negative value that rounds to zero must lose its sign as well, never showing "-0".
    EXPECT_EQ(BodyMeasures::formatNumber(-0.001, 2), QStringLiteral("0"));
    EXPECT_EQ(BodyMeasures::formatNumber(24.996, 2), QStringLiteral("25"));
    EXPECT_EQ(BodyMeasures::formatNumber(0.26, 1), QStringLiteral("0.3"));
}
