#include "output/LayoutItem.h"

namespace LayoutItems {

LayoutItem freeText(LayoutItem item)
{
    item.free = true;
    return item;
}

void draw(MyDynaPDFMBS& document, const QList<LayoutItem>& items)
{
    for (const LayoutItem& item : items) {
        if (!item.drawn)
            continue;
        if (item.free)
            TimesText::writeFree(document, item.family, item.face, item.size, item.box, item.align, item.text);
        else
            TimesText::write(document, item.family, item.face, item.size, item.box, item.align, item.text);
    }
}

} // namespace LayoutItems
