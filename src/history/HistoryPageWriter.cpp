/*
 * Places a history's texts on the printout and decides which of them travel together when the flow
 * moves them. A heading or caption is not drawn at once: it waits in a single slot until the next
 * text either takes it along or has it drawn at its own place. A second piece of state, the top of
 * the open row, tells whether a row text starts a row or joins one. The two-page print at the end
 * drives the writer through the frame in a fixed order.
 */
#include "history/HistoryPageWriter.h"

#include "history/HistoryPrintSources.h"
#include "app/Variables.h"
#include "output/ClinicalDocumentFrame.h"
#include "output/MyDynaPDFMBS.h"

#include <utility>

// Keeps references only, so the frame and the sources must outlive the writer.
HistoryPageWriter::HistoryPageWriter(ClinicalDocumentFrame& frame, const HistoryPrintSources& sources)
    : m_frame(frame)
    , m_sources(sources)
{
}

MyDynaPDFMBS& HistoryPageWriter::document()
{
    return m_frame.document();
}

const LogoFit& HistoryPageWriter::logoFit() const
{
    return m_frame.logoFit();
}

double HistoryPageWriter::x() const
{
    return m_frame.logoFit().insetX;
}

double HistoryPageWriter::headerX() const
{
    return m_frame.logoFit().headerX;
}

double HistoryPageWriter::width() const
{
    return m_frame.logoFit().fittedWidth;
}

double HistoryPageWriter::height() const
{
    return m_frame.logoFit().fittedHeight;
}

QString HistoryPageWriter::text(const char* control) const
{
    return m_sources.text(control);
}

void HistoryPageWriter::write(TimesText::Face face, double size, const TimesText::Box& box, TimesText::Align align,
                              const QString& text)
{
    // The waiting heading is drawn at its own place, as a fixed text does not move and so need not
    // carry it. The open row stays open.
    flushHeading();
    TimesText::write(m_frame.document(), face, size, box, align, text);
}

void HistoryPageWriter::freeText(TimesText::Face face, double size, const TimesText::Box& box, TimesText::Align align,
                                 const QString& text)
{
    m_rowTop.reset();
    if (const std::optional<TimesText::Heading> heading = takeHeadingAbove(box)) {
        TimesText::writeFreeUnder(m_frame.document(), *heading, QStringLiteral("Times"), face, size, box, align, text);
        return;
    }
    flushHeading();
    TimesText::writeFree(m_frame.document(), face, size, box, align, text);
}

// Takes the heading only when it starts higher than the box and their widths overlap. A heading
// from 20 to 120 goes with a box from 100 to 200, but not with one starting at 120, as touching
// edges do not count. Taking it empties the slot, so it cannot be drawn twice.
std::optional<TimesText::Heading> HistoryPageWriter::takeHeadingAbove(const TimesText::Box& box)
{
    if (m_heading && m_heading->box.y < box.y && m_heading->box.x < box.x + box.width
        && m_heading->box.x + m_heading->box.width > box.x)
        return std::exchange(m_heading, std::nullopt);
    return std::nullopt;
}

void HistoryPageWriter::rowText(TimesText::Face face, double size, double left, double y, double boxWidth,
                                TimesText::Align align, const QString& text)
{
    const QString family = QStringLiteral("Times");
    const TimesText::Box box{left, y, boxWidth, height()};
    TextFlow& flow = m_frame.document().Flow;
    // The match is exact, so texts meant for one row must pass the same y value. A heading still
    // waiting here is drawn in place, because the row has already begun without it.
    if (m_rowTop == y) {
        flushHeading();
        flow.addReadingOnBeside(family, face, size, box, align, text);
        return;
    }
    std::optional<TimesText::Heading> heading = takeHeadingAbove(box);
    flushHeading();
    // An empty text leaves the row's top unset, so the next text with content at this y starts the
    // row instead of being put beside nothing.
    if (text.isEmpty()) {
        // Nothing to start the row: a heading over it still reads on where its text would have.
        if (heading)
            flow.addReadingOn(heading->family, heading->face, heading->size, heading->box, heading->align,
                              heading->text, TextFlow::Gap, std::nullopt, m_rowsFollow);
        return;
    }
    flow.addReadingOn(family, face, size, box, align, text, TextFlow::Gap, heading, m_rowsFollow);
    m_rowTop = y;
}

void HistoryPageWriter::rowBody(double left, double y, double boxWidth, TimesText::Align align, const QString& text)
{
    rowText(TimesText::Regular, 9, left, y, boxWidth, align, text);
}

// One heading can wait at a time: a second one in succession sends the first to the page at its
// own place.
void HistoryPageWriter::heading(double left, double y, double boxWidth, const QString& text)
{
    flushHeading();
    m_heading = TimesText::Heading{QStringLiteral("Times"), TimesText::Bold, 10, {left, y, boxWidth, height()},
                                   TimesText::Left, text};
}

void HistoryPageWriter::caption(double left, double y, double boxWidth, const QString& text)
{
    // Closes the open row, so that the next row text starts a new one and can take the caption
    // along even when its y equals the last row's.
    m_rowTop.reset();
    flushHeading();
    m_heading = TimesText::Heading{QStringLiteral("Times"), TimesText::Regular, 9, {left, y, boxWidth, height()},
                                   TimesText::Justified, text};
}

// The slot is emptied before the drawing, so calling this with nothing waiting, or twice, does no
// harm.
void HistoryPageWriter::flushHeading()
{
    if (const std::optional<TimesText::Heading> heading = std::exchange(m_heading, std::nullopt))
        TimesText::write(m_frame.document(), heading->family, heading->face, heading->size, heading->box,
                         heading->align, heading->text);
}

void HistoryPageWriter::body(double left, double y, double boxWidth, TimesText::Align align, const QString& text)
{
    write(TimesText::Regular, 9, {left, y, boxWidth, height()}, align, text);
}

void HistoryPageWriter::freeBody(double left, double y, double boxWidth, TimesText::Align align, const QString& text)
{
    freeText(TimesText::Regular, 9, {left, y, boxWidth, height()}, align, text);
}

void HistoryPageWriter::draw(const QList<LayoutItem>& items)
{
    m_rowTop.reset();
    flushHeading();
    LayoutItems::draw(m_frame.document(), items);
}

// Call it before using belowName on a page: it replaces the head that belowName measures from,
// which until then is still that of the page before.
void HistoryPageWriter::patientName(double captionY, double nameY)
{
    m_rowTop.reset();
    write(TimesText::Medium, 8, {20, captionY, width(), height()}, TimesText::Left, QStringLiteral("Paciente"));
    // The name begins the page's head.
    m_head.clear();
    const TimesText::Box name{20, nameY, width(), height()};
    m_head.writeLeading(m_frame.document(), TimesText::Light, 10, name, TimesText::Left, m_sources.patientName(), nameY);
}

void HistoryPageWriter::recordDate(const QString& text)
{
    write(TimesText::Medium, 8, {45, 107, width(), height()}, TimesText::Right, QStringLiteral("Fecha"));
    write(TimesText::Light, 10, {70, 115, width(), height()}, TimesText::Right, text);
}

void HistoryPageWriter::signature()
{
    // Its place on the first page, which the texts above it end above. When they go on past the
    // page, it closes the history after the second page's texts instead, at its place there or
    // after their end: a signature never stands between a history's texts.
    constexpr double SignatureTop = 710;
    // Going through draw also puts out a heading the first page left waiting, so it cannot slip
    // onto the second page.
    draw(LayoutItems::closingPrintout({{QStringLiteral("Nombre y Firma del Médico"), {headerX(), SignatureTop, width(), height()},
                                TimesText::Centred, TimesText::Medium, 8}}));
}

// Nothing is put between the pairs, so labels must bring their own spaces: "A: " with 5 and " B: "
// with an empty control give "A: 5 B: ".
QString HistoryPageWriter::joined(std::initializer_list<Labelled> pairs) const
{
    QString line;
    for (const Labelled& pair : pairs)
        line += QString::fromUtf8(pair.label) + m_sources.text(pair.control);
    return line;
}

// Both page functions must be set, as calling an empty std::function throws.
void TwoPageHistory::print(const HistoryPrintSources& sources) const
{
    // The clinical histories' contact line is 10 points narrower than the address above it.
    constexpr double ContactWidth = 560;
    ClinicalDocumentFrame frame({outputName, Variables::pcreacion, {footerTextsInEveryMode, ContactWidth}},
                                sources.letterhead());
    HistoryPageWriter page(frame, sources);
    // Long texts continue under the second page's heading.
    constexpr double ContinuedTextTop = 50;
    // Registered before any text is written, since the first page's texts may already need a
    // further page. The heading drawn there also becomes the head that belowName measures from.
    frame.continueOnBarePages([&page](MyDynaPDFMBS&) { page.patientName(20, 30); }, ContinuedTextTop);
    // The footer band first: the first page's texts end above it and continue on further pages.
    frame.finishFirstPage();
    firstPage(page, frame.recordDateText());
    page.signature();
    frame.startSecondPage();
    secondPage(page);
    // A heading that ends the second page has no later text to bring it out, so it must be drawn
    // before the frame closes.
    page.flushHeading();
    frame.close(sources.showsPrintDialog());
}
