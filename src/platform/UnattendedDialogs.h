#pragma once

#include "platform/Dialogs.h"

namespace platform {

// The dialogs when nobody can answer them (the display is gone): each message goes to the system
// log and to the standard error, each question is answered with its cancel button, each chooser
// is cancelled.
class UnattendedDialogs final : public Dialogs {
public:
    void MsgBox(const QString& text) override;
    Answer confirm(const Confirmation& confirmation) override;
    QString openFile(const FileChoice& choice) override;
    QString saveFile(const FileChoice& choice) override;
    std::optional<PrintChoice> printDialog() override;
};

} // namespace platform
