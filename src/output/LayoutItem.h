#pragma once

#include "output/TextFlow.h"
#include "output/TimesText.h"

#include <QList>
#include <QString>

#include <optional>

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
    bool closing = false; // one of a block that closes the free texts above it (see LayoutItems::closing)
    TextFlow::Closes closes = TextFlow::Closes::Page; // what that block closes
    // A free text that reads on from those above it, this far under their ends (see LayoutItems::readingOn),
    // moved by the ends its rule names (see LayoutItems::row).
    std::optional<double> readsOnGap = std::nullopt;
    TextFlow::Follows follows = TextFlow::Follows::Ends;
    bool beside = false; // on one line with the row before it (see LayoutItems::beside)
};

namespace LayoutItems {

// The item as a free text.
LayoutItem freeText(LayoutItem item);

// The item as a free text that reads on from the free texts above it in its column (a diagnosis
// under the one before it): it stands at its place, or `gap` points under their ends when they
// reach down to it (see TextFlow::addReadingOn). Listed right after its heading, the heading goes
// with it, and reads on in its place when the text is empty.
LayoutItem readingOn(LayoutItem item, double gap);

// The item as a row of a form that reads on from the rows above it in its column: it keeps its
// place unless a text above it that wrapped reaches into it, then stands `gap` points under that
// text's end, and moves the rows after it as far (TextFlow::Follows::WrappedEndsReachingIn).
LayoutItem row(LayoutItem item, double gap = TextFlow::Gap);

// The item as a text of the row listed right before it, on one line with that row's first text
// and in its own column (see TextFlow::addReadingOnBeside). Listed right after its heading, the
// heading goes with it. A row's heading goes with the first of its texts that is not empty.
LayoutItem beside(LayoutItem item);

// The items as one block that closes the free texts above it (diagnoses, a signature): it stands
// at its place while those texts end above it, and follows the end of one that goes on past the
// page (see TextFlow::addBlock).
QList<LayoutItem> closing(QList<LayoutItem> items);
// As closing, a block that closes the printout (a history's signature): where the texts above it
// go on past the page, it closes the texts of the layout's following pages instead
// (see TextFlow::Closes).
QList<LayoutItem> closingPrintout(QList<LayoutItem> items);

// Hands the drawn items in order to the page's flow (see TextFlow), which draws them when the page
// is finished. A fixed item stands at its place, unless a text above it that wrapped reaches into
// its first line: then it goes below that text's end, and every item after it moves down as far,
// so that no two texts are written over each other and the layout keeps its shape; items whose
// texts keep to their lines stand exactly where they are laid out. An item listed right before a
// free text, above it in its column, is the text's heading and goes wherever the text goes. A
// box's height never cuts a text: a fixed text too long for the rest of its page (past the bottom
// margin) goes on on further pages as a free text does.
void draw(MyDynaPDFMBS& document, const QList<LayoutItem>& items);

// As draw, on the open page at once: the heading of a continuation page, drawn before the texts
// that continue under it.
void drawNow(MyDynaPDFMBS& document, const QList<LayoutItem>& items);

} // namespace LayoutItems
