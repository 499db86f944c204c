#include "widgets/FocusFollowingScrollArea.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A form taller than its room: a field at the top, a tall text area below it.
struct TallForm {
    TallForm()
    {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        top = new QLineEdit(form);
        area = new QPlainTextEdit(form);
        area->setMinimumHeight(900);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(top);
        layout->addWidget(area);
        room.setWidget(form);
        room.resize(400, 300);
        room.show();
        QApplication::setActiveWindow(&room);
    }
    // Whether the text's cursor shows inside the room.
    bool cursorInView() const
    {
        const QRect cursor = area->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRect shown(area->mapTo(room.viewport(), cursor.topLeft()), cursor.size());
        return room.viewport()->rect().contains(shown);
    }

    FocusFollowingScrollArea room;
    QLineEdit* top;
    QPlainTextEdit* area;
};

} // namespace

// Tab moves on from a text area, and no tab character enters it.
TEST(KeyboardInViewTest, TabLeavesATextAreaForTheNextField)
{
    TallForm form;
    auto* next = new QLineEdit(form.room.widget());
    form.room.widget()->layout()->addWidget(next);
    next->show();
    form.area->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.area->hasFocus(); }));
    QTest::keyClick(form.area, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(form.area->toPlainText(), QString());
    QTest::keyClick(next, Qt::Key_Backtab);
    EXPECT_TRUE(form.area->hasFocus());
}

// The room scrolls to the control that takes the keyboard, and keeps the cursor of a text in
// view line after line as it is typed.
TEST(KeyboardInViewTest, TheRoomFollowsTheKeyboardAndTheCursor)
{
    TallForm form;
    form.top->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.top->hasFocus(); }));
    form.area->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.area->hasFocus(); }));
    EXPECT_TRUE(form.cursorInView());
    for (int line = 0; line < 40; ++line) {
        QTest::keyClicks(form.area, QStringLiteral("linea"));
        QTest::keyClick(form.area, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(form.cursorInView()) << "line " << line;
    }
    EXPECT_GT(form.room.verticalScrollBar()->value(), 0);
    form.top->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.top->hasFocus(); }));
    const QRect field(form.top->mapTo(form.room.viewport(), QPoint(0, 0)), form.top->size());
    EXPECT_TRUE(form.room.viewport()->rect().contains(field)) << "back up to the field";
}
