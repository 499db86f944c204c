#pragma once

#include "output/TimesText.h"

#include <QString>

#include <functional>
#include <vector>

class MyDynaPDFMBS;

// The free texts of a printout (a note, a report, an indication: whatever the user wrote, of any
// length). A free text is written at its box's top-left corner like any text, but it ends above
// the first thing drawn below its top in its column on that page: the next block, a picture, the
// signature, the footer band; failing those, the page's bottom edge. Its box's height does not cut
// it. What does not fit continues on further pages, each opened by the printout's continuation,
// which draws the layout's continuation heading and gives the area the continued texts fill; texts
// that continued side by side go on side by side, one above another where their columns meet.
// Nothing of a free text is ever left out. A text that fits is drawn exactly where and as it would
// have been drawn by TimesText::write.
class TextFlow {
public:
    // Where continued texts may stand on a continuation page: from top down to bottom.
    struct Area {
        double top;
        double bottom;
    };
    // Opens a continuation page (the open page is ended) and draws its heading.
    using Continuation = std::function<Area(MyDynaPDFMBS& document)>;

    // Without a continuation of its own, a printout continues on blank pages.
    static constexpr Area BlankPage{50, 742};

    void setContinuation(Continuation continuation) { m_continuation = std::move(continuation); }

    // A free text of the open page, drawn when the page is finished, once all that stands below it
    // is drawn.
    void add(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
             TimesText::Align align, const QString& text);

    // Draws the page's free texts, and their continuation pages where they need them. A printout
    // calls it before it ends a page on which free texts were written; the last page of the
    // continuation stays open.
    void finishPage(MyDynaPDFMBS& document);

private:
    struct Text {
        QString family;
        TimesText::Face face;
        double size;
        TimesText::Box box;
        TimesText::Align align;
        QString text;
        int nextLine = 0;
        int lineCount = -1; // unknown until first drawn
        double top = 0;     // where its next line stands on the open page
        bool placed = true; // has a place on the open page
    };

    std::vector<Text> m_texts;
    Continuation m_continuation;
};
