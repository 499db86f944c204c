#pragma once

#include "output/TextFlow.h"
#include "output/TimesText.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class HistoryPageWriter;
class HistoryPrintSources;
class MyDynaPDFMBS;

// The rows of a clinical-history page's fixed layout, written from the top of the page down, each
// text whole. A row stands at its layout place, moved down as far as the rows above it moved; a
// text that wraps moves the rows below it down past its extra lines, so nothing is printed over
// it. What does not fit above the page's bottom (the signature caption, the footer band) goes on
// on further pages: a text from the line it had reached, beside the texts of its row that go on
// too, then the rows after it in their order. A heading goes with the row below it. A page whose
// texts keep to their lines prints exactly as laid out.
class HistoryRows {
public:
    // A text of the row at layout place y; rows are added from the top of the page down, the
    // texts of one row from the left.
    void text(double y, TimesText::Face face, double size, double left, double width, TimesText::Align align,
              const QString& text);
    // A text of the page's body: regular 9.
    void body(double y, double left, double width, TimesText::Align align, const QString& text);
    // A heading (bold 10, left-aligned) on a row of its own, kept with the row below it.
    void heading(double y, double left, double width, const QString& text);

    // Writes the rows at their layout places on the open page, down to `bottom`; gives whether
    // all of them were written. Those that were not wait for the second page (printTwoPages).
    bool write(MyDynaPDFMBS& document, double bottom);
    // As write, and what does not fit goes on on the printout's continuation pages.
    void writeThrough(MyDynaPDFMBS& document, double bottom);
    // The lowest line written on the open page.
    double lowest() const { return m_lowest; }

    // Prints a two-page history (TwoPageHistory) whose first page is written in rows, down to its
    // signature caption: what that page cannot hold goes on before the second page's body.
    using FirstPage = std::function<void(HistoryPageWriter& page, HistoryRows& rows, const QString& recordDate)>;
    static void printTwoPages(const QString& outputName, const HistoryPrintSources& sources, const FirstPage& firstPage,
                              const std::function<void(HistoryPageWriter& page)>& secondPage);

private:
    struct Item {
        TimesText::Face face;
        double size;
        double left;
        double width;
        TimesText::Align align;
        QString text;
        int nextLine = 0;
        int lineCount = -1; // unknown until first written

        bool done() const { return lineCount >= 0 && nextLine >= lineCount; }
    };
    struct Row {
        double y;
        bool keptWithNext = false;
        std::vector<Item> items;
    };

    void add(double y, const Item& item, bool keptWithNext);
    // What a history's first page could not hold goes on on the second page before its own body,
    // under the second page's patient heading, and on further pages under the same heading where
    // it needs them; the second page's body then begins a page of its own.
    void continueBeforeSecondPage(HistoryPageWriter& page);
    // Writes what waits from the area's top down on the open page, then on the printout's
    // continuation pages until all is written.
    void writeOnFrom(MyDynaPDFMBS& document, TextFlow::Area area);
    // Writes what waits on the open page, from the area's top down; gives whether all was written.
    bool writeOn(MyDynaPDFMBS& document, const TextFlow::Area& area);
    // Writes the rows from the next one on, each at its layout place moved down by `shift` (or
    // further); `anywhere` lets the first of them go on the page even where it finds no room.
    bool writeFrom(MyDynaPDFMBS& document, double shift, double bottom, bool anywhere);
    // Whether a row at top, and the row kept with it, can begin above bottom.
    bool hasRoom(std::size_t index, double top, double bottom) const;

    bool finished() const { return m_next == m_rows.size(); }

    std::vector<Row> m_rows;
    std::size_t m_next = 0;
    double m_lowest = 0;
};
