#pragma once

#include "history/DragChip.h"

class QPlainTextEdit;

// A tag word of the print layout settings: pressed, it starts a drag of its caption and one
// blank, which a tag text area takes where it is dropped. A label with a focus target also gives
// the keyboard focus to that area as soon as the pointer enters it, so the word dropped or typed
// next lands there.
class TagLabel : public DragChip {
    Q_OBJECT
public:
    TagLabel(const QString& objectName, const QString& caption, QPlainTextEdit* focusTarget, QWidget* parent);

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QPlainTextEdit* const m_focusTarget; // none: the label moves no focus
};
