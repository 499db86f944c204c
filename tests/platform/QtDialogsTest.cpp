#include "SolstraTest.h"

#include "platform/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Answer = platform::Dialogs::Answer;

// Runs action on the modal dialog as soon as the event loop of its exec() runs. A dialog the
// action leaves open fails the test and is rejected, so that the test goes on.
void onceShown(std::function<void(QDialog& dialog)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "No modal dialog was shown";
            return;
        }
        action(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "The dialog stayed open";
            dialog->reject();
        }
    });
}

void pressButton(QDialog& dialog, const QString& caption)
{
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "No button " << caption.toStdString();
}

using QtDialogsTest = SolstraTest;

TEST_F(QtDialogsTest, ConfirmationAnswersWithTheButtonPressed)
{
    const platform::Dialogs::Confirmation confirmation{
        QStringLiteral("A warning occurred while processing your PDF code."), QStringLiteral("-12: Bad font"),
        QStringLiteral("Continue"), QStringLiteral("Cancel"), QStringLiteral("Ignore warnings")};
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
    onceShown([](QDialog& dialog) { dialog.accept(); });

    platform::QtDialogs dialogs;
    EXPECT_EQ(dialogs.saveFile({QStringLiteral("Respaldo"), folder, QStringLiteral("Solstra2.sqlite"), {}}),
              QDir(folder).filePath(QStringLiteral("Solstra2.sqlite")));
}

} // namespace
