#pragma once

#include <QPlainTextEdit>

// A plain-text area that holds a stored text. The text document keeps its own line breaks (a
// carriage return, alone or before a line feed, becomes a line feed), so while the area shows
// what it was given it gives back the very text it was given: a load followed by a save stores
// each text as it was.
class StoredTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    StoredTextArea(const QString& objectName, QWidget* parent);

    void showStored(const QString& text);
    // The text given to showStored while the area still shows it, else the area's plain text.
    QString textToStore() const;

private:
    QString m_stored;
    QString m_storedAsShown; // m_stored as the area's plain text gives it back
};
