/*
 * Moves the keyboard focus to a text area when the pointer enters the label.
 */
#include "settings/TagLabel.h"

#include <QPlainTextEdit>

TagLabel::TagLabel(const QString& objectName, const QString& caption, QPlainTextEdit* focusTarget, QWidget* parent)
    : DragChip(objectName, caption, parent)
    , m_focusTarget(focusTarget)
{
}

void TagLabel::enterEvent(QEnterEvent* event)
{
    // The chip's own handling runs with or without a target.
    DragChip::enterEvent(event);
    if (m_focusTarget)
        m_focusTarget->setFocus(Qt::MouseFocusReason);
}
