#include "SignedInTest.h"

#include "widgets/RecordList.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void focus(QWidget* control)
{
    QApplication::setActiveWindow(control->window());
    control->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); })) << control->objectName().toStdString();
}

} // namespace

void SignedInTest::SetUp()
{
    DatabaseTest::SetUp();
    if (HasFatalFailure())
        return;
    signIn();
    if (HasFatalFailure())
        return;
    panel_ = new Panel;
    panel_->show();
}

void SignedInTest::TearDown()
{
    delete panel_.data();
    DatabaseTest::TearDown();
}

void SignedInTest::typeKeys(QWidget* control, const QString& text)
{
    ASSERT_TRUE(control);
    focus(control);
    QTest::keyClicks(control, text);
}

void SignedInTest::pressKey(RecordList& list, Qt::Key key)
{
    auto* view = list.findChild<QTableView*>();
    ASSERT_TRUE(view);
    focus(view);
    QTest::keyClick(view, key);
}
