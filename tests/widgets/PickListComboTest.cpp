#include "DatabaseTest.h"

#include "history/HistoryControls.h"
#include "records/CategoryPickList.h"
#include "widgets/PickListCombo.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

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

// Every editable list completes what is typed from its rows, case and accents aside, keeping
// the typed characters and offering the rest of the row selected.
TEST_F(PickListComboTest, TypingCompletesFromARowCaseAndAccentsAside)
{
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('zz', 'Ácido fólico'), ('zz', 'Ñame')"));
    const QStringList names{QStringLiteral("Ácido fólico"), QStringLiteral("Ñame")};
    PickListCombo pickList(QStringLiteral("caja"), QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='zz'"),
                           QStringLiteral("nombre"));
    pointerEnters(pickList);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(pickList) == names; }, 20000));
    std::unique_ptr<QComboBox> historyBox(HistoryControls::combo(QStringLiteral("historia"), names, nullptr));
    CategoryPickList recordList(QStringLiteral("registro"), true);
    recordList.setCategory(QStringLiteral("zz"));
    recordList.refill();

    struct Case {
        const char* typed;
        QString shown;
        QString offered;
    };
    const Case cases[] = {
        {"acid", QStringLiteral("acido fólico"), QStringLiteral("o fólico")},
        {"ACIDO F", QStringLiteral("ACIDO Fólico"), QStringLiteral("ólico")},
        {"nam", QStringLiteral("name"), QStringLiteral("e")},
        {"x", QStringLiteral("x"), QString()},
    };
    for (QComboBox* box : {static_cast<QComboBox*>(&pickList), historyBox.get(), static_cast<QComboBox*>(&recordList)}) {
        box->show();
        box->activateWindow();
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        ASSERT_TRUE(box->lineEdit()->hasFocus());
        for (const Case& c : cases) {
            box->lineEdit()->clear();
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.typed));
            EXPECT_EQ(box->lineEdit()->text(), c.shown) << box->objectName().toStdString() << ", " << c.typed;
            EXPECT_EQ(box->lineEdit()->selectedText(), c.offered) << box->objectName().toStdString() << ", " << c.typed;
        }
        box->hide();
    }
}

// When the typing ends, a text that folds equal to a row, typed whole or completed, chooses
// that row and shows the row's own spelling; a text several rows begin with stays as typed; a
// row stored with separate accent marks completes composed, after the typed characters.
TEST_F(PickListComboTest, TypedTextThatFoldsEqualToARowChoosesThatRow)
{
    const QString decomposedName = QStringLiteral("Jose\u0301 Pe\u0301rez");
    const QStringList names{QStringLiteral("Cardiología"), QStringLiteral("AB+"), QStringLiteral("AB-"), decomposedName};
    for (const QString& name : names)
        execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('zz', ?)"), {name});
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* pickList = new PickListCombo(QStringLiteral("caja"), QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='zz'"),
                                       QStringLiteral("nombre"), &window);
    auto* recordList = new CategoryPickList(QStringLiteral("registro"), true, &window);
    recordList->setCategory(QStringLiteral("zz"));
    recordList->refill();
    const QList<QComboBox*> boxes{pickList, HistoryControls::combo(QStringLiteral("historia"), names, &window), recordList};
    for (QComboBox* box : boxes)
        layout->addWidget(box);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pointerEnters(*pickList);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(*pickList) == names; }, 20000));

    const QString composedName = QStringLiteral("José Pérez");
    struct Case {
        const char* typed;
        Qt::Key leavingKey;
        QString completed; // as shown before the key
        QString chosen;    // the row's spelling, or the typed text when no row is chosen
        QString row;       // the row chosen, as stored; none when empty
    };
    const Case cases[] = {
        {"card", Qt::Key_Tab, QStringLiteral("cardiología"), QStringLiteral("Cardiología"), names[0]},
        {"CARDIOLOGIA", Qt::Key_Return, QStringLiteral("CARDIOLOGIA"), QStringLiteral("Cardiología"), names[0]},
        // Two rows begin with "ab": neither sign is chosen for the user.
        {"ab", Qt::Key_Tab, QStringLiteral("ab"), QStringLiteral("ab"), QString()},
        {"ab+", Qt::Key_Tab, QStringLiteral("ab+"), QStringLiteral("AB+"), names[1]},
        {"ab-", Qt::Key_Return, QStringLiteral("ab-"), QStringLiteral("AB-"), names[2]},
        {"jose p", Qt::Key_Tab, QStringLiteral("jose pérez"), composedName, decomposedName},
        {"cardio x", Qt::Key_Tab, QStringLiteral("cardio x"), QStringLiteral("cardio x"), QString()},
    };
    for (QComboBox* box : boxes) {
        for (const Case& c : cases) {
            const std::string where = box->objectName().toStdString() + ", " + c.typed;
            box->setCurrentIndex(-1);
            box->lineEdit()->setFocus();
            box->lineEdit()->clear();
            QTest::keyClicks(box->lineEdit(), QLatin1String(c.typed));
            EXPECT_EQ(box->lineEdit()->text(), c.completed) << where;
            QTest::keyClick(box->lineEdit(), c.leavingKey);
            EXPECT_EQ(box->currentText(), c.chosen) << where;
            EXPECT_EQ(box->currentIndex(), c.row.isEmpty() ? -1 : box->findText(c.row)) << where;
        }
    }
}
