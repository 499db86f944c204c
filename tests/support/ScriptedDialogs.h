#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <variant>

// The dialogs of a test: records what the program shows and answers from a script.
//
// Answers form one queue, taken in the order the test gave them: each confirmation, file
// chooser and print dialog takes the answer at the front, which must be of its kind. A dialog
// that finds no answer of its kind there is a test failure and is cancelled; the answer stays
// queued and shows up in unusedAnswers(). Messages need no answer and are only recorded.
class ScriptedDialogs final : public platform::Dialogs {
public:
    using PrinterSetup = std::function<void(QPrinter&)>;

    void expectConfirm(Answer answer);
    // An empty path answers as a cancelled chooser.
    void expectOpenFile(const QString& path);
    void expectSaveFile(const QString& path);
    // When accepted, the dialog gives a printer for the print system's default, which setup may
    // direct elsewhere, e.g. to a PDF file the test reads back.
    void expectPrintDialog(bool accept, PrinterSetup setup = {});

    const QStringList& messages() const { return messages_; }
    const QList<Confirmation>& confirmations() const { return confirmations_; }
    const QList<FileChoice>& fileChoices() const { return fileChoices_; }
    // A description of each answer no dialog has taken yet.
    QStringList unusedAnswers() const;

    void MsgBox(const QString& text) override;
    Answer confirm(const Confirmation& confirmation) override;
    QString openFile(const FileChoice& choice) override;
    QString saveFile(const FileChoice& choice) override;
    std::unique_ptr<QPrinter> printDialog() override;

private:
    struct OpenFileAnswer {
        QString path;
    };
    struct SaveFileAnswer {
        QString path;
    };
    struct PrintDialogAnswer {
        bool accept;
        PrinterSetup setup;
    };
    using ScriptedAnswer = std::variant<Answer, OpenFileAnswer, SaveFileAnswer, PrintDialogAnswer>;

    // Removes and returns the front answer when it is a Kind, else reports the dialog.
    template <typename Kind>
    std::optional<Kind> takeAnswer(const QString& dialog);

    static QString describe(const ScriptedAnswer& answer);

    std::deque<ScriptedAnswer> answers_;
    QStringList messages_;
    QList<Confirmation> confirmations_;
    QList<FileChoice> fileChoices_;
};
