/*
 * Reduces the text and cursor signals of a Qt edit control to one callback per change, by
 * comparing its present text and position with the pair last seen. The two constructors hide the
 * control's type behind getters, so rebase() and notice() serve both.
 */
#include "records/EditWatch.h"

#include <QLineEdit>
#include <QPlainTextEdit>

EditWatch::EditWatch(QPlainTextEdit* edit, std::function<void()> changed)
    : QObject(edit)
    , m_text([edit] { return edit->toPlainText(); })
    , m_position([edit] { return edit->textCursor().position(); })
    , m_changed(std::move(changed))
{
    connect(edit, &QPlainTextEdit::textChanged, this, &EditWatch::notice);
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, &EditWatch::notice);
    rebase();
}

EditWatch::EditWatch(QLineEdit* edit, std::function<void()> changed)
    : QObject(edit)
    , m_text([edit] { return edit->text(); })
    , m_position([edit] { return edit->cursorPosition(); })
    , m_changed(std::move(changed))
{
    connect(edit, &QLineEdit::textChanged, this, &EditWatch::notice);
    connect(edit, &QLineEdit::cursorPositionChanged, this, &EditWatch::notice);
    rebase();
}

void EditWatch::rebase()
{
    m_lastText = m_text();
    m_lastPosition = m_position();
}

void EditWatch::notice()
{
    const QString text = m_text();
    const int position = m_position();
    if (text == m_lastText && position == m_lastPosition)
        return;
    // The new pair is stored before the callback runs, so a signal raised while m_changed() works
    // is compared with the present state.
    m_lastText = text;
    m_lastPosition = position;
    m_changed();
}
