#include "widgets/IconButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal DisabledOpacity = 0.35;

} // namespace

IconButton::IconButton(const QString& objectName, const QPixmap& picture, const QString& toolTip,
                       QWidget* parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setObjectName(objectName);
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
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
    emit pressed();
}

void IconButton::paintEvent(QPaintEvent*)
{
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

    QPainter painter(this);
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
