#include "platform/QtDialogs.h"

#include "platform/PrintDialog.h"
#include "platform/SpanishFileTypes.h"
#include "widgets/SecondaryWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {

namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon messageBoxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    }
    Q_UNREACHABLE();
}

// A message box takes the width of its texts when it is shown; a row as wide as its title keeps
// the window manager from cutting the title. Added last, once the box has laid out its texts.
void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(SecondaryWindow::titleWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Qt's own chooser, whatever the desktop offers: it speaks the application's Spanish throughout,
// the names of the kinds of file included, where a desktop's chooser speaks the desktop's language.
QString chooseFile(const Dialogs::FileChoice& choice, QFileDialog::AcceptMode mode, const QString& start)
{
    SpanishFileTypes types; // outlives the chooser, which asks it until it is gone
    QFileDialog chooser(dialogParent(), choice.title);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setIconProvider(&types);
    chooser.setAcceptMode(mode);
    chooser.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!choice.nameFilters.isEmpty())
        chooser.setNameFilters(choice.nameFilters);
    if (QFileInfo(start).isDir()) {
        chooser.setDirectory(start);
    } else if (!start.isEmpty()) {
        chooser.setDirectory(QFileInfo(start).absolutePath());
        chooser.selectFile(QFileInfo(start).fileName());
    }
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return QString();
    return chooser.selectedFiles().constFirst();
}

} // namespace

void QtDialogs::MsgBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, dialogParent());
    fitTitle(box);
    box.exec();
}

Dialogs::Answer QtDialogs::confirm(const Confirmation& confirmation)
{
    QMessageBox box(messageBoxIcon(confirmation.icon), QGuiApplication::applicationDisplayName(),
                    confirmation.message, QMessageBox::NoButton, dialogParent());
    box.setInformativeText(confirmation.explanation);

    QPushButton* action = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (!confirmation.actionCaption.isEmpty())
        action = box.addButton(confirmation.actionCaption, QMessageBox::AcceptRole);
    if (!confirmation.alternateCaption.isEmpty())
        alternate = box.addButton(confirmation.alternateCaption, QMessageBox::ActionRole);
    if (!confirmation.cancelCaption.isEmpty()) {
        cancel = box.addButton(confirmation.cancelCaption, QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    switch (confirmation.defaultAnswer) {
    case Answer::Action:
        box.setDefaultButton(action);
        break;
    case Answer::Cancel:
        box.setDefaultButton(cancel);
        break;
    case Answer::Alternate:
        box.setDefaultButton(alternate);
        break;
    }

    fitTitle(box);
    box.exec();
    // Escape, or closing the box, without a cancel button leaves no clicked button: a cancel too.
    const auto* clicked = box.clickedButton();
    if (clicked && clicked == action)
        return Answer::Action;
    if (clicked && clicked == alternate)
        return Answer::Alternate;
    return Answer::Cancel;
}

QString QtDialogs::openFile(const FileChoice& choice)
{
    return chooseFile(choice, QFileDialog::AcceptOpen, choice.folder);
}

QString QtDialogs::saveFile(const FileChoice& choice)
{
    const QString start = choice.suggestedName.isEmpty()
                              ? choice.folder
                              : QDir(choice.folder).filePath(choice.suggestedName);
    return chooseFile(choice, QFileDialog::AcceptSave, start);
}

std::optional<PrintChoice> QtDialogs::printDialog()
{
    PrintDialog dialog(PrintSystemClient{}, dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace platform
