/*
 * Drives the print dialog through real mouse and key events while a fake print client gives it
 * canned lpstat output, or none at all. Each test makes a fake client in its own folder under the
 * home path, hands it to a dialog, and then reads the dialog's rows, button and choice. Answers
 * arrive through the event loop, so checks that depend on one sit inside a bounded wait. Tests
 * that call exec() queue their user actions first, because that call returns only when the dialog
 * closes.
 */
#include "SolstraTest.h"

#include "BackgroundWork.h"
#include "FakePrintClient.h"

#include "platform/PrintDialog.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

using Program = FakePrintClient::Program;

// Compared with the whole text of the only row, so it must match the dialog's message to the
// letter.
const QString NoAnswer =
    QStringLiteral("El sistema de impresión no responde. Cierre esta ventana y vuelva a intentarlo más tarde.");

// Returns the rows in the order shown, whatever they hold: the dialog puts its messages in the
// same list as its printers. The list is used unchecked, so the dialog must have a child named
// printerList.
QStringList listed(const platform::PrintDialog& dialog)
{
    QStringList texts;
    const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("printerList"));
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Looks the button up by object name, so a change of caption does not break the tests. The result
// is null for an unknown name, and the callers use it at once.
QPushButton* button(const platform::PrintDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

class PrintDialogTest : public SolstraTest {
protected:
    // Only builds the path and creates nothing. Different names keep several fake clients apart
    // within one test.
    QString folder(const char* name) const { return QDir(homePath()).filePath(QString::fromLatin1(name)); }
};
BACKGROUND_WORK_SUITE(PrintDialogTest);

TEST_F(PrintDialogTest, OpensBeforeThePrintSystemAnswersThenOffersItsPrintersWithTheDefaultChosen)
{
    FakePrintClient printSystem(folder("client"));
    platform::PrintDialog dialog(printSystem.client());
    // Queued before exec() and run by the event loop that exec() starts, so these steps act on the
    // open dialog. Written after exec() they would never be reached, as nothing would close it.
    QTimer::singleShot(0, [&] {
        // Shown, and the print system not yet answered.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("Buscando impresoras…")});
        EXPECT_FALSE(button(dialog, "printButton")->isEnabled());

        // The answer is given only now, so the checks above are sure to see the dialog still
        // waiting.
        printSystem.answer(Program::Lpstat,
                           FakePrintClient::lpstatOutput({QStringLiteral("Consultorio"), QStringLiteral("Recepción"),
                                                          QStringLiteral("Archivo/dúplex")},
                                                         QStringLiteral("Recepción")));
        // The enabled button is the sign that the answer was read. The wait keeps events running,
        // so the answer can arrive meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return button(dialog, "printButton")->isEnabled(); }, 5000));
        // The outer parentheses keep the macro from taking the commas between the braces as
        // argument separators.
        EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral("Consultorio"), QStringLiteral("Recepción"),
                                               QStringLiteral("Archivo/dúplex")}));
        // The default is the second of three printers, so a dialog that simply took the first row
        // would fail here.
        EXPECT_EQ(dialog.choice().printer, QStringLiteral("Recepción"));

        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        // With the old number selected, the typed digit replaces it. Otherwise it would be added
        // to it: a 1 would become 13 or 31.
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("3"));
        QTest::mouseClick(button(dialog, "printButton"), Qt::LeftButton);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // Read again after closing, since callers ask for the choice once exec() has returned.
    EXPECT_EQ(dialog.choice().printer, QStringLiteral("Recepción"));
    EXPECT_EQ(dialog.choice().copies, 3);
}

TEST_F(PrintDialogTest, SaysWhenThereIsNoPrinterOrThePrintSystemDoesNotAnswerAndCannotPrint)
{
    const QString noPrinter =
        QStringLiteral("No se encontró ninguna impresora. Instale una en la configuración del sistema.");
    // Each fake has its own folder, so the three can behave differently side by side. The silent
    // one is never given an answer.
    FakePrintClient none(folder("none"));
    none.answer(Program::Lpstat, FakePrintClient::lpstatOutput({}, {}));
    FakePrintClient silent(folder("silent"));
    FakePrintClient stopped(folder("stopped"));
    stopped.answer(Program::Lpstat, "scheduler is not running\n");
    const struct {
        const char* printSystem;
        platform::PrintSystemClient client;
        QString said;
    } cases[] = {
        {"has no printer", none.client(), noPrinter},
        {"has its server stopped", stopped.client(),
         QStringLiteral("El servidor de impresión de este equipo no está en marcha: ninguna impresora puede imprimir. "
                        "Póngalo en marcha (o pida a quien administra el equipo que lo haga) y vuelva a intentarlo.")},
        {"has no client on this machine", {folder("nowhere/lpstat"), folder("nowhere/lp")},
         QStringLiteral("Este equipo no tiene el sistema de impresión CUPS: no se puede imprimir. Instálelo (o pida "
                        "a quien administra el equipo que lo haga).")},
        {"does not answer", silent.client(), NoAnswer},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.printSystem);
        // The short patience of 100 ms lets the silent case reach its message well within the 5
        // seconds allowed below.
        platform::PrintDialog dialog(step.client, nullptr, std::chrono::milliseconds(100));
        // show() returns at once, unlike exec(), so the steps can follow in plain order and the
        // waits run the events.
        dialog.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed(dialog) == QStringList{step.said}; }, 5000))
            << listed(dialog).join(u'|').toStdString();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("printerList"));
        // Mouse events of a list go to its viewport, and the row's rectangle is in the viewport's
        // coordinates. Clicking the message must not choose it as if it were a printer.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_FALSE(button(dialog, "printButton")->isEnabled());
        EXPECT_EQ(dialog.choice().printer, QString());
    }
}

// A printer that cannot print now says why beside its name; one that refuses jobs cannot be chosen,
// and the default is chosen unless it is that one.
TEST_F(PrintDialogTest, ShowsWhatKeepsEachPrinterFromPrintingAndOffersNoneThatRefusesJobs)
{
    FakePrintClient printSystem(folder("client"));
    printSystem.answer(Program::Lpstat, FakePrintClient::lpstatOfEveryState());
    platform::PrintDialog dialog(printSystem.client());
    dialog.show();
    // A ready printer shows its bare name; the others add their reason in parentheses.
    const QStringList shown{QStringLiteral("Apagada (no responde: imprimirá cuando vuelva a responder)"),
                            QStringLiteral("Consultorio"), QStringLiteral("Consultorio/duplex"),
                            QStringLiteral("Detenida (detenida: imprimirá cuando la pongan en marcha)"),
                            QStringLiteral("Rechaza (no acepta trabajos)")};
    // Stops the test on a mismatch, because the clicks below pick printers by row number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(dialog) == shown; }, 5000)) << listed(dialog).join(u'|').toStdString();
    EXPECT_EQ(dialog.choice().printer, QStringLiteral("Consultorio"));

    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("printerList"));
    const auto click = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    // Row 4 is the printer that refuses jobs, so the choice must stay on the default, Consultorio.
    click(4);
    EXPECT_EQ(dialog.choice().printer, QStringLiteral("Consultorio")) << "a printer that refuses jobs was chosen";
    // Row 3 is stopped but still takes jobs, so it can be chosen. The choice holds the bare name,
    // not the row's text with the reason.
    click(3);
    EXPECT_EQ(dialog.choice().printer, QStringLiteral("Detenida"));
    EXPECT_EQ(dialog.choice().state, platform::PrinterList::State::Stopped);
    EXPECT_TRUE(button(dialog, "printButton")->isEnabled());
}

TEST_F(PrintDialogTest, ClosingWhileTheQuestionIsOpenChoosesNothingAndEndsIt)
{
    FakePrintClient printSystem(folder("client"));
    {
        // The inner scope destroys the dialog before the last check, which therefore covers what
        // its destructor ends as well.
        platform::PrintDialog dialog(printSystem.client());
        QTimer::singleShot(0, [&] {
            // Cancelling before lpstat runs would leave nothing to end, and the last check would
            // then pass without proving anything.
            EXPECT_TRUE(QTest::qWaitFor([&] { return printSystem.running(Program::Lpstat); }, 5000));
            QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(dialog.choice().printer, QString());
    }
    // Checked without waiting: the client must already be gone when the dialog's destructor
    // returns.
    EXPECT_FALSE(printSystem.running(Program::Lpstat));
}

} // namespace
