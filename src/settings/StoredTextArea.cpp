/*
 * Keeps a loaded text beside its displayed form to tell an untouched text from an edited one.
 */
#include "settings/StoredTextArea.h"

StoredTextArea::StoredTextArea(const QString& objectName, QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(objectName);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void StoredTextArea::showStored(const QString& text)
{
    setPlainText(text);
    m_stored = text;
    m_storedAsShown = toPlainText();
}

QString StoredTextArea::textToStore() const
{
    const QString shown = toPlainText();
    // Typing that is taken back again also counts as untouched.
    return shown == m_storedAsShown ? m_stored : shown;
}
