#include "output/LayoutItem.h"

namespace LayoutItems {

LayoutItem freeText(LayoutItem item)
{
    item.free = true;
    return item;
}

namespace {

// A fixed item listed right before a free text and standing above it, in its column, is the
// text's heading.
bool headsText(const LayoutItem& item, const LayoutItem& text)
{
    return !item.free && text.free && text.drawn && item.box.y < text.box.y
        && item.box.x < text.box.x + text.box.width && item.box.x + item.box.width > text.box.x;
}

} // namespace

void draw(MyDynaPDFMBS& document, const QList<LayoutItem>& items)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        const LayoutItem& item = items.at(index);
        if (!item.drawn)
            continue;
        if (index + 1 < items.size() && headsText(item, items.at(index + 1))) {
            const LayoutItem& text = items.at(++index);
            TimesText::writeFreeUnder(document, {item.family, item.face, item.size, item.box, item.align, item.text},
                                      text.family, text.face, text.size, text.box, text.align, text.text);
        } else if (item.free) {
            TimesText::writeFree(document, item.family, item.face, item.size, item.box, item.align, item.text);
        } else {
            TimesText::write(document, item.family, item.face, item.size, item.box, item.align, item.text);
        }
    }
}

} // namespace LayoutItems
