#pragma once

#include "output/TimesText.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class MyDynaPDFMBS;

// The free texts of a printout (a note, a report, an indication: whatever the user wrote, of any
// length). A free text is written at its box's top-left corner like any text, but it ends above
// the first thing drawn below its top in its column on that page: a picture, the footer band;
// failing those, the page's bottom edge. What the flow places below it there (the next section, a
// closing block) does not cut it: that follows its end, and the text takes the room its page has,
// as far down as the continuation pages go. Its box's height does not cut it. What does not fit
// continues on further pages, each opened by the printout's continuation, which draws the layout's
// continuation heading and gives the area the continued texts fill; texts that continued side by
// side go on side by side, one above another where their columns meet. A line that ends
// in a colon introduces what follows it: it never ends a page while its text goes on, unless what
// follows is another such caption. A closing text so introduced names itself again, as continued,
// on a page it goes on onto.
// A text never stands between another and that one's continuation: a text below one that
// continues, in its column, goes after that continuation's end, with its heading. Nothing of a
// free text is ever left out. A text that fits is drawn exactly where and as it would have been
// drawn by TimesText::write.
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
    // Between an item that had to move down and the end of what pushed it there.
    static constexpr double Gap = 2;

    // `bottom` is that of the area the continuation gives: where its pages end the texts.
    void setContinuation(Continuation continuation, double bottom = BlankPage.bottom)
    {
        m_continuation = std::move(continuation);
        m_continuedBottom = bottom;
    }

    // Where the free texts of the open page end at the latest, for a layout that keeps a band of
    // every page below them clear with nothing drawn there (a half sheet): page 1 then ends where
    // its continuation pages do. Unset, they may run to the page's bottom edge.
    void setPageBottom(double bottom) { m_pageBottom = bottom; }

    // Ends the open page and opens a continuation page (see Continuation), as the free texts do:
    // whatever else runs on past a page (a table, pictures) continues under the same heading.
    Area continuePage(MyDynaPDFMBS& document);

    // The label written above a free text: it stands where it was placed while its text keeps its
    // place, and moves along with the text when the text has to move.
    using Heading = TimesText::Heading;

    // A free text of the open page, drawn when the page is finished, once all that stands below it
    // is drawn. An empty text is left out, with its heading.
    void add(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
             TimesText::Align align, const QString& text, const std::optional<Heading>& heading = std::nullopt);

    // Which ends of the texts above it move a text that reads on.
    enum class Follows {
        // Every end that comes within its gap of its place.
        Ends,
        // Only an end that reaches into its place: the rows of a form, laid out as close as their
        // lines, keep their places while their texts keep to them. A row moved down moves the rows
        // after it as far, so that the form keeps its shape.
        EndsReachingIn,
        // As EndsReachingIn, counting only texts that start above it and took more than one line
        // on the page, and those that go on from an earlier page: rows laid out one line apart keep
        // their places even where a line reaches a little into the row below it, and texts that
        // start on one line keep their places beside one that wraps.
        WrappedEndsReachingIn,
    };

    // A free text that reads on from the free texts added before it in its column (the diagnoses
    // under a note, a line each; an examination under the vital signs; a list under a report; the
    // rows of a form): it stands at its box's place, or `gap` points under their ends when they
    // reach down to it (see Follows), and never cuts them. Where what stands below leaves it no
    // room there for its heading and first lines, it starts on the next page. Otherwise as add.
    void addReadingOn(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                      TimesText::Align align, const QString& text, double gap,
                      const std::optional<Heading>& heading = std::nullopt, Follows follows = Follows::Ends);

    // A free text that reads on beside the last text added, on one line with it (the left eye's
    // finding beside the right eye's under the finding's name; the measures' columns): the texts
    // of a row start together, below the ends of the texts above any of them, the first one's
    // heading going with them, and each goes on in its own column (a text of the row that would
    // reach into this one's ends before it). An empty text is left out but still holds its row
    // below the texts above its column. Beside a closing block, it closes the texts above with
    // it (see addClosing). Otherwise as addReadingOn.
    void addReadingOnBeside(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                            TimesText::Align align, const QString& text,
                            const std::optional<Heading>& heading = std::nullopt);

    // A block of fixed texts at a fixed place among the page's free texts (diagnoses, a signature),
    // `box` the band it takes: drawn, moved by `shift`, when the page is finished. It stands where
    // it was placed unless a text above it in its columns reaches into it or goes on past the page:
    // then it follows that text's end, `size` points below it (its first line's size), on the page
    // where the text ends. Where its place leaves it no room above what stands below it (the
    // footer), it stands as low as the page leaves it room, under the texts above it. It closes
    // the texts above it, as addClosing says.
    // What a block closes: the texts above it on its page, or the whole printout (a history's
    // signature). Where the texts above it go on past its page, a block that closes the printout
    // waits for the texts the layout writes on its following pages and closes the last of them,
    // at its place there or after their end.
    enum class Closes { Page, Printout };
    using BlockDrawing = std::function<void(MyDynaPDFMBS& document, double shift)>;
    void addBlock(const TimesText::Box& box, double size, BlockDrawing draw, Closes closes = Closes::Page);

    // A free text that closes the free texts above it in its columns (a next appointment under
    // the drug lines): it never stands alone on a page. Where it would not fit after the end of the
    // text it closes on that text's last page, the text leaves its last lines (two at most) to the
    // next page, where it follows them. Laid out below the area a continuation page gives the
    // continued texts, it keeps its place there on the page where they end: they never reach into
    // it. Too long for the room it has, it goes on with two lines at least, never its last alone.
    // Otherwise as add.
    void addClosing(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                    TimesText::Align align, const QString& text);

    // A table among the page's free texts (a drug table), `box` its place and columns: placed as a
    // free text is, it ends above what stands below its top in its column, follows the end of a
    // text above it there that goes on past the page, and goes on on further pages while rows
    // remain; what closes it keeps its last row with it, as addClosing says of a text's lines.
    // `draw` draws on the open page, from `top`, the rows that end above `bottom` and gives whether
    // rows remain; `measure` tells what that would draw, drawing nothing. It needs room for a row
    // of `rowHeight` where it starts.
    using TableDrawing = std::function<bool(MyDynaPDFMBS& document, double top, double bottom)>;
    struct TablePart {
        std::vector<double> rowEnds; // where each row drawn whole ends, top to bottom
        double end;                  // the bottom of its lowest line of text
        bool more;                   // rows, or the rest of one, remain
    };
    using TableMeasuring = std::function<TablePart(double top, double bottom)>;
    void addTable(const TimesText::Box& box, double rowHeight, TableDrawing draw, TableMeasuring measure);
    // A table that reads on from the free texts added before it in its column (a drug table under
    // the vital signs), as addReadingOn places a text; otherwise as addTable.
    void addTableReadingOn(const TimesText::Box& box, double rowHeight, double gap, TableDrawing draw,
                           TableMeasuring measure);

    // A fixed text of a layout (a label, the patient's name, a title) as a row of its form that
    // reads on as Follows::WrappedEndsReachingIn says, `Gap` under what wrapped into it: it keeps
    // its place while the texts above it keep to their lines.
    void addFixedRow(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                     TimesText::Align align, const QString& text);

    // Whether the texts and blocks added from here on that are no rows of a form (see Follows)
    // keep their places relative to the rows before them. A text stands where the layout put it
    // moved as far down as those rows were, and below the end of one above it that wrapped into
    // it. A block (a signature) moves as far as the fixed rows and such texts before it (see
    // addFixedRow), and below what was moved into it; the rows above it end above it. Otherwise, as at first, each keeps its own place.
    void setKeepingBelowRows(bool keeping) { m_keepingBelowRows = keeping; }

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
        std::optional<Heading> heading;
        int nextLine = 0;
        int lineCount = -1; // unknown until first drawn
        double top = 0;     // where its next line stands on the open page
        bool placed = true; // has a place on the open page
        BlockDrawing block = {}; // a block of fixed texts instead of a text (see addBlock)
        TableDrawing table = {}; // a table instead of a text (see addTable); its lines are its pages
        TableMeasuring measureTable = {};
        double end = 0;          // the bottom of its lowest line on the open page; 0 before any
        bool readsOn = false;    // reads on from the texts before it (see addReadingOn)
        double gap = size;       // between the ends of the texts before it here and its start
        Follows follows = Follows::Ends;
        bool wrappedHere = false; // took more than one line on the open page, or went on from an earlier one
        double moved = 0; // how far below its place it starts on the first page
        bool belowRows = false; // moves as far as the rows before it (see setKeepingBelowRows)
        bool fixedRow = false;  // a fixed text of a layout (see addFixedRow)
        bool closing = false;   // closes the texts above it (see addClosing); every block does
        bool closesPrintout = false; // a block that closes the printout (see Closes)
        bool belowArea = false; // keeps its place below the area of the open continuation page
        // The columns whose texts it follows: its box's, and those of the texts beside it.
        double columnLeft = box.x;
        double columnRight = box.x + box.width;
        std::optional<std::size_t> rowStart = std::nullopt; // the first text of its row, when it stands beside it

        // A row of a form (see Follows): it reads on by the rows' rule.
        bool isRow() const { return readsOn && follows != Follows::Ends; }
        // Placed by the rows' rule on the first page: a row, or a text kept below rows.
        bool movesWithRows() const { return isRow() || (belowRows && !readsOn && !block); }
        // How far its heading stands above it; 0 without one.
        double headingDrop() const { return heading ? box.y - heading->box.y : 0; }
        // Where it begins on the open page, its heading included.
        double leadTop() const { return top - headingDrop(); }
        bool finished() const { return nextLine == lineCount; }
    };

    // The open page as its texts are placed and drawn.
    struct Page {
        MyDynaPDFMBS& document;
        Area area;
        double width;
        double continuedBottom; // where the continuation pages end their texts
        bool continuation = false; // a page the continuation opened
        bool drawnHere = false;    // a free text was drawn on it
        qsizetype headInk = 0;     // of its drawn boxes, those drawn before its free texts (its heading)
    };

    // The one column of the page a text answers to: its box's across, widened by the texts beside
    // it in its row (see addReadingOnBeside), within the page.
    struct Column {
        double left;
        double right;
    };
    static Column columnOf(const Page& page, const Text& text);
    // The top of the first of the drawn boxes below `top` in the column, else `floor`.
    static double firstInkBelow(const QList<QRectF>& drawn, Column column, double top, double floor);
    // Whether the two texts' boxes share a column of the page.
    static bool sharesColumn(const Text& earlier, const Text& text, double pageWidth);
    // Whether the earlier text stands in a column that the text (with its row) follows.
    static bool follows(const Text& earlier, const Text& text, double pageWidth);
    // A text beside the first of its row that has yet to start goes on that one's line, which
    // that one found room for across the row: whether it has its place on the open page, or
    // nothing when that one started on an earlier page and this one is placed as any other.
    static std::optional<bool> placeBeside(const std::vector<Text>& texts, Text& text);

    // Whether the end of the earlier text moves a text standing at `top` down, `gap` under it.
    static bool movedBy(const Text& earlier, Follows movedWhere, double gap, double top);
    // How far the last row of a form before the text (or text kept below rows) was moved down on
    // the first page (see Follows): as far as the text's own row moves, when it is one; 0 for a
    // text that keeps its own place. A block kept below rows answers to the fixed rows and the
    // texts kept below rows alone: the rows of a form that wrap leave it at its place.
    static double movedRows(const std::vector<Text>& texts, const Text& text);
    // The place on the first page of a text or block kept below rows that is no row itself: moved
    // down by `moved` (as far as the rows before it moved, see movedRows), and below the end of a row above it that wrapped into it (for
    // a block, of any text above it that was moved into it).
    static double placeBelowRows(const Page& page, const std::vector<Text>& texts, const Text& text, double moved);
    // Where a text that has not started yet begins on the open page, its heading included, as far
    // as the texts drawn before it tell.
    static double expectedLeadTop(const Page& page, const std::vector<Text>& texts, const Text& text);
    // Where a text, block or table that neither reads on nor is kept below rows begins on the
    // first page, its heading included: at its place, or its gap under the end of what the layout
    // put above it in its column when that reaches into its place, as on a continuation page.
    static double belowEndsReachingIn(const std::vector<Text>& texts, const Text& text, double pageWidth);
    // `top`, or `gap` under the ends of the texts before `text` on the open page that it follows
    // and that move it (see Follows): at their places on the first page as the text says, every
    // end where texts were moved on.
    static double belowEndsBefore(const std::vector<Text>& texts, const Text& text, double pageWidth, double top,
                                  Follows movedWhere, double gap);

    // Placing: gives whether the text of `index` has its place on the open page (its top then
    // set), or waits for a later page.
    static bool place(Page& page, std::vector<Text>& texts, std::size_t index);
    // Its place on the first page when it reads on from the texts above it; false without room there.
    static bool placeReadingOn(const Page& page, const std::vector<Text>& texts, Text& text);
    // Its place when it was moved off its own: on the page's area under what went before it.
    static bool placeOnArea(const Page& page, const std::vector<Text>& texts, Text& text);
    // What closes the texts and is laid out below their area keeps its place there, which nothing
    // that goes on there reaches, below `top` at the highest: where it has room there, and nothing
    // drawn stands between it and where it would follow their ends.
    static void placeBelowArea(const Page& page, const std::vector<Text>& texts, Text& text, double top);
    // The one test of every placement: whether the placed text has the room it needs where it
    // starts on the open page (a block whole, a table a row, a text its heading with its first
    // line), above the page's bottom and clear of what the page drew.
    static bool hasRoomToStart(const Page& page, const std::vector<Text>& texts, const Text& text);
    // Where the room the text needs to start on the open page ends, from its top: a block's whole
    // band, a table's first row, a text's first line.
    static double startEnd(const Text& text);
    // The fit test that every placement answers to: whether that room ends above `bottom`.
    static bool fitsAbove(const Text& text, double bottom);
    // The one end of the open page for a text, block or table: the bottom of its area (of the
    // page's room for what is laid out below a continuation page's area), never past where the
    // document prints a line at all, the page's margin above its bottom edge.
    static double pageEnd(const Page& page, const Text& text);
    // The top of the first thing the page drew below `top` in the text's columns, else the page's end.
    static double floorBelow(const Page& page, const Text& text, double top);
    // A block without room at its place rises to the lowest place with room above what stands
    // below its place, no higher than the ends of the texts above it: whether it found one (its
    // top then set).
    static bool riseIntoRoom(const Page& page, const std::vector<Text>& texts, Text& block);

    // Keeping a closing text or block with the text it closes: the one that closes the text of
    // `index`, when no other text still to end on the page stands between them in its columns.
    static std::optional<std::size_t> closingAfter(const std::vector<Text>& texts, std::size_t index, double pageWidth);
    // Where the text must end on the open page, given `bottom`, so that what closes it does not
    // stand alone on the next page: `bottom`, or above its last lines (a table's rows) there;
    // nothing when the whole text goes to the next page with it.
    static std::optional<double> bottomKeepingClosing(const Page& page, const std::vector<Text>& texts, Text& text,
                                                      double bottom);

    // Where a text that goes on past the page ends on it, given `bottom`, so that lines that
    // belong together stand on one page: a closing text leaves two lines at least to the next
    // page, and a line that ends in a colon (a caption) never ends a page but goes on with what
    // it introduces, unless another caption follows it. Nothing when the text has to start on the
    // next page.
    static std::optional<double> bottomKeepingLinesTogether(const Page& page, const Text& text, double bottom);

    // Drawing: where a placed text must end on the open page.
    static double bottomFor(const Page& page, const std::vector<Text>& texts, const Text& text);
    // Draws what fits of a placed text, or its block; gives whether anything was drawn.
    static bool draw(Page& page, const std::vector<Text>& texts, Text& text);
    // Draws the text's heading above the text's place on the open page.
    static void drawHeading(MyDynaPDFMBS& document, const Text& text);
    // A closing text introduced by a caption (its first line ends in a colon) that goes on onto a
    // continuation page names itself there: the caption, marked as continued, stands where its
    // lines go on, which move down under it.
    static void drawContinuedCaption(MyDynaPDFMBS& document, Text& text);
    // Takes out of `texts` the blocks that close the printout and follow a text that goes on past
    // the layout's page: they wait for the texts of the following pages (see Closes).
    std::vector<Text> closingOfPrintoutPutOff(std::vector<Text>& texts, double pageWidth);

    std::vector<Text> m_texts;
    std::vector<Text> m_closingOfPrintout; // put off until the next page the layout writes
    bool m_finishing = false;              // the pages it ends meanwhile hold no texts of their own
    Continuation m_continuation;
    double m_continuedBottom = BlankPage.bottom;
    std::optional<double> m_pageBottom;
    bool m_keepingBelowRows = false;
};
