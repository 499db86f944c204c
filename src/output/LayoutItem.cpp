#include "output/LayoutItem.h"

#include "output/MyDynaPDFMBS.h"


#include <algorithm>

namespace LayoutItems {

LayoutItem freeText(LayoutItem item)
{
    item.free = true;
    return item;
}

LayoutItem readingOn(LayoutItem item, double gap)
{
    item.free = true;
    item.readsOnGap = gap;
    return item;
}

LayoutItem row(LayoutItem item, double gap)
{
    item = readingOn(item, gap);
    item.follows = TextFlow::Follows::WrappedEndsReachingIn;
    return item;
}

LayoutItem beside(LayoutItem item)
{
    item.free = true;
    item.beside = true;
    return item;
}

QList<LayoutItem> closing(QList<LayoutItem> items)
{
    for (LayoutItem& item : items)
        item.closing = true;
    return items;
}

QList<LayoutItem> closingPrintout(QList<LayoutItem> items)
{
    for (LayoutItem& item : items) {
        item.closing = true;
        item.closes = TextFlow::Closes::Printout;
    }
    return items;
}

namespace {

// Boxes closer than this are taken as touching, not overlapping.
constexpr double Tolerance = 0.5;
// A line's height per point of its size, rounded up over the faces the layouts write in.
constexpr double LineHeightPerPoint = 1.15;

// Whether the item's text takes a single line of its box: a text that wraps is a row of its own,
// whose further lines move what stands below them, never a heading.
bool keepsToOneLine(MyDynaPDFMBS& document, const LayoutItem& item)
{
    if (item.text.contains(QLatin1Char('\n')) || item.text.contains(QLatin1Char('\r')))
        return false;
    // Boxes are cut at the right margin.
    const double room = std::min(item.box.width, document.GetPageWidth() - MyDynaPDFMBS::PageMargin - item.box.x);
    return TimesText::width(document, item.family, item.face, item.size, item.text) <= room;
}

// A fixed one-line item listed right before a free text and standing above it, in its column, is
// the text's heading.
bool headsText(MyDynaPDFMBS& document, const LayoutItem& item, const LayoutItem& text)
{
    return !item.free && text.free && text.drawn && item.box.y < text.box.y
        && item.box.x < text.box.x + text.box.width && item.box.x + item.box.width > text.box.x
        && keepsToOneLine(document, item);
}

// Whether the whole of a fixed item's text stands on the page from its place down, above the
// bottom margin.
bool fitsOnPage(MyDynaPDFMBS& document, const LayoutItem& item)
{
    const double end = item.box.y
        + TimesText::height(document, item.family, item.face, item.size, item.box, item.align, item.text);
    return end <= document.GetPageHeight() - MyDynaPDFMBS::PageMargin + Tolerance;
}

// Where the item's words stand across the page: a fixed text that keeps to one line by its
// alignment, any other (a free text may take any length) across its whole box.
std::pair<double, double> inkAcross(MyDynaPDFMBS& document, const LayoutItem& item)
{
    const double right = std::min(item.box.x + item.box.width, document.GetPageWidth() - MyDynaPDFMBS::PageMargin);
    if (item.free || !keepsToOneLine(document, item))
        return {item.box.x, right};
    const double width = TimesText::width(document, item.family, item.face, item.size, item.text);
    switch (item.align) {
    case TimesText::Centred: {
        const double left = item.box.x + (right - item.box.x - width) / 2;
        return {left, left + width};
    }
    case TimesText::Right:
        return {right - width, right};
    default:
        return {item.box.x, item.box.x + width};
    }
}

// The items with every box that would carry its words into an item beside it, to its right on its
// first line, ending before that item: the layout's places assume a logo of the usual shape, and
// another shape moves a column's start into its neighbour's. Boxes whose words keep clear stay
// as laid out.
QList<LayoutItem> clearOfTheirNeighbours(MyDynaPDFMBS& document, QList<LayoutItem> items)
{
    for (LayoutItem& item : items) {
        if (!item.drawn || item.text.isEmpty())
            continue;
        for (const LayoutItem& beside : std::as_const(items)) {
            if (&beside == &item || !beside.drawn || beside.text.isEmpty() || beside.box.x <= item.box.x + Tolerance)
                continue;
            // Their first lines share a height, their sizes measured from their tops.
            if (beside.box.y >= item.box.y + item.size - Tolerance || beside.box.y + beside.size <= item.box.y + Tolerance)
                continue;
            const auto [left, right] = inkAcross(document, item);
            const auto [besideLeft, besideRight] = inkAcross(document, beside);
            if (besideLeft > left + Tolerance && right > besideLeft - Tolerance && besideRight > left)
                item.box.width = std::max(0.0, besideLeft - TextFlow::Gap - item.box.x);
        }
    }
    return items;
}

// Hands a free text to the flow, under its heading when it has one.
void addFree(TextFlow& flow, const LayoutItem& item, const std::optional<TimesText::Heading>& heading = {})
{
    if (item.beside)
        flow.addReadingOnBeside(item.family, item.face, item.size, item.box, item.align, item.text, heading);
    else if (item.readsOnGap)
        flow.addReadingOn(item.family, item.face, item.size, item.box, item.align, item.text, *item.readsOnGap,
                          heading, item.follows);
    else
        flow.add(item.family, item.face, item.size, item.box, item.align, item.text, heading);
}

// Hands the items of a closing block to the flow, which draws it.
void addBlock(TextFlow& flow, const QList<LayoutItem>& block)
{
    if (block.isEmpty())
        return;
    double left = block.first().box.x;
    double right = left;
    const double top = block.first().box.y;
    double bottom = top;
    for (const LayoutItem& item : block) {
        left = std::min(left, item.box.x);
        right = std::max(right, item.box.x + item.box.width);
        bottom = std::max(bottom, item.box.y + item.size * LineHeightPerPoint);
    }
    flow.addBlock({left, top, right - left, bottom - top}, block.first().size,
                  [block](MyDynaPDFMBS& page, double shift) {
                      for (LayoutItem item : block) {
                          item.box.y += shift;
                          TimesText::write(page, item.family, item.face, item.size, item.box, item.align, item.text);
                      }
                  },
                  block.first().closes);
}

void addTo(TextFlow& flow, MyDynaPDFMBS& document, const QList<LayoutItem>& laidOut)
{
    const QList<LayoutItem> items = clearOfTheirNeighbours(document, laidOut);
    flow.setKeepingBelowRows(true);
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items.at(index).closing) {
            QList<LayoutItem> block;
            for (; index < items.size() && items.at(index).closing; ++index) {
                if (items.at(index).drawn)
                    block.append(items.at(index));
            }
            --index;
            addBlock(flow, block);
            continue;
        }
        if (!items.at(index).drawn)
            continue;
        const LayoutItem& item = items.at(index);
        if (index + 1 < items.size() && headsText(document, item, items.at(index + 1))) {
            LayoutItem text = items.at(++index);
            // An empty text leaves its row's heading to the next text of the row.
            while (text.text.isEmpty() && index + 1 < items.size() && items.at(index + 1).beside
                   && items.at(index + 1).drawn) {
                LayoutItem next = items.at(++index);
                next.beside = false;
                next.readsOnGap = text.readsOnGap;
                next.follows = text.follows;
                text = next;
            }
            const TimesText::Heading heading{item.family, item.face, item.size, item.box, item.align, item.text};
            // A heading without its text still follows a text above it that goes on past the page,
            // and reads on where its text would have.
            if (text.text.isEmpty()) {
                LayoutItem alone = item;
                alone.readsOnGap = text.readsOnGap;
                alone.follows = text.follows;
                addFree(flow, alone);
            } else {
                addFree(flow, text, heading);
            }
        } else if (item.free || !fitsOnPage(document, item)) {
            // A fixed text too long for the rest of its page goes on as free texts do.
            addFree(flow, item);
        } else {
            flow.addFixedRow(item.family, item.face, item.size, item.box, item.align, item.text);
        }
    }
    flow.setKeepingBelowRows(false);
}

} // namespace

void draw(MyDynaPDFMBS& document, const QList<LayoutItem>& items)
{
    addTo(document.Flow, document, items);
}

void drawNow(MyDynaPDFMBS& document, const QList<LayoutItem>& items)
{
    TextFlow flow;
    addTo(flow, document, items);
    flow.finishPage(document);
}

} // namespace LayoutItems
