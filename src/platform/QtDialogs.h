#pragma once

#include "platform/Dialogs.h"

namespace platform {

// The dialogs as Qt's message boxes and file dialogs and our print dialog, each modal over the
// active window.
class QtDialogs final : public Dialogs {
public:
    void MsgBox(const QString& text) override;
    Answer confirm(const Confirmation& confirmation) override;
    QString openFile(const FileChoice& choice) override;
    QString saveFile(const FileChoice& choice) override;
    std::optional<PrintChoice> printDialog() override;
};

} // namespace platform
