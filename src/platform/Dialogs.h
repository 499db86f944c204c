#pragma once

#include "platform/PrintChoice.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

// Every modal conversation with the user outside our own windows: messages, confirmations,
// file choosers and the print dialog.
class Dialogs {
public:
    enum class Icon { Information, Warning, Question };

    enum class Answer { Action, Cancel, Alternate };

    // A confirmation with up to three buttons. An empty caption leaves that button out.
    struct Confirmation {
        QString message;
        QString explanation;
        QString actionCaption;
        QString cancelCaption;
        QString alternateCaption;
        Icon icon = Icon::Warning;
        // The button Return presses; a destructive action makes it the cancel button.
        Answer defaultAnswer = Answer::Action;
    };

    struct FileChoice {
        QString title;
        QString folder;          // where the chooser starts
        QString suggestedName;   // save dialogs only
        QStringList nameFilters; // e.g. "PDF (*.pdf)"
    };

    virtual ~Dialogs() = default;

    virtual void MsgBox(const QString& text) = 0;
    virtual Answer confirm(const Confirmation& confirmation) = 0;
    // The chosen path, or an empty text when the user cancels.
    virtual QString openFile(const FileChoice& choice) = 0;
    virtual QString saveFile(const FileChoice& choice) = 0;
    // The printer and copies the user chose; none when the user cancels.
    virtual std::optional<PrintChoice> printDialog() = 0;
};

// The installed dialogs; the Qt implementation unless a test installed its own.
Dialogs& dialogs();
std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> dialogs);

} // namespace platform
