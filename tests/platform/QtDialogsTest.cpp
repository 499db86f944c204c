/*
 * Checks the application's real dialogs by acting on them as a user would: confirmations, message
 * boxes, file choosers and the print dialog. These calls block until the dialog closes, so each
 * test first queues an action that runs inside the dialog's own event loop, then makes the call
 * and compares its result. The last test works from outside instead: it starts a separate program,
 * connects it to a print server that never replies, and measures how it quits.
 */
#include "SolstraTest.h"

#include "BackgroundWork.h"

#include "platform/QtDialogs.h"
#include "widgets/SecondaryWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Answer = platform::Dialogs::Answer;

// Runs action on the modal dialog as soon as the event loop of its exec() runs. A dialog the
// action leaves open fails the test and is rejected, so that the test goes on.
void onceShown(std::function<void(QDialog& dialog)> action)
{
    // The action is copied into the timer, because this function returns before the timer fires.
    // It must be called before the dialog's blocking call.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "No modal dialog was shown";
            return;
        }
        action(*dialog);
        // A failed ASSERT inside the action only leaves the action itself, so the dialog can still
        // be open here. Without the rejection its exec() would never return.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "The dialog stayed open";
            dialog->reject();
        }
    });
}

void pressButton(QDialog& dialog, const QString& caption)
{
    // The caption must match exactly, including any & that marks a shortcut. The search ends at
    // the first match, since the click may already have closed the dialog.
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "No button " << caption.toStdString();
}

using QtDialogsTest = SolstraTest;
BACKGROUND_WORK_SUITE(QtDialogsTest);

TEST_F(QtDialogsTest, ConfirmationAnswersWithTheButtonPressed)
{
    const platform::Dialogs::Confirmation confirmation{
        QStringLiteral("A warning occurred while processing your PDF code."), QStringLiteral("-12: Bad font"),
        QStringLiteral("Continue"), QStringLiteral("Cancel"), QStringLiteral("Ignore warnings")};
    // Escape must give the same answer as the cancel button, so that dismissing a question never
    // counts as agreeing to it.
    const struct {
        const char* user;
        std::function<void(QDialog&)> act;
        Answer expected;
    } cases[] = {
        {"presses the action", [](QDialog& dialog) { pressButton(dialog, QStringLiteral("Continue")); }, Answer::Action},
        {"presses the alternate", [](QDialog& dialog) { pressButton(dialog, QStringLiteral("Ignore warnings")); },
         Answer::Alternate},
        {"presses cancel", [](QDialog& dialog) { pressButton(dialog, QStringLiteral("Cancel")); }, Answer::Cancel},
        {"presses Escape", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, Answer::Cancel},
    };
    platform::QtDialogs dialogs;
    for (const auto& step : cases) {
        SCOPED_TRACE(step.user);
        onceShown(step.act);
        EXPECT_EQ(dialogs.confirm(confirmation), step.expected);
    }
}

TEST_F(QtDialogsTest, SaveDialogProposesTheSuggestedNameInTheStartFolder)
{
    const QString folder = QDir(homePath()).filePath(QStringLiteral("Documents"));
    // Accepting at once, without typing, makes the dialog return exactly what it proposed.
    onceShown([](QDialog& dialog) { dialog.accept(); });

    platform::QtDialogs dialogs;
    EXPECT_EQ(dialogs.saveFile({QStringLiteral("Respaldo"), folder, QStringLiteral("Solstra2.sqlite"), {}}),
              QDir(folder).filePath(QStringLiteral("Solstra2.sqlite")));
}

// Whatever the desktop, the chooser is Qt's own in Spanish: its buttons, its headings and the
// kind of each entry, folders included.
TEST_F(QtDialogsTest, AFileChooserSpeaksSpanishThroughout)
{
    const QString folder = QDir(homePath()).filePath(QStringLiteral("Imagenes"));
    // One subfolder is the only entry, so the listing must reach one row and row 0 is known to be
    // a folder.
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("Estudios"))));
    onceShown([](QDialog& dialog) {
        // This model belongs to Qt's own file dialog, so finding it shows that the desktop's
        // native one was not used.
        auto* listing = dialog.findChild<QFileSystemModel*>();
        ASSERT_TRUE(listing);
        const QModelIndex root = listing->index(listing->rootPath());
        // The model reads folders in the background, so its rows appear only after some events
        // have run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return listing->rowCount(root) == 1; }));
        // Column 2 of the model is the kind of entry, after the name and the size.
        EXPECT_EQ(listing->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
        EXPECT_EQ(listing->index(0, 2, root).data().toString(), QStringLiteral("Carpeta"));
        QStringList captions;
        for (const auto* button : dialog.findChildren<QPushButton*>())
            captions << button->text();
        // The & before Abrir marks its shortcut letter and is part of the button's text.
        EXPECT_TRUE(captions.contains(QStringLiteral("&Abrir")) && captions.contains(QStringLiteral("Cancelar")))
            << captions.join(QLatin1Char(',')).toStdString();
        dialog.reject();
    });

    platform::QtDialogs dialogs;
    EXPECT_EQ(dialogs.openFile({QStringLiteral("Insertar foto"), folder, {}, {}}), QString());
}

TEST_F(QtDialogsTest, ReturnAnswersTheDefaultButton)
{
    platform::Dialogs::Confirmation deletion{QStringLiteral("¿Deseas eliminar el logo seleccionado?"),
        QStringLiteral("El logo se eliminara permanentemente."), QStringLiteral("Eliminar"), QStringLiteral("Cancelar"),
        QString()};
    deletion.defaultAnswer = Answer::Cancel;
    // The two questions differ only in their default, so the expected answers, Cancel and Action,
    // depend on nothing else.
    platform::Dialogs::Confirmation question = deletion;
    question.defaultAnswer = Answer::Action;

    platform::QtDialogs dialogs;
    for (const auto& [confirmation, defaultCaption] :
         {std::pair{deletion, QStringLiteral("Cancelar")}, std::pair{question, QStringLiteral("Eliminar")}}) {
        onceShown([defaultCaption](QDialog& dialog) {
            // The cast relies on confirm() showing a QMessageBox; onceShown has only checked that
            // it is a QDialog.
            auto& box = static_cast<QMessageBox&>(dialog);
            ASSERT_TRUE(box.defaultButton());
            EXPECT_EQ(box.defaultButton()->text(), defaultCaption);
            // The key goes to the box and not to a button, so it is the default button that must
            // answer it.
            QTest::keyClick(&box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.confirm(confirmation), confirmation.defaultAnswer);
    }
}

TEST_F(QtDialogsTest, AMessageBoxIsWideEnoughForItsTitle)
{
    int width = 0;
    // The width is taken while the box is shown, as the box is out of reach once MsgBox returns.
    // The text is as short as "Ok" so that it does not widen the box by itself.
    onceShown([&width](QDialog& dialog) {
        width = dialog.width();
        dialog.accept();
    });
    platform::QtDialogs().MsgBox(QStringLiteral("Ok"));
    EXPECT_GE(width, SecondaryWindow::titleWidth(QGuiApplication::applicationDisplayName()));
}

TEST_F(QtDialogsTest, ACancelledPrintDialogChoosesNoPrinter)
{
    const struct {
        const char* user;
        std::function<void(QDialog&)> act;
    } cases[] = {
        {"presses Cancelar", [](QDialog& dialog) { pressButton(dialog, QStringLiteral("Cancelar")); }},
        {"presses Escape", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    platform::QtDialogs dialogs;
    for (const auto& step : cases) {
        SCOPED_TRACE(step.user);
        onceShown(step.act);
        EXPECT_FALSE(dialogs.printDialog());
    }
}

// The application quits while the print server it asked never answers, as a silent server on the
// network does, from its print dialog or with a printout on its way: it ends at once with 0, and
// nothing of it that asked is left.
TEST_F(QtDialogsTest, QuittingWhileThePrintServerNeverAnswersEndsAtOnceAndCleanly)
{
    const QString printout = QDir(homePath()).filePath(QStringLiteral("nota.pdf"));
    {
        // Leaving this block destroys the painter and then the writer, which completes the PDF
        // before another process reads it.
        QPdfWriter pdf(printout);
        QPainter page(&pdf);
        page.drawText(100, 100, QStringLiteral("Nota"));
    }
    const struct {
        const char* application;
        QStringList arguments;
    } cases[] = {
        {"asks in its print dialog", {}},
        {"has a printout on its way", {printout}},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.application);
        // Connections are accepted but nothing is ever written to them. Each case has a new server
        // on a free port, so it sees only its own connection.
        QTcpServer silentServer;
        ASSERT_TRUE(silentServer.listen(QHostAddress::LocalHost));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the print client at the silent server, for the started program and its children
        // only.
        environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:%1").arg(silentServer.serverPort()));
        QProcess application;
        application.setProcessEnvironment(environment);
        // The macro must expand to a string literal, the path of the program. Without arguments
        // the program opens its print dialog; given a PDF, it prints it.
        application.start(QStringLiteral(QUIT_WHILE_PRINTING), step.arguments);
        ASSERT_TRUE(application.waitForStarted());
        // Quitting is timed only once the question has reached the server, so that it is truly
        // open.
        ASSERT_TRUE(silentServer.waitForNewConnection(10'000))
            << "the print server was never asked (is the print system's client installed?)";
        QTcpSocket* asking = silentServer.nextPendingConnection();

        QElapsedTimer quitting;
        quitting.start();
        application.write("quit\n");
        // The longer limit catches a program that hangs; the 5 seconds below catch one that quits
        // only after waiting for the server.
        ASSERT_TRUE(application.waitForFinished(10'000)) << "the application did not quit";
        EXPECT_LT(quitting.elapsed(), 5000) << "the application waited for the print server";
        const std::string said = application.readAllStandardError().toStdString();
        EXPECT_EQ(application.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(application.exitCode(), 0) << said;
        // A client started by the program could outlive it and hold the connection, so the
        // program's own exit is not enough. The state is tested first because waiting on a socket
        // that is already disconnected returns false.
        EXPECT_TRUE(asking->state() == QAbstractSocket::UnconnectedState || asking->waitForDisconnected(3000))
            << "what asked the print server outlived the application";
    }
}

} // namespace
