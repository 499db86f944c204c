#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

// Calls `changed` when the user changes a text control's text or moves its insertion point,
// once per change however many signals Qt sends for it. Texts set while the control's signals
// are blocked are not changes; call rebase() afterwards so the next comparison starts there.
class EditWatch : public QObject {
public:
    EditWatch(QPlainTextEdit* edit, std::function<void()> changed);
    EditWatch(QLineEdit* edit, std::function<void()> changed);

    void rebase();

private:
    void notice();

    std::function<QString()> m_text;
    std::function<int()> m_position;
    std::function<void()> m_changed;
    QString m_lastText;
    int m_lastPosition = 0;
};
