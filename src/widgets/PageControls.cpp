#include "widgets/PageControls.h"

#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace PageControls {

namespace {

// Set on a field whose cursor was put at its start only to show its beginning.
constexpr char ShownFromStart[] = "shownFromStart";

// Puts the cursor of such a field back at the end when the user starts on it from the keyboard.
class StartShownFields : public QObject {
public:
    using QObject::QObject;

    static StartShownFields& instance()
    {
        static auto* fields = new StartShownFields(QCoreApplication::instance());
        return *fields;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QLineEdit* field = qobject_cast<QLineEdit*>(watched);
        if (auto* box = qobject_cast<QComboBox*>(watched))
            field = box->lineEdit();
        if (!field || !field->property(ShownFromStart).toBool())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            field->setProperty(ShownFromStart, false);
            break;
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                break;
            [[fallthrough]];
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            field->setProperty(ShownFromStart, false);
            // Unless something since chose where to edit (a selection, another cursor position).
            if (field->cursorPosition() == 0 && !field->hasSelectedText())
                field->end(false);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

QLabel* caption(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    CaptionFont::apply(label);
    return label;
}

IconButton* icon(const QString& objectName, const QPixmap& picture, const QString& toolTip, QWidget* parent, int side)
{
    auto* button = new IconButton(objectName, picture, toolTip, parent);
    button->setFixedSize(side, side);
    return button;
}

void showText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setCursorPosition(0);
    field->setProperty(ShownFromStart, true);
    field->removeEventFilter(&StartShownFields::instance());
    field->installEventFilter(&StartShownFields::instance());
}

void showText(QComboBox* box, const QString& text)
{
    QLineEdit* field = box->lineEdit();
    if (!field) {
        box->setEditText(text);
        return;
    }
    showText(field, text);
    // A box hands its keys to its field without passing them through the field's filters.
    box->removeEventFilter(&StartShownFields::instance());
    box->installEventFilter(&StartShownFields::instance());
}

} // namespace PageControls
