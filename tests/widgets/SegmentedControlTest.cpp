/*
 * Checks how a two-segment control handles selection by code and by mouse, and how a segment's
 * value relates to its caption. Each test builds its own control, so no selection carries over
 * from one to another.
 */
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList YesNo{QStringLiteral("Si"), QStringLiteral("No")};

} // namespace

TEST(SegmentedControlTest, OnlyAClickOfTheUserReportsAChoice)
{
    SegmentedControl control(QStringLiteral("SegmentedControlSexo"), YesNo);
    QSignalSpy clicked(&control, &SegmentedControl::segmentClicked);

    control.select(1);
    control.clearSelection();
    EXPECT_EQ(clicked.count(), 0);

    QTest::mouseClick(control.segment(1), Qt::LeftButton);
    // Asserted rather than expected, because first() on an empty spy would be invalid.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 1);
    EXPECT_EQ(control.selectedIndex(), 1);
}

TEST(SegmentedControlTest, SelectsAtMostOneSegment)
{
    SegmentedControl control(QStringLiteral("SegmentedControlEspecialidad"), YesNo, 130);
    EXPECT_EQ(control.selectedIndex(), -1);

    control.select(0);
    control.select(1);
    EXPECT_EQ(control.selectedIndex(), 1);
    EXPECT_FALSE(control.segment(0)->isChecked());

    control.clearSelection();
    EXPECT_EQ(control.selectedIndex(), -1);
    // Only 0 and 1 exist here; the selection is already empty, so -1 means index 5 added none.
    control.select(5);
    EXPECT_EQ(control.selectedIndex(), -1) << "a segment the control lacks selects nothing";
}

TEST(SegmentedControlTest, ASegmentAnswersItsCaptionUnlessGivenAValue)
{
    SegmentedControl control(QStringLiteral("SegmentedControlEtapa"), {QStringLiteral("1º"), QStringLiteral("2ª")});
    EXPECT_EQ(control.value(0), QStringLiteral("1º"));

    // The new first value differs from its caption, so the two lookups can be told apart.
    control.setValues({QStringLiteral("1ª"), QStringLiteral("2ª")});
    EXPECT_EQ(control.caption(0), QStringLiteral("1º"));
    EXPECT_EQ(control.value(0), QStringLiteral("1ª"));
}
