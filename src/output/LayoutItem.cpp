#include "output/LayoutItem.h"

namespace LayoutItems {

void draw(MyDynaPDFMBS& document, const QList<LayoutItem>& items)
{
    for (const LayoutItem& item : items) {
        if (item.drawn)
            TimesText::write(document, item.family, item.face, item.size, item.box, item.align, item.text);
    }
}

} // namespace LayoutItems
