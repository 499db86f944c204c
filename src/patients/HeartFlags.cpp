/*
 * Lays out four heart buttons in a row and repaints them from a flag text. A press only emits the
 * heart's number; the colours change when showFlag is called.
 */
#include "patients/HeartFlags.h"

#include "app/Pictures.h"
#include "widgets/IconButton.h"

#include <QHBoxLayout>

namespace {

const QPixmap& colouredHeart(int number)
{
    switch (number) {
    case 1: return Pictures::rojo();
    case 2: return Pictures::naranja();
    case 3: return Pictures::verde();
    default: return Pictures::azul();
    }
}

} // namespace

HeartFlags::HeartFlags(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (int number = 1; number <= 4; ++number) {
        auto* heart = new IconButton(QStringLiteral("Corazon%1").arg(number), QPixmap(), QString(), this);
        heart->setFixedSize(50, 50);
        // The number is captured by value, so each button keeps its own after the loop moves on.
        connect(heart, &IconButton::pressed, this, [this, number] { emit heartPressed(number); });
        layout->addWidget(heart);
        m_hearts[number - 1] = heart;
    }
}

void HeartFlags::showFlag(const QString& flag)
{
    // Zero matches no heart, so an empty flag greys all four.
    int chosen = 0;
    if (!flag.isEmpty()) {
        bool number = false;
        chosen = flag.toInt(&number);
        // Comparing with the number written back rejects forms such as "02", which toInt reads as
        // 2.
        if (!number || chosen < 1 || chosen > 4 || flag != QString::number(chosen))
            return;
    }
    for (int number = 1; number <= 4; ++number)
        heart(number)->setPicture(number == chosen ? colouredHeart(number) : Pictures::gris());
}
