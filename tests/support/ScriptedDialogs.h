#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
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
    void expectConfirm(Answer answer);
    // An empty path answers as a cancelled chooser.
    void expectOpenFile(const QString& path);
    void expectSaveFile(const QString& path);
    // When accepted, the dialog gives the choice: a printer of the test's print server.
    void expectPrintDialog(bool accept, platform::PrintChoice choice = {});

    const QStringList& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }
    const QList<Confirmation>& confirmations() const { return confirmations_; }
    const QList<FileChoice>& fileChoices() const { return fileChoices_; }
    // A description of each answer no dialog has taken yet.
    QStringList unusedAnswers() const;

    void MsgBox(const QString& text) override;
    Answer confirm(const Confirmation& confirmation) override;
    QString openFile(const FileChoice& choice) override;
    QString saveFile(const FileChoice& choice) override;
    std::optional<platform::PrintChoice> printDialog() override;

private:
    struct OpenFileAnswer {
        QString path;
    };
    struct SaveFileAnswer {
        QString path;
    };
    struct PrintDialogAnswer {
        bool accept;
        platform::PrintChoice choice;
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
