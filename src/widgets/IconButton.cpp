#include "widgets/IconButton.h"

#include "widgets/PressKeys.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal DisabledOpacity = 0.35;

// Where the keyboard is: the control that has it and, in a text, the cursor's place there.
struct KeyboardPlace {
    QPointer<QWidget> control;
    QVariant cursor; // none outside a text
};

KeyboardPlace keyboardPlace()
{
    QWidget* control = QApplication::focusWidget();
    if (!control)
        return {};
    return {control, control->testAttribute(Qt::WA_InputMethodEnabled) ? control->inputMethodQuery(Qt::ImAbsolutePosition)
                                                                        : QVariant()};
}

// Gives the keyboard back to the control, its cursor where it stood; a text shown again after
// a store would otherwise take the keys at its start. The cursor is placed the way an input
// method places it, which every text control of Qt understands.
void giveKeyboardBack(const KeyboardPlace& place)
{
    place.control->setFocus(Qt::OtherFocusReason);
    if (!place.cursor.isValid())
        return;
    QInputMethodEvent placing(QString(), {{QInputMethodEvent::Selection, place.cursor.toInt(), 0, QVariant()}});
    QCoreApplication::sendEvent(place.control, &placing);
}

} // namespace

IconButton::IconButton(const QString& objectName, const QPixmap& picture, const QString& toolTip,
                       QWidget* parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setObjectName(objectName);
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
    // The keyboard reaches it by Tab only: a click leaves the keyboard in the field typed in.
    setFocusPolicy(Qt::TabFocus);
}

void IconButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_scaled = QPixmap();
    update();
}

QSize IconButton::sizeHint() const
{
    return m_picture.deviceIndependentSize().toSize();
}

// Qt delivers no mouse events to a disabled widget, so a disabled button never emits.
void IconButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The icon never takes the keyboard from the field being typed in. What it does may show the
    // record again, which clears the keyboard from the page; the field gets it back when it is
    // still there to type in and nothing else was given the keyboard meanwhile.
    const KeyboardPlace typing = keyboardPlace();
    emit pressed();
    const QWidget* control = typing.control;
    if (control && !QApplication::focusWidget() && control->window() == window() && control->isVisible()
        && control->isEnabled())
        giveKeyboardBack(typing);
}

void IconButton::keyPressEvent(QKeyEvent* event)
{
    if (!PressKeys::presses(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    emit pressed();
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
    if (m_picture.isNull())
        return;
    // Scaled once per size rather than by the painter on every paint: QPixmap's smooth scaling
    // averages the pixels of a large picture, the painter's does not.
    const qreal ratio = devicePixelRatioF();
    const QSize fitted = m_picture.size().scaled(size() * ratio, Qt::KeepAspectRatio);
    if (m_scaled.isNull() || m_scaled.size() != fitted) {
        m_scaled = m_picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }

    if (!isEnabled())
        painter.setOpacity(DisabledOpacity);
    QRect target(QPoint(), m_scaled.deviceIndependentSize().toSize());
    target.moveCenter(rect().center());
    painter.drawPixmap(target.topLeft(), m_scaled);
}

IconButton* placedIcon(const char* objectName, const QPixmap& picture, const char* toolTip, QWidget* parent,
                       QPoint at, QSize size)
{
    auto* icon = new IconButton(QLatin1String(objectName), picture, QString::fromUtf8(toolTip), parent);
    icon->setGeometry(QRect(at, size));
    return icon;
}
