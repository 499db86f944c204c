#include "platform/pdf/TextRuns.h"

#include "platform/pdf/GlyphCoverage.h"

#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <vector>

namespace pdf {

namespace {

struct Paragraph {
    QString text;
    QFont font; // the font in force where it starts; an empty line takes its height
    Qt::Alignment alignment;
    QList<QTextLayout::FormatRange> formats;
    bool keepWithNext = false; // ended by a line end of a run kept with the next
};

// Adds a piece of a run's text, in the run's font and with the parts its face lacks in the faces
// that draw them, to the paragraph.
void append(Paragraph& paragraph, const GlyphCoverage::Printable& piece, const QFont& font)
{
    const int offset = int(paragraph.text.size());
    QTextCharFormat own;
    own.setFont(font);
    int done = 0;
    for (const QTextLayout::FormatRange& other : piece.fallbacks) {
        if (other.start > done)
            paragraph.formats.append({offset + done, other.start - done, own});
        paragraph.formats.append({offset + other.start, other.length, other.format});
        done = other.start + other.length;
    }
    if (done < piece.text.size())
        paragraph.formats.append({offset + done, int(piece.text.size()) - done, own});
    paragraph.text += piece.text;
}

// Splits the runs at their line ends into paragraphs of formatted ranges.
std::vector<Paragraph> paragraphs(const QList<ResolvedRun>& runs)
{
    std::vector<Paragraph> result;
    if (runs.isEmpty())
        return result;
    result.push_back({QString(), runs.first().font, runs.first().alignment, {}});
    for (const ResolvedRun& run : runs) {
        QString text = run.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList pieces = text.split(QLatin1Char('\n'));
        for (int index = 0; index < pieces.size(); ++index) {
            if (index > 0) {
                // A line that ends inside a kept run is kept with what follows.
                result.back().keepWithNext = result.back().keepWithNext || run.keepWithNext;
                result.push_back({QString(), run.font, run.alignment, {}});
            }
            Paragraph& paragraph = result.back();
            if (paragraph.text.isEmpty()) {
                paragraph.font = run.font;
                paragraph.alignment = run.alignment;
            }
            const QString& piece = pieces.at(index);
            if (!piece.isEmpty())
                append(paragraph, GlyphCoverage::printable(piece, run.font), run.font);
        }
    }
    return result;
}

// Whether the line ends in a colon: a caption, which introduces what follows it.
bool isCaption(const Paragraph& paragraph, const QTextLine& line)
{
    return paragraph.text.mid(line.textStart(), line.textLength()).trimmed().endsWith(QLatin1Char(':'));
}

// The height of the line that caption line `line` of paragraph `index` introduces: the first
// line written after it, in its own paragraph or the next with text, unless that is a caption
// too (then this one's answer was left empty); 0 when it introduces nothing.
double introducedHeight(const std::vector<Paragraph>& laid, const std::vector<std::unique_ptr<QTextLayout>>& layouts,
                        std::size_t index, int line)
{
    for (std::size_t next = index; next < layouts.size(); ++next) {
        const QTextLayout& layout = *layouts[next];
        const int first = next == index ? line + 1 : 0;
        if (first < layout.lineCount() && (next == index || !laid[next].text.isEmpty())) {
            const QTextLine textLine = layout.lineAt(first);
            return isCaption(laid[next], textLine) ? 0 : textLine.ascent() + textLine.descent();
        }
    }
    return 0;
}

// The height line `line` of paragraph `index` needs on its page: its own, and when it is a
// caption, down to the bottom of the line it introduces.
double heightNeeded(const std::vector<Paragraph>& laid, const std::vector<std::unique_ptr<QTextLayout>>& layouts,
                    std::size_t index, int line)
{
    const QTextLine textLine = layouts[index]->lineAt(line);
    const double introduced = isCaption(laid[index], textLine) ? introducedHeight(laid, layouts, index, line) : 0;
    return introduced > 0 ? textLine.height() + introduced : textLine.ascent() + textLine.descent();
}

// The height from the top of paragraph `index`'s first line to the bottom of the first line that
// follows the chain of kept paragraphs starting there (of the line after it too, when that first
// line is a caption); 0 when the paragraph is not kept.
double keptHeight(const std::vector<Paragraph>& laid, const std::vector<std::unique_ptr<QTextLayout>>& layouts,
                  std::size_t index)
{
    if (!laid[index].keepWithNext)
        return 0;
    double height = 0;
    for (std::size_t next = index; next < layouts.size(); ++next) {
        const QTextLayout& layout = *layouts[next];
        const bool kept = laid[next].keepWithNext;
        // The kept paragraphs whole, then one line of the first paragraph with text after them.
        for (int line = 0; line < layout.lineCount(); ++line) {
            const QTextLine textLine = layout.lineAt(line);
            if (!kept && !laid[next].text.isEmpty())
                return height + heightNeeded(laid, layouts, next, line);
            height += textLine.height();
        }
    }
    return 0; // nothing follows: the heading is the text's end
}

} // namespace

void drawTextRuns(const QList<ResolvedRun>& runs, QPaintDevice* device, QPainter* painter, double left, double top,
                  double width, double bottom, const std::function<ContinuedPage()>& nextPage)
{
    const std::vector<Paragraph> laid = paragraphs(runs);
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    for (const Paragraph& paragraph : laid) {
        auto layout = std::make_unique<QTextLayout>(paragraph.text, paragraph.font, device);
        layout->setFormats(paragraph.formats);
        QTextOption option(paragraph.alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout->setTextOption(option);
        layout->beginLayout();
        double height = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }

    // Line ends after the last visible text show nothing: they never open a page of their own.
    std::size_t end = laid.size();
    while (end > 0 && laid[end - 1].text.trimmed().isEmpty())
        --end;

    double y = top;
    bool lineOnPage = false;
    bool keptOnThisPage = false; // a chain of kept paragraphs already checked from this page
    for (std::size_t index = 0; index < end; ++index) {
        const QTextLayout& layout = *layouts[index];
        if (!laid[index].keepWithNext)
            keptOnThisPage = false;
        else if (lineOnPage && !keptOnThisPage) {
            const double kept = keptHeight(laid, layouts, index);
            // Only when the chain fits on a fresh page: otherwise moving it gains nothing.
            if (kept > 0 && y + kept > bottom && top + kept <= bottom) {
                const ContinuedPage page = nextPage();
                if (!page.painter)
                    return;
                painter = page.painter;
                y = page.top;
                lineOnPage = false;
            }
            keptOnThisPage = true;
        }
        for (int lineIndex = 0; lineIndex < layout.lineCount(); ++lineIndex) {
            const QTextLine line = layout.lineAt(lineIndex);
            // A caption goes to the next page with the line it introduces when that one would not
            // stand on this page.
            if (lineOnPage && y + heightNeeded(laid, layouts, index, lineIndex) > bottom) {
                const ContinuedPage page = nextPage();
                if (!page.painter)
                    return;
                painter = page.painter;
                y = page.top;
                lineOnPage = false;
            }
            painter->setPen(Qt::black);
            line.draw(painter, QPointF(left, y - line.y()));
            y += line.height();
            lineOnPage = true;
        }
    }
}

} // namespace pdf
