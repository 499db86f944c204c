#include "SignedInTest.h"

#include "history/ActionLabel.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/SubNavigation.h"
#include "widgets/IconButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

struct NewRecord {
    const char* name;
    int page;
    const char* newIcon;
    const char* firstField;
};

const NewRecord NewRecords[] = {
    {"Notes", PageIndex::Notas, "Canvas76", "ne_nota_medica"},
    {"Prescriptions", PageIndex::Recetas, "Canvas82", "re_ta"},
    {"Imaging", PageIndex::Imagenes, "Canvas88", "img_titulo"},
};

} // namespace

class PageKeyboardTest : public SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        if (HasFatalFailure())
            return;
        storeFirstPatient();
        QApplication::setActiveWindow(&panel());
    }
    QWidget* page(int index) { return panel().PagePanelInicio()->widget(index); }
    // The controls Tab reaches on the page shown, in order, from its first sub-navigation link round
    // to it again.
    QList<QWidget*> tabOrder(NavigationLabel* first)
    {
        QList<QWidget*> reached;
        first->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
        for (int step = 0; step < 500; ++step) {
            reached.append(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == first)
                break;
        }
        return reached;
    }
};

// Tab reaches every icon and link of a record page, the header's links first, and Space or
// Return press what it reached.
TEST_F(PageKeyboardTest, TabReachesEveryIconAndLinkOfARecordPage)
{
    for (int index : {PageIndex::HistoriaClinica, PageIndex::Notas, PageIndex::Recetas, PageIndex::Imagenes}) {
        openFromPatientList(1, index);
        SCOPED_TRACE(page(index)->objectName().toStdString());
        NavigationLabel* firstLink = panel().subNavigation().label(index, PageIndex::Pacientes);
        const QList<QWidget*> reached = tabOrder(firstLink);
        QList<QWidget*> pressable;
        for (QWidget* control : page(index)->findChildren<QWidget*>()) {
            if ((qobject_cast<IconButton*>(control) || qobject_cast<NavigationLabel*>(control)
                 || qobject_cast<ActionLabel*>(control))
                && control->isVisible() && control->isEnabled())
                pressable.append(control);
        }
        for (QWidget* control : pressable)
            EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString() << " is out of Tab's reach";
        for (int link = 0; link < SubNavigation::PageCount - 1; ++link)
            EXPECT_TRUE(qobject_cast<NavigationLabel*>(reached.value(link))) << "the header's links come first";
    }

    // Return on the link to the notes opens them.
    openFromPatientList(1, PageIndex::HistoriaClinica);
    NavigationLabel* toNotes = panel().subNavigation().label(PageIndex::HistoriaClinica, PageIndex::Notas);
    toNotes->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toNotes->hasFocus(); }));
    QTest::keyClick(toNotes, Qt::Key_Return);
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Notas);
}

// A new record pressed from the keyboard takes what is typed next in its first field.
TEST_F(PageKeyboardTest, ANewRecordTakesTheKeyboardInItsFirstField)
{
    for (const NewRecord& record : NewRecords) {
        SCOPED_TRACE(record.name);
        openFromPatientList(1, record.page);
        auto* icon = find<IconButton>(QLatin1String(record.newIcon));
        icon->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return icon->hasFocus(); }));
        QTest::keyClick(icon, Qt::Key_Space);
        auto* field = find<QWidget>(QLatin1String(record.firstField));
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nowhere");
    }
}

// Tab leaves a clinical text for the next field and types no tab into the record.
TEST_F(PageKeyboardTest, TabLeavesAClinicalTextForTheNextField)
{
    openFromPatientList(1, PageIndex::HistoriaClinica);
    auto* family = find<QPlainTextEdit>(QStringLiteral("hc_ahf"));
    typeKeys(family, QStringLiteral("Padre diabetico"));
    QTest::keyClick(family, Qt::Key_Tab);
    EXPECT_FALSE(family->hasFocus());
    EXPECT_EQ(family->toPlainText(), QStringLiteral("Padre diabetico"));
}
