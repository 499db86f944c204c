#include "widgets/TextAreaTabbing.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace TextAreaTabbing {

namespace {

// Each text area is polished once, before it first shows, after the code that made it.
class Tabbing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
                plain->setTabChangesFocus(true);
            else if (auto* rich = qobject_cast<QTextEdit*>(watched))
                rich->setTabChangesFocus(true);
        }
        return false;
    }
};

} // namespace

void install(QApplication& application)
{
    application.installEventFilter(new Tabbing(&application));
}

} // namespace TextAreaTabbing
