/*
 * Animates a wheel of twelve spokes. A timer advances m_step and requests a repaint, and the show
 * and hide events start and stop it, so a hidden wheel costs no ticks.
 */
#include "patients/ProgressWheel.h"

#include <QPainter>
#include <QTimer>

namespace {

constexpr int Spokes = 12;

} // namespace

ProgressWheel::ProgressWheel(const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setObjectName(objectName);
    setFixedSize(16, 16);
    // Twelve steps of 80 ms make one turn in 960 ms.
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % Spokes;
        update();
    });
}

void ProgressWheel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void ProgressWheel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal radius = qMin(width(), height()) / 2.0;
    for (int spoke = 0; spoke < Spokes; ++spoke) {
        // The leading spoke is darkest, the others fade behind it.
        const int age = (m_step - spoke + Spokes) % Spokes;
        QColor colour(Qt::darkGray);
        // Age 0 is opaque and age 11 has an alpha of about 0.27, so no spoke vanishes. At step 2,
        // spoke 5 has age 9 and an alpha of 0.4.
        colour.setAlphaF(1.0 - 0.8 * age / Spokes);
        painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Restoring undoes the rotation, so each angle counts from the top.
        painter.save();
        painter.rotate(360.0 * spoke / Spokes);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.restore();
    }
}
