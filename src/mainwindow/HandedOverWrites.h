#pragma once

class QWidget;

// What the window handed over to be written in the background (saves of rows holding pictures,
// pictures being taken), seen to its outcome before the window may close: nothing typed goes
// unstored without the user knowing.
namespace HandedOverWrites {

// Waits, the window drawing meanwhile, until every write handed over has its outcome. False when
// one was refused (its page said why and shows again what was typed), or when typing refused
// earlier is still held and the user chose to go back to it.
bool settled(QWidget& window);

// Pictures still being taken go into their records and are written. False when one was refused:
// its page said why.
bool picturesStored(QWidget& window);

} // namespace HandedOverWrites
