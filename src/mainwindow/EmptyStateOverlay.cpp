/*
 * Paints one pixmap over its parent; it is visible only when a list has asked for it and the page
 * shown admits it.
 */
#include "mainwindow/EmptyStateOverlay.h"

#include <QPainter>

EmptyStateOverlay::EmptyStateOverlay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Canvas20"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, 1298, 706);
    hide();
}

void EmptyStateOverlay::setBackdrop(const QPixmap& backdrop)
{
    m_backdrop = backdrop;
    update();
}

void EmptyStateOverlay::showAtOrigin()
{
    move(0, 0);
    showWhereItIs();
}

void EmptyStateOverlay::showWhereItIs()
{
    // The request is remembered even if the page hides the overlay now, so followPage can show it
    // later.
    m_wanted = true;
    raise();
    setVisible(m_overPatientPage);
}

void EmptyStateOverlay::clearAndMoveAway()
{
    // m_wanted stays set, so followPage may still make the overlay visible, but out of view and
    // empty.
    m_backdrop = QPixmap();
    move(OutOfView);
}

void EmptyStateOverlay::followPage(bool patientPageShown)
{
    m_overPatientPage = patientPageShown;
    setVisible(m_wanted && patientPageShown);
}

void EmptyStateOverlay::paintEvent(QPaintEvent*)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}
