#pragma once

#include "output/TimesText.h"

#include <QList>
#include <QString>

class MyDynaPDFMBS;

// One text of a fixed layout as a row of its table: what it says, its box, alignment and font,
// and whether it is drawn at all. A layout lists its rows in drawing order.
struct LayoutItem {
    QString text;
    TimesText::Box box;
    TimesText::Align align;
    TimesText::Face face;
    double size;
    bool drawn = true;
    QString family = QStringLiteral("Times");
    bool free = false; // a free text (TimesText::writeFree)
};

namespace LayoutItems {

// The item as a free text.
LayoutItem freeText(LayoutItem item);

// Writes the drawn items in order, each right after its own font call. An item listed right before
// a free text, above it in its column, is the text's heading and goes wherever the text goes.
void draw(MyDynaPDFMBS& document, const QList<LayoutItem>& items);

} // namespace LayoutItems
