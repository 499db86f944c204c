#include "SecondaryWindows.h"
#include "SignedInTest.h"

#include "dialogs/HelpPage.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/PageIndex.h"
#include "pregnancy/ControlPrenatal.h"
#include "pregnancy/EstudiosGO.h"
#include "templates/Plantillas.h"
#include "valuelists/Parametros.h"
#include "valuelists/Valores.h"
#include "widgets/RecordList.h"
#include "widgets/SecondaryWindow.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

// Run on a laptop's screen: the test program is started on an offscreen screen of the size its
// name gives (see CMakeLists.txt).
class ScreenFitTest : public SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        if (HasFatalFailure())
            return;
        storeFirstPatient();
        openFromPatientList(1, PageIndex::HistoriaClinica);
    }
    void TearDown() override
    {
        SecondaryWindows::closeAll();
        SignedInTest::TearDown();
    }

    QRect available() { return panel().screen()->availableGeometry(); }

    // Every named control of `window` that shows, brought into view as Tab brings it, lies on
    // the screen's available area and in the room its window gives it. A control laid wholly
    // outside its parent is one the design keeps out of sight.
    void expectEveryControlInView(QWidget* window, const std::string& where)
    {
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
                || !control->isVisible() || !control->geometry().intersects(control->parentWidget()->rect()))
                continue;
            const QRect shown = visiblePart(control);
            const std::string name = where + " " + control->objectName().toStdString();
            EXPECT_FALSE(shown.isEmpty()) << name << " cannot be brought into view";
            EXPECT_TRUE(available().contains(shown)) << name << " lies off the screen";
        }
    }

private:
    // The part of `control` on screen once the scroll areas around it show it, in global
    // coordinates: as much of it as their room holds.
    static QRect visiblePart(QWidget* control)
    {
        QRect part(control->mapToGlobal(QPoint(0, 0)), control->size());
        for (QWidget* around = control->parentWidget(); around; around = around->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(around->parentWidget()); scroll && around == scroll->viewport())
                scroll->ensureWidgetVisible(control, 0, 0);
        }
        part = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
        for (QWidget* around = control->parentWidget(); around; around = around->parentWidget())
            part &= QRect(around->mapToGlobal(QPoint(0, 0)), around->size());
        return part;
    }
};

TEST_F(ScreenFitTest, TheMainWindowAndEveryPageFitTheScreen)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    QApplication::processEvents();
    EXPECT_TRUE(available().contains(panel().frameGeometry()));
    QStackedWidget* pages = panel().PagePanelInicio();
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        QWidget* page = pages->widget(index);
        // Every sub-page of the page too: tabs, sheets and their panels.
        QList<QStackedWidget*> panels = page->findChildren<QStackedWidget*>();
        expectEveryControlInView(page, page->objectName().toStdString());
        for (QStackedWidget* inner : panels) {
            const int kept = inner->currentIndex();
            for (int sub = 0; sub < inner->count(); ++sub) {
                inner->setCurrentIndex(sub);
                expectEveryControlInView(inner->currentWidget(), page->objectName().toStdString() + "/" + std::to_string(sub));
            }
            inner->setCurrentIndex(kept);
        }
    }
}

TEST_F(ScreenFitTest, EverySecondaryWindowFitsTheScreen)
{
    const auto check = [this](QWidget* window) {
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        const std::string name = window->objectName().toStdString();
        EXPECT_TRUE(available().contains(window->frameGeometry())) << name;
        expectEveryControlInView(window, name);
        window->close();
    };
    check(Valores::open(QStringLiteral("referencia")));
    check(Parametros::open(QStringLiteral("menu_01")));
    check(Plantillas::open());
    for (int number : {1, 3, 4, 6, 7, 8, 9, 10, 11})
        check(HelpPage::open(number));
    check(ControlPrenatal::open(&panel(), QStringLiteral("1")));
    check(EstudiosGO::openForHistory(&panel(), QStringLiteral("1")));
    auto* about = new AboutPanel;
    SecondaryWindow::showOver(about, &panel());
    check(about);
    panel().Menu_Action(QStringLiteral("ImpConfig"));
    check(SecondaryWindows::open(QStringLiteral("ConfigurarImpresion")).value(0));
}
