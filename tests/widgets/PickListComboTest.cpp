#include "DatabaseTest.h"

#include "widgets/PickListCombo.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QTest>

namespace {

QStringList rows(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

void pointerEnters(QWidget& widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(&widget, &enter);
}

} // namespace

class PickListComboTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        for (QWidget* popup : QApplication::topLevelWidgets())
            popup->hide();
        DatabaseTest::TearDown();
    }
};

// A statement far longer than a frame, whose rows the reading thread brings: a list opened
// before they arrive opens on them, and a name written a moment before shows.
TEST_F(PickListComboTest, AListOpenedBeforeItsRowsArriveOpensOnTheRowsOfThatMoment)
{
    const QString slowStatement = QStringLiteral(
        "SELECT nombre FROM menu_valores WHERE categoria='zz' AND (WITH RECURSIVE counted(n) AS "
        "(SELECT 1 UNION ALL SELECT n + 1 FROM counted WHERE n < 2000000) SELECT count(*) FROM counted) > 0 "
        "GROUP BY nombre");
    PickListCombo box(QStringLiteral("caja"), slowStatement, QStringLiteral("nombre"));
    box.show();
    box.setEditText(QStringLiteral("typed"));
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('zz', 'Otitis')"));

    for (const QStringList& expected : {QStringList{QStringLiteral("Otitis")},
                                        QStringList{QStringLiteral("Asma"), QStringLiteral("Otitis")}}) {
        pointerEnters(box);
        box.showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.view()->isVisible(); }, 20000));
        EXPECT_EQ(rows(box), expected);
        EXPECT_EQ(box.currentText(), QStringLiteral("typed"));
        box.hidePopup();
        execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('zz', 'Asma')"));
    }
}
