#include "output/TextFlow.h"

#include "output/MyDynaPDFMBS.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace {

// Boxes closer than this are taken as touching, not overlapping.
constexpr double Tolerance = 0.5;
// Lines are measured in floating point; a line that ends within this of a text's top leaves it be.
constexpr double FitTolerance = 0.01;

bool sharesColumn(const QRectF& ink, double left, double right)
{
    return ink.left() < right - Tolerance && ink.right() > left + Tolerance;
}

double rightEdge(const TimesText::Box& box, double pageWidth)
{
    return std::min(box.x + box.width, pageWidth);
}

// The bottom of the lowest of the lines, or `bottom` when it is lower.
double lowestBottom(const QList<QRectF>& lines, double bottom)
{
    for (const QRectF& line : lines)
        bottom = std::max(bottom, line.bottom());
    return bottom;
}

} // namespace

void TextFlow::add(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                   TimesText::Align align, const QString& text, const std::optional<Heading>& heading)
{
    if (text.isEmpty())
        return;
    m_texts.push_back({family, face, size, box, align, text, heading, 0, -1, box.y, true});
    m_texts.back().belowRows = m_keepingBelowRows;
}

void TextFlow::addReadingOn(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                            TimesText::Align align, const QString& text, double gap,
                            const std::optional<Heading>& heading, Follows follows)
{
    add(family, face, size, box, align, text, heading);
    if (text.isEmpty())
        return;
    m_texts.back().readsOn = true;
    m_texts.back().gap = gap;
    m_texts.back().follows = follows;
}

void TextFlow::addReadingOnBeside(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                                  TimesText::Align align, const QString& text, const std::optional<Heading>& heading)
{
    Q_ASSERT(!m_texts.empty());
    const std::size_t last = m_texts.size() - 1;
    const std::size_t rowStart = m_texts.back().rowStart.value_or(last);
    Text& first = m_texts[rowStart];
    first.columnLeft = std::min(first.columnLeft, box.x);
    first.columnRight = std::max(first.columnRight, box.x + box.width);
    // Each goes on in its own column: a text of the row to its left ends before it.
    for (std::size_t index = rowStart; index <= last; ++index) {
        TimesText::Box& left = m_texts[index].box;
        if (left.x < box.x && left.x + left.width > box.x - Gap)
            left.width = std::max(0.0, box.x - Gap - left.x);
    }
    const double gap = first.gap;
    const bool closing = first.closing;
    addReadingOn(family, face, size, box, align, text, gap, heading, first.follows);
    if (m_texts.size() - 1 > last) {
        m_texts.back().rowStart = rowStart;
        m_texts.back().closing = closing;
    }
}

void TextFlow::addFixedRow(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                           TimesText::Align align, const QString& text)
{
    const std::size_t before = m_texts.size();
    addReadingOn(family, face, size, box, align, text, Gap, std::nullopt, Follows::WrappedEndsReachingIn);
    if (m_texts.size() > before)
        m_texts.back().fixedRow = true;
}

void TextFlow::addBlock(const TimesText::Box& box, double size, BlockDrawing draw, Closes closes)
{
    Text block{QString(), TimesText::Normal, size, box, TimesText::Left, QString(), std::nullopt, 0, 1, box.y, true};
    block.block = std::move(draw);
    block.belowRows = m_keepingBelowRows;
    block.closing = true;
    block.closesPrintout = closes == Closes::Printout;
    m_texts.push_back(std::move(block));
}

void TextFlow::addClosing(const QString& family, TimesText::Face face, double size, const TimesText::Box& box,
                          TimesText::Align align, const QString& text)
{
    const std::size_t before = m_texts.size();
    add(family, face, size, box, align, text);
    if (m_texts.size() > before)
        m_texts.back().closing = true;
}

void TextFlow::addTable(const TimesText::Box& box, double rowHeight, TableDrawing draw, TableMeasuring measure)
{
    Text table{QString(), TimesText::Normal, rowHeight, box, TimesText::Left, QString(), std::nullopt, 0, -1, box.y, true};
    table.table = std::move(draw);
    table.measureTable = std::move(measure);
    m_texts.push_back(std::move(table));
}

void TextFlow::addTableReadingOn(const TimesText::Box& box, double rowHeight, double gap, TableDrawing draw,
                                 TableMeasuring measure)
{
    addTable(box, rowHeight, std::move(draw), std::move(measure));
    m_texts.back().readsOn = true;
    m_texts.back().gap = gap;
}

void TextFlow::drawHeading(MyDynaPDFMBS& document, const Text& text)
{
    const Heading& heading = *text.heading;
    TimesText::Box box = heading.box;
    box.y = text.leadTop();
    TimesText::write(document, heading.family, heading.face, heading.size, box, heading.align, heading.text);
}

void TextFlow::drawContinuedCaption(MyDynaPDFMBS& document, Text& text)
{
    if (!text.closing)
        return;
    document.SetFont(text.family, text.face, text.size, true, MyDynaPDFMBS::CodePage);
    QList<QRectF> unused;
    QStringList first;
    document.FitFTextLines(text.box.x, text.top, text.box.width, text.align, text.text, 0, document.GetPageHeight(),
                           &unused, nullptr, &first);
    const QString caption = first.value(0).trimmed();
    if (!caption.endsWith(QLatin1Char(':')))
        return;
    const qsizetype inkBefore = document.DrawnOnPage().size();
    TimesText::write(document, text.family, text.face, text.size, {text.box.x, text.top, text.box.width, text.size},
                     text.align, caption.chopped(1) + QStringLiteral(" (continuación):"));
    text.top = lowestBottom(document.DrawnOnPage().mid(inkBefore), text.top);
}

TextFlow::Area TextFlow::continuePage(MyDynaPDFMBS& document)
{
    if (m_continuation)
        return m_continuation(document);
    document.EndPage();
    document.Append();
    return BlankPage;
}

bool TextFlow::sharesColumn(const Text& earlier, const Text& text, double pageWidth)
{
    return earlier.box.x < rightEdge(text.box, pageWidth) - Tolerance
        && rightEdge(earlier.box, pageWidth) > text.box.x + Tolerance;
}

bool TextFlow::follows(const Text& earlier, const Text& text, double pageWidth)
{
    return earlier.box.x < std::min(text.columnRight, pageWidth) - Tolerance
        && rightEdge(earlier.box, pageWidth) > text.columnLeft + Tolerance;
}

std::optional<bool> TextFlow::placeBeside(const std::vector<Text>& texts, Text& text)
{
    if (!text.rowStart || text.nextLine > 0)
        return std::nullopt;
    const Text& first = texts[*text.rowStart];
    if (first.nextLine == 0)
        return false;
    // That one started on an earlier page: this one goes on alone.
    if (first.end == 0)
        return std::nullopt;
    text.top = first.top;
    text.moved = first.moved;
    text.placed = true;
    return true;
}

bool TextFlow::movedBy(const Text& earlier, Follows movedWhere, double gap, double top)
{
    switch (movedWhere) {
    case Follows::Ends: return earlier.end + gap > top;
    case Follows::EndsReachingIn: return earlier.end > top + FitTolerance;
    case Follows::WrappedEndsReachingIn:
        return earlier.wrappedHere && earlier.top < top - Tolerance && earlier.end > top + Tolerance;
    }
    return true;
}

double TextFlow::belowEndsBefore(const std::vector<Text>& texts, const Text& text, double pageWidth, double top,
                                 Follows movedWhere, double gap)
{
    for (const Text& earlier : texts) {
        if (&earlier == &text)
            break;
        if (earlier.end > 0 && follows(earlier, text, pageWidth) && movedBy(earlier, movedWhere, gap, top))
            top = earlier.end + gap;
    }
    return top;
}

bool TextFlow::place(Page& page, std::vector<Text>& texts, std::size_t index)
{
    Text& text = texts[index];
    // Under the end of what the layout put above it and reaches into its place, before it asks
    // whether what it now stands under goes on past the page.
    if (!text.readsOn && !text.belowRows && text.placed && !page.continuation && text.nextLine == 0) {
        text.top = belowEndsReachingIn(texts, text, page.width) + text.headingDrop();
        text.moved = text.top - text.box.y;
    }
    // A text that goes on past the page, above this one in its column: this one goes after that
    // text's end, or it would read as its continuation. A text that reads on follows every text
    // before it in its column, wherever those were moved to; one kept below rows is judged where
    // the rows move it. What closes the texts before it closes those too that found no room on this
    // page, though a tall head pushed their places below its own: it follows them.
    const double top = expectedLeadTop(page, texts, text) + text.headingDrop();
    const bool followsUnfinished = std::any_of(texts.begin(), texts.begin() + std::ptrdiff_t(index), [&](const Text& earlier) {
        return !earlier.finished() && follows(earlier, text, page.width)
            && (!text.placed || text.readsOn || earlier.top < top - Tolerance || (text.closing && !earlier.placed));
    });
    if (followsUnfinished && (!text.placed || text.nextLine == 0)) {
        text.placed = false;
        return false;
    }
    const bool onArea = !text.placed;
    if (text.readsOn && text.placed && text.nextLine == 0 && !placeReadingOn(page, texts, text)) {
        text.placed = false;
        return false;
    }
    // A text beside the first of its row that has started takes the line that one found room for.
    const bool besideItsRow = text.rowStart && text.nextLine == 0 && texts[*text.rowStart].nextLine > 0
        && texts[*text.rowStart].end > 0;
    if (onArea && !placeOnArea(page, texts, text))
        return false;
    if (text.belowRows && !text.readsOn && !page.continuation && text.nextLine == 0) {
        text.top = placeBelowRows(page, texts, text, movedRows(texts, text));
        // A block goes along with the rows only as far as the page has room for it above what
        // stands below its own place (the footer), and no higher than that place.
        if (text.block) {
            const double own = placeBelowRows(page, texts, text, 0);
            text.top = std::max(own, std::min(text.top, floorBelow(page, text, own) - text.box.height));
        }
        text.moved = text.top - text.box.y;
    }
    if (besideItsRow || hasRoomToStart(page, texts, text) || (text.block && riseIntoRoom(page, texts, text)))
        return true;
    // Nothing drawn on this page yet: it starts at the area's top all the same, or every page
    // after it would stay as empty.
    if (onArea && !page.drawnHere) {
        text.top = page.area.top + (text.nextLine == 0 ? text.headingDrop() : 0);
        return true;
    }
    text.placed = false;
    return false;
}

bool TextFlow::placeReadingOn(const Page& page, const std::vector<Text>& texts, Text& text)
{
    if (const std::optional<bool> beside = placeBeside(texts, text))
        return *beside;
    // On the first page: at its place, or under the ends of the texts before it in its column.
    const double lead =
        belowEndsBefore(texts, text, page.width, text.leadTop() + movedRows(texts, text), text.follows, text.gap);
    text.top = lead + text.headingDrop();
    text.moved = text.top - text.box.y;
    return true;
}

double TextFlow::belowEndsReachingIn(const std::vector<Text>& texts, const Text& text, double pageWidth)
{
    const double place = text.box.y - text.headingDrop();
    double lead = place;
    for (const Text& earlier : texts) {
        if (&earlier == &text)
            break;
        // Only what the layout put above it: a text placed lower but listed first is no text it follows.
        const bool laidOutAbove = earlier.box.y - earlier.headingDrop() < place - Tolerance;
        if (earlier.end > lead + FitTolerance && laidOutAbove && follows(earlier, text, pageWidth))
            lead = earlier.end + text.gap;
    }
    return lead;
}

double TextFlow::movedRows(const std::vector<Text>& texts, const Text& text)
{
    if (text.follows == Follows::Ends && !text.belowRows)
        return 0;
    for (auto earlier = std::make_reverse_iterator(texts.begin() + (&text - texts.data())); earlier != texts.rend();
         ++earlier) {
        // A block answers to the layout's own places: the fixed rows and the texts kept below them.
        const bool laidOut = earlier->fixedRow || !earlier->isRow();
        if (earlier->movesWithRows() && earlier->end > 0 && (laidOut || !text.block))
            return earlier->moved;
    }
    return 0;
}

double TextFlow::placeBelowRows(const Page& page, const std::vector<Text>& texts, const Text& text, double moved)
{
    double lead = text.box.y - text.headingDrop() + moved;
    if (!text.block)
        return belowEndsBefore(texts, text, page.width, lead, Follows::WrappedEndsReachingIn, Gap) + text.headingDrop();
    // The texts above a block end above it, touching it at most, unless they were moved past its
    // place: then it follows them.
    for (const Text& earlier : texts) {
        if (&earlier == &text)
            break;
        if (earlier.end > lead + Tolerance && follows(earlier, text, page.width))
            lead = earlier.end + Gap;
    }
    return lead;
}

bool TextFlow::placeOnArea(const Page& page, const std::vector<Text>& texts, Text& text)
{
    if (const std::optional<bool> beside = placeBeside(texts, text))
        return *beside;
    // Under what already stands at the area's top in its column (a heading that wrapped into it)
    // and under the ends of the texts that went before it here, its gap apart.
    const Column column = columnOf(page, text);
    // The heading's lines in its column: the texts drawn here are followed as they say.
    QList<QRectF> heading;
    for (const QRectF& ink : page.document.DrawnOnPage().mid(0, page.headInk)) {
        if (::sharesColumn(ink, column.left, column.right))
            heading.append(ink);
    }
    std::sort(heading.begin(), heading.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    // Down to the end of what runs into the area's top, line after line (a name that wrapped).
    double reach = page.area.top;
    for (const QRectF& ink : std::as_const(heading)) {
        if (ink.bottom() > reach && ink.top() <= reach + Tolerance)
            reach = ink.bottom();
    }
    const double top = reach > page.area.top ? reach + text.size : page.area.top;
    // Its heading goes along when none of it was drawn yet.
    const double drop = text.nextLine == 0 ? text.headingDrop() : 0;
    text.top = belowEndsBefore(texts, text, page.width, top, Follows::Ends, text.gap) + drop;
    text.placed = true;
    placeBelowArea(page, texts, text, top);
    return true;
}

void TextFlow::placeBelowArea(const Page& page, const std::vector<Text>& texts, Text& text, double top)
{
    const double drop = text.headingDrop();
    if (!text.closing || text.nextLine > 0 || text.box.y - drop < page.area.bottom - Tolerance)
        return;
    const double following = text.top;
    text.top = belowEndsBefore(texts, text, page.width, std::max(top, text.box.y - drop), Follows::EndsReachingIn,
                               text.gap) + drop;
    text.belowArea = true;
    const QList<QRectF> drawn = page.document.DrawnOnPage();
    const Column column = columnOf(page, text);
    const bool passes = std::any_of(drawn.begin(), drawn.end(), [&](const QRectF& ink) {
        return ::sharesColumn(ink, column.left, column.right) && ink.top() > following - drop - Tolerance
            && ink.top() < text.top - drop - Tolerance;
    });
    if (passes || !hasRoomToStart(page, texts, text)) {
        text.top = following;
        text.belowArea = false;
    }
}

bool TextFlow::hasRoomToStart(const Page& page, const std::vector<Text>& texts, const Text& text)
{
    // What it takes where it starts: a block whole, a table a row, a text its heading (when it
    // starts here) together with its first line. It ends above what stands below it, as the text
    // itself would (a footer, a block or text still to come) ...
    const double lead = text.nextLine == 0 ? text.leadTop() : text.top;
    if (!fitsAbove(text, bottomFor(page, texts, text)))
        return false;
    const double end = startEnd(text);
    // ... and clear of what the page drew across the middle of its first line (its heading's, when
    // it has one) or within its heading. A row of a form answers only to what the page drew before
    // its texts (a footer, a picture), and not to a line above it that reaches a little into it:
    // the texts' own lines move it as its rule says.
    const Column column = columnOf(page, text);
    const double firstBottom = text.heading && text.nextLine == 0 ? text.top : end;
    const double middle = (lead + firstBottom) / 2;
    // Moved down on the first page by the rows above it, it passes nothing the layout drew below
    // its own place (the footer rule): nothing but the footer stands below it. What reads on
    // starts wherever what it follows ends.
    const double passedFrom =
        page.continuation || text.readsOn ? lead : std::min(lead, text.box.y - text.headingDrop());
    const QList<QRectF> drawn = page.document.DrawnOnPage();
    for (qsizetype index = 0; index < drawn.size(); ++index) {
        const QRectF& ink = drawn.at(index);
        const bool headInk = index < page.headInk;
        if (!::sharesColumn(ink, column.left, column.right) || (text.isRow() && !headInk))
            continue;
        const bool across = ink.top() < middle && ink.bottom() > middle;
        const bool within = ink.top() > lead - Tolerance && ink.top() < end - Tolerance;
        const bool passed = headInk && ink.top() > passedFrom + Tolerance && ink.top() < end - Tolerance;
        if (within || passed || (across && !text.isRow()))
            return false;
    }
    return true;
}

double TextFlow::startEnd(const Text& text)
{
    return text.top + (text.block ? text.box.height : text.size);
}

bool TextFlow::fitsAbove(const Text& text, double bottom)
{
    return startEnd(text) <= bottom + FitTolerance;
}

double TextFlow::pageEnd(const Page& page, const Text& text)
{
    const double printed = page.document.GetPageHeight() - MyDynaPDFMBS::PageMargin;
    return text.belowArea ? printed : std::min(page.area.bottom, printed);
}

TextFlow::Column TextFlow::columnOf(const Page& page, const Text& text)
{
    return {text.columnLeft, std::min(text.columnRight, page.width)};
}

double TextFlow::firstInkBelow(const QList<QRectF>& drawn, Column column, double top, double floor)
{
    for (const QRectF& ink : drawn) {
        if (::sharesColumn(ink, column.left, column.right) && ink.top() > top + Tolerance)
            floor = std::min(floor, ink.top());
    }
    return floor;
}

double TextFlow::floorBelow(const Page& page, const Text& text, double top)
{
    return firstInkBelow(page.document.DrawnOnPage(), columnOf(page, text), top, pageEnd(page, text));
}

bool TextFlow::riseIntoRoom(const Page& page, const std::vector<Text>& texts, Text& block)
{
    const double place = block.top;
    // Above what stands below its place, what reaches up into it included (a footer's rule); never
    // over what stands above it.
    double floor = bottomFor(page, texts, block);
    const Column column = columnOf(page, block);
    for (const QRectF& ink : page.document.DrawnOnPage()) {
        if (::sharesColumn(ink, column.left, column.right) && ink.center().y() > place)
            floor = std::min(floor, ink.top());
    }
    block.top = floor - block.box.height;
    // And above what stands between there and its place: a footer's rule that the head pushed it past.
    for (double below = bottomFor(page, texts, block); !fitsAbove(block, below); below = bottomFor(page, texts, block))
        block.top = below - block.box.height;
    const double highest = belowEndsBefore(texts, block, page.width, std::max(block.top, page.area.top), Follows::Ends,
                                           block.gap);
    if (block.top < place && highest <= block.top + FitTolerance && hasRoomToStart(page, texts, block)) {
        block.moved = block.top - block.box.y;
        return true;
    }
    block.top = place;
    return false;
}

double TextFlow::bottomFor(const Page& page, const std::vector<Text>& texts, const Text& text)
{
    // Ends above the first thing the page drew below its top in its column. A row ends above what
    // the page drew before its texts; the texts' own lines move it instead.
    QList<QRectF> drawn = page.document.DrawnOnPage();
    if (text.isRow())
        drawn = drawn.mid(0, page.headInk);
    double bottom = firstInkBelow(drawn, columnOf(page, text), text.top, pageEnd(page, text));
    // What the flow has still to place below it in its column (the next section, a signature)
    // does not cut it where it stands but follows its end: the text takes the room the
    // printout's pages have, down to where its continuation pages end. Below that bottom (a
    // pad's own field under its text's area) such an item still ends it, as it always has. A
    // text that reads on from this one, or one kept below rows that a row reaches, takes its
    // place only once this one ends.
    for (const Text& other : texts) {
        if (&other == &text || !other.placed || other.readsOn || other.finished() || other.nextLine > 0
            || (text.isRow() && other.belowRows && !other.block))
            continue;
        const double lead = expectedLeadTop(page, texts, other);
        if (sharesColumn(other, text, page.width) && lead > text.top + Tolerance)
            bottom = std::min(bottom, std::max(lead, page.continuedBottom));
    }
    return bottom;
}

double TextFlow::expectedLeadTop(const Page& page, const std::vector<Text>& texts, const Text& text)
{
    if (text.belowRows && !page.continuation && text.nextLine == 0)
        return placeBelowRows(page, texts, text, movedRows(texts, text)) - text.headingDrop();
    return text.leadTop();
}

bool TextFlow::draw(Page& page, const std::vector<Text>& texts, Text& text)
{
    MyDynaPDFMBS& document = page.document;
    const qsizetype inkBefore = document.DrawnOnPage().size();
    if (text.block) {
        text.block(document, text.top - text.box.y);
        text.nextLine = text.lineCount;
        text.end = lowestBottom(document.DrawnOnPage().mid(inkBefore), text.end);
        return true;
    }
    double bottom = bottomFor(page, texts, text);
    if (text.table) {
        const std::optional<double> kept = bottomKeepingClosing(page, texts, text, bottom);
        if (!kept) {
            text.placed = false;
            return false;
        }
        const bool more = text.table(document, text.top, *kept);
        text.end = lowestBottom(document.DrawnOnPage().mid(inkBefore), text.end);
        ++text.nextLine;
        text.lineCount = more ? text.nextLine + 1 : text.nextLine;
        return document.DrawnOnPage().size() > inkBefore;
    }
    // A text beside its row's first, pushed down past all the room it had here: it goes on the
    // next page.
    if (text.readsOn && text.nextLine == 0 && text.top + text.size > bottom) {
        text.placed = false;
        return false;
    }
    const std::optional<double> kept = bottomKeepingClosing(page, texts, text, bottom);
    if (!kept) {
        text.placed = false;
        return false;
    }
    const std::optional<double> together = bottomKeepingLinesTogether(page, text, *kept);
    if (!together) {
        text.placed = false;
        return false;
    }
    bottom = *together;
    if (text.heading && text.nextLine == 0)
        drawHeading(document, text);
    if (page.continuation && text.nextLine > 0)
        drawContinuedCaption(document, text);
    document.SetFont(text.family, text.face, text.size, true, MyDynaPDFMBS::CodePage);
    int lineCount = 0;
    const int next = document.WriteFTextLines(text.box.x, text.top, text.box.width, text.align, text.text,
                                              text.nextLine, bottom, &lineCount);
    if (next < 0) { // reported by the document; the text cannot be drawn at all
        text.nextLine = text.lineCount = 0;
        return false;
    }
    text.end = lowestBottom(document.DrawnOnPage().mid(inkBefore), text.end);
    text.wrappedHere = text.nextLine > 0 || next - text.nextLine > 1;
    const bool drew = next > text.nextLine;
    text.nextLine = next;
    text.lineCount = lineCount;
    return drew;
}

std::optional<std::size_t> TextFlow::closingAfter(const std::vector<Text>& texts, std::size_t index, double pageWidth)
{
    const Text& text = texts[index];
    for (std::size_t later = index + 1; later < texts.size(); ++later) {
        const Text& other = texts[later];
        if (other.finished() || !follows(text, other, pageWidth))
            continue;
        if (!other.closing)
            return std::nullopt; // a text that reads on below it comes first
        // It waits for another text that goes on as well.
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (earlier != index && !texts[earlier].finished() && follows(texts[earlier], other, pageWidth))
                return std::nullopt;
        }
        return later;
    }
    return std::nullopt;
}

std::optional<double> TextFlow::bottomKeepingClosing(const Page& page, const std::vector<Text>& texts, Text& text,
                                                     double bottom)
{
    const std::size_t index = std::size_t(&text - texts.data());
    const std::optional<std::size_t> closing = closingAfter(texts, index, page.width);
    if (!closing)
        return bottom;
    // What of it fits down to `bottom`: where each of its lines (a table's rows) ends, and whether
    // it goes on past the page all the same.
    std::vector<double> ends;
    bool goesOn = false;
    double end = 0; // of its lowest line of ink
    int lineCount = text.nextLine + 1; // a table's lines are its pages
    if (text.table) {
        TablePart part = text.measureTable(text.top, bottom);
        ends = std::move(part.rowEnds);
        goesOn = part.more;
        end = part.end;
    } else {
        MyDynaPDFMBS& document = page.document;
        document.SetFont(text.family, text.face, text.size, true, MyDynaPDFMBS::CodePage);
        QList<QRectF> lines;
        const int next = document.FitFTextLines(text.box.x, text.top, text.box.width, text.align, text.text,
                                                text.nextLine, bottom, &lines, &lineCount);
        goesOn = next < lineCount;
        for (const QRectF& line : std::as_const(lines)) {
            ends.push_back(line.bottom());
            if (line.width() > 0)
                end = std::max(end, line.bottom());
        }
    }
    // It goes on past the page anyway: what closes it follows it there.
    if (goesOn || ends.empty())
        return bottom;
    // Where what closes it would stand, were it to end here.
    std::vector<Text> endedHere = texts;
    Text& ended = endedHere[index];
    ended.end = std::max(ended.end, end);
    ended.wrappedHere = text.nextLine > 0 || ends.size() > 1;
    ended.nextLine = ended.lineCount = lineCount;
    Page withText = page;
    withText.drawnHere = true;
    if (place(withText, endedHere, *closing))
        return bottom;
    // Its last lines go along; of a table, whose rows hold lines of their own, its last row. A
    // continuation page keeps a line of what it was opened for.
    std::size_t along = std::min<std::size_t>(text.table ? 1 : 2, ends.size());
    if (page.continuation && !page.drawnHere)
        along = std::min(along, ends.size() - 1);
    if (along == 0)
        return bottom;
    if (along == ends.size())
        return std::nullopt;
    return ends.at(ends.size() - along - 1);
}

std::optional<double> TextFlow::bottomKeepingLinesTogether(const Page& page, const Text& text, double bottom)
{
    // Only a closing text, or one with a caption, has lines to keep together.
    const QChar colon(QLatin1Char(':'));
    if (!text.closing && !text.text.contains(colon))
        return bottom;
    MyDynaPDFMBS& document = page.document;
    document.SetFont(text.family, text.face, text.size, true, MyDynaPDFMBS::CodePage);
    QList<QRectF> lines;
    QStringList lineTexts;
    int lineCount = 0;
    const int next = document.FitFTextLines(text.box.x, text.top, text.box.width, text.align, text.text, text.nextLine,
                                            bottom, &lines, &lineCount, &lineTexts);
    if (next < 0 || next == lineCount || lines.isEmpty())
        return bottom;
    qsizetype kept = lines.size();
    // A closing text never leaves its last line alone on the next page.
    if (text.closing && lineCount - next == 1 && kept >= 2)
        --kept;
    // A caption goes on with what it introduces; one followed by another caption introduces
    // nothing (its answer was left empty) and may end the page.
    const auto caption = [&](const QString& line) { return line.trimmed().endsWith(colon); };
    if (caption(lineTexts.last())) {
        QStringList following;
        QList<QRectF> unused;
        document.FitFTextLines(text.box.x, text.top, text.box.width, text.align, text.text, next,
                               document.GetPageHeight(), &unused, nullptr, &following);
        lineTexts += following.mid(0, 1);
    }
    while (kept > 0 && kept < lineTexts.size() && caption(lineTexts.at(kept - 1)) && !caption(lineTexts.at(kept)))
        --kept;
    if (kept == lines.size())
        return bottom;
    if (kept > 0)
        return lines.at(kept - 1).bottom();
    // Nothing but captions fit here: the text goes on on the next page, unless that page too
    // would hold nothing else.
    if (page.continuation && !page.drawnHere)
        return bottom;
    return std::nullopt;
}

std::vector<TextFlow::Text> TextFlow::closingOfPrintoutPutOff(std::vector<Text>& texts, double pageWidth)
{
    std::vector<Text> putOff;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        Text& block = texts[index];
        if (!block.closesPrintout || block.finished())
            continue;
        const bool followsContinued = std::any_of(texts.begin(), texts.begin() + std::ptrdiff_t(index), [&](const Text& earlier) {
            return !earlier.finished() && follows(earlier, block, pageWidth);
        });
        if (!followsContinued)
            continue;
        Text waiting = block;
        waiting.nextLine = 0;
        waiting.top = waiting.box.y;
        waiting.placed = true;
        waiting.end = 0;
        waiting.moved = 0;
        putOff.push_back(std::move(waiting));
        block.nextLine = block.lineCount;
    }
    return putOff;
}

void TextFlow::finishPage(MyDynaPDFMBS& document)
{
    std::vector<Text> texts = std::move(m_texts);
    m_texts.clear();
    // What was put off waits for a page of the layout, not for one its continuation ends meanwhile.
    if (!m_finishing) {
        for (Text& waiting : std::exchange(m_closingOfPrintout, {}))
            texts.push_back(std::move(waiting));
    }
    const QScopedValueRollback finishing(m_finishing, true);
    // The first page keeps the bottom every text has always had there, the page's edge, unless the
    // layout set one.
    Page page{document, {0, std::exchange(m_pageBottom, std::nullopt).value_or(document.GetPageHeight())},
              document.GetPageWidth(), m_continuedBottom};
    page.headInk = document.DrawnOnPage().size();
    while (true) {
        bool progress = false;
        page.drawnHere = false;
        for (std::size_t index = 0; index < texts.size(); ++index) {
            Text& text = texts[index];
            if (text.finished() || !place(page, texts, index))
                continue;
            if (draw(page, texts, text))
                progress = page.drawnHere = true;
        }
        const bool more = std::any_of(texts.begin(), texts.end(), [](const Text& text) { return !text.finished(); });
        // A continuation page on which nothing could be drawn would be followed by endless others.
        if (!more || (page.continuation && !progress))
            return;
        if (!page.continuation) {
            for (Text& waiting : closingOfPrintoutPutOff(texts, page.width))
                m_closingOfPrintout.push_back(std::move(waiting));
            if (std::all_of(texts.begin(), texts.end(), [](const Text& text) { return text.finished(); }))
                return;
        }
        page.area = continuePage(document);
        page.continuation = true;
        page.headInk = document.DrawnOnPage().size();
        for (Text& text : texts) {
            text.placed = false;
            text.top = page.area.top;
            text.end = 0;
            text.wrappedHere = false;
            text.moved = 0;
            text.belowArea = false;
        }
    }
}
