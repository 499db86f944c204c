#pragma once

#include "output/LayoutItem.h"
#include "output/PageHead.h"
#include "output/TextFlow.h"
#include "output/TimesText.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class ClinicalDocumentFrame;
class HistoryPrintSources;
class MyDynaPDFMBS;
struct LogoFit;

// Writes the texts of a clinical-history printout on its frame's current page, with the frame's
// logo box and the page's controls as they stand.
class HistoryPageWriter {
public:
    HistoryPageWriter(ClinicalDocumentFrame& frame, const HistoryPrintSources& sources);

    // The logo box's left edge for headings, the centred texts' left edge, its width and height.
    double x() const;
    double headerX() const;
    double width() const;
    double height() const;

    MyDynaPDFMBS& document();
    const LogoFit& logoFit() const;
    const HistoryPrintSources& sources() const { return m_sources; }
    QString text(const char* control) const;

    void write(TimesText::Face face, double size, const TimesText::Box& box, TimesText::Align align,
               const QString& text);
    // A heading: bold 10, left-aligned, one logo box high. A free text written right after it,
    // below it in its column, carries it along wherever the text has to go (TimesText::writeFreeUnder).
    void heading(double left, double y, double boxWidth, const QString& text);
    // A caption in the body's face (regular 9, justified) over the row text written right after
    // it, which carries it along as a heading.
    void caption(double left, double y, double boxWidth, const QString& text);
    // A free text (TimesText::writeFree): what does not fit above the next item continues on
    // further pages, under the second page's patient heading.
    void freeText(TimesText::Face face, double size, const TimesText::Box& box, TimesText::Align align,
                  const QString& text);
    // A text of the page: regular 9, one logo box high.
    void body(double left, double y, double boxWidth, TimesText::Align align, const QString& text);
    // A free-text field of the page, as body but free.
    void freeBody(double left, double y, double boxWidth, TimesText::Align align, const QString& text);
    // Rows of a layout block (see LayoutItems::draw), after the heading still waiting for its text.
    void draw(const QList<LayoutItem>& items);
    // How the rows written from here on follow the rows above them (see TextFlow::Follows): rows
    // laid out as close as their lines by default.
    void setRowsFollow(TextFlow::Follows follows) { m_rowsFollow = follows; }
    // A text of a row of the page, one logo box high like any text of the page but never cut: it
    // reads on from the rows above it in its column, pushing the rows below it down when it wraps,
    // and continues on the next page. Texts written at one y, one after another, stand side by
    // side on one row. A heading written right before it, above it in its column, goes with it.
    void rowText(TimesText::Face face, double size, double left, double y, double boxWidth, TimesText::Align align,
                 const QString& text);
    // A row text in the page's body face: regular 9.
    void rowBody(double left, double y, double boxWidth, TimesText::Align align, const QString& text);

    // "Paciente" and below it the patient's name, at the left of the page.
    void patientName(double captionY, double nameY);
    // Where an item the layout puts at y below the page's patient name stands: moved down by the
    // name's lines after its first (see PageHead).
    double belowName(double y) const { return m_head.below(y); }
    // "Fecha" and the record date, at the right of the first page's patient line.
    void recordDate(const QString& text);

    // The physician's signature caption closing the first page's texts, or the history's last
    // ones when the first page's go on past it (see LayoutItems::closingPrintout).
    void signature();

    // Each label followed by its control's text, the label printed whatever the text.
    struct Labelled {
        const char* label;
        const char* control;
    };
    QString joined(std::initializer_list<Labelled> pairs) const;

    // Writes a heading still waiting for its text; a page calls it before it ends.
    void flushHeading();

private:
    // The heading waiting for its text, when it stands above the box in its column.
    std::optional<TimesText::Heading> takeHeadingAbove(const TimesText::Box& box);

    ClinicalDocumentFrame& m_frame;
    const HistoryPrintSources& m_sources;
    std::optional<TimesText::Heading> m_heading; // written last, waiting for the text it heads
    PageHead m_head;                             // of the open page, begun by the patient's name
    TextFlow::Follows m_rowsFollow = TextFlow::Follows::EndsReachingIn;
    std::optional<double> m_rowTop; // of the row whose texts are being written
};

// Writes a two-page clinical history in the clinical document frame: the frame's footer, the first
// page's body above it, then the second page's body; closes the file and prints it. The record date is handed to the first page as printed.
struct TwoPageHistory {
    QString outputName;
    bool footerTextsInEveryMode = false;
    std::function<void(HistoryPageWriter& page, const QString& recordDate)> firstPage;
    std::function<void(HistoryPageWriter& page)> secondPage;

    void print(const HistoryPrintSources& sources) const;
};
