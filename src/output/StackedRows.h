#pragma once

#include "output/TextFlow.h"
#include "output/TimesText.h"

#include <QString>

#include <optional>
#include <vector>

class MyDynaPDFMBS;

// The rows of a fixed layout placed from the top of the page down, within a band of columns (the
// texts that start between its left and right edges). A row stands where the layout puts it, moved
// down by as much as the rows above it were moved; when what stands above that place reaches into
// it (a value that wrapped; which lines count is the layout's choice, MovedBy), the row goes below
// it, a small gap apart, and every row placed after it moves down with it. A page whose texts keep
// to their lines prints exactly as laid out.
//
// The texts a layout writes through the rows (write) are never cut: each ends above the rows'
// bottom (where the page's closing band begins: the signature caption, the footer) and above the
// first thing drawn below its top in its column; the rest continues on the printout's continuation
// pages (TextFlow::continuePage), side by side with the rest of its row. A row that no longer
// starts above that bottom goes there whole, with its heading, and the rows after it follow it.
class StackedRows {
public:
    // What moves a row down.
    enum class MovedBy {
        // Whatever is drawn in the band and reaches into it: the rows' own lines, and the texts the
        // layout draws beside the rows.
        AnythingAbove,
        // Only the lines of the rows' own texts past their first, and those of a text that goes on
        // from an earlier page: rows laid out one line apart keep their places even where a line
        // of a text reaches a little into the row below it.
        WrappedLines,
    };

    // Rows that run to the page's bottom edge.
    StackedRows(MyDynaPDFMBS& document, double left, double right);
    // Rows that end above `bottom` on the open page.
    StackedRows(MyDynaPDFMBS& document, double left, double right, double bottom,
                MovedBy movedBy = MovedBy::AnythingAbove);

    // The top of a row the layout puts at y. What the rows above left for the next page goes
    // there first, and this row follows it.
    double top(double y);

    // A text of the row at box.y (its height is not used). A heading written above it goes
    // wherever the text starts.
    void write(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
               TimesText::Align align, const QString& text,
               const std::optional<TimesText::Heading>& heading = std::nullopt);

    // Writes on the next pages what the last row left; a layout calls it before it ends its page.
    void finish();

    // The lowest line the rows drew on the open page, their headings' included; 0 before any.
    double lowest() const { return m_lowest; }

private:
    // A text of a row: the face, box and words of any text written on the page (as a heading's).
    struct Text {
        TimesText::Heading written;
        std::optional<TimesText::Heading> heading; // not yet drawn
        int nextLine = 0;

        // Where it begins, its heading included.
        double leadTop() const { return heading ? heading->box.y : written.box.y; }
    };

    // Below what the band holds at y and what runs into it: y when nothing does.
    double clearOf(double y) const;
    // The top of the first thing drawn below y in the columns from left to right, or the area's bottom.
    double bottomBelow(double y, double left, double right) const;
    // Draws what fits of the text at its place; keeps the rest for the next page. A text that
    // must start draws its first line whatever room is left.
    void draw(Text text, bool mustStart);
    // Notes the lines drawn on the open page from index `from` of its drawn boxes; `movesRows`
    // when they move the rows below them.
    void noteLines(qsizetype from, bool movesRows);

    MyDynaPDFMBS& m_document;
    double m_left;
    double m_right;
    MovedBy m_movedBy;
    double m_moved = 0;
    double m_lastTop = 0;
    double m_reach = 0;  // the bottom of the lines on the open page that move the rows below them
    double m_lowest = 0; // of every line the rows drew on the open page
    // Where the rows may stand on the open page.
    TextFlow::Area m_area;
    std::vector<Text> m_leftOver;
};
