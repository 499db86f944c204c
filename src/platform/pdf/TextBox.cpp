#include "platform/pdf/TextBox.h"

#include "platform/pdf/GlyphCoverage.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace pdf {

namespace {

// Lines are measured in floating point; a line that ends within this of the limit still fits.
constexpr double FitTolerance = 0.01;

double lineBottom(const QTextLine& line)
{
    return line.y() + line.ascent() + line.descent();
}

} // namespace

bool TextBox::hasInnerBlank(const QTextLine& line) const
{
    // Trimmed first, because the blank or separator that ends a line gives justification nothing
    // to widen: "word " counts as having no blank.
    return m_layout.text().mid(line.textStart(), line.textLength()).trimmed().contains(QLatin1Char(' '));
}

QString TextBox::withLineSeparators(const QString& text)
{
    QString lines = text;
    // The pair goes first; replaced singly, CR LF would end two lines instead of one.
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    lines.replace(QLatin1Char('\r'), QChar::LineSeparator);
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return lines;
}

TextBox::TextBox(const QString& text, const QFont& font, double width, Qt::Alignment alignment,
                 QPaintDevice* device)
    : m_layout(QString(), font, device)
    , m_width(width)
{
    // The fallback ranges count positions in printable.text, so text and formats must come from
    // the same result.
    const GlyphCoverage::Printable printable = GlyphCoverage::printable(withLineSeparators(text), font);
    m_layout.setText(printable.text);
    m_layout.setFormats(printable.fallbacks);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    m_layout.setTextOption(option);

    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        // The first setLineWidth breaks the line, and only then is its text known. Narrowed to its
        // natural width, it leaves justification no room to spread.
        if (alignment & Qt::AlignJustify && !hasInnerBlank(line))
            line.setLineWidth(line.naturalTextWidth());
        line.setPosition(QPointF(0, m_height));
        m_height += line.ascent() + line.descent() + line.leading();
    }
    m_layout.endLayout();
}

double TextBox::linesHeight(int from, int to) const
{
    if (from >= to)
        return 0;
    // A line's y includes the leading of those above it. The last line has no next y, so m_height
    // stands in.
    const double end = to < m_layout.lineCount() ? m_layout.lineAt(to).y() : m_height;
    return end - m_layout.lineAt(from).y();
}

double TextBox::naturalWidth() const
{
    double widest = 0;
    for (int i = 0; i < m_layout.lineCount(); ++i)
        widest = std::max(widest, m_layout.lineAt(i).naturalTextWidth());
    return widest;
}

void TextBox::drawLines(QPainter& painter, QPointF topLeft, int from, int to, QList<QRectF>* drawn) const
{
    if (from >= to)
        return;
    const QPointF origin = topLeft - QPointF(0, m_layout.lineAt(from).y());
    for (int i = from; i < to; ++i) {
        m_layout.lineAt(i).draw(&painter, origin);
        const QRectF ink = inkBox(i, origin);
        if (drawn && !ink.isEmpty())
            drawn->append(ink);
    }
}

void TextBox::draw(QPainter& painter, QPointF topLeft, double boxBottom, double pageBottom, QList<QRectF>* drawn) const
{
    drawFrom(painter, topLeft, 0, boxBottom, pageBottom, drawn);
}

int TextBox::drawFrom(QPainter& painter, QPointF topLeft, int first, double bottom, double pageBottom,
                      QList<QRectF>* drawn) const
{
    const int end = fitFrom(topLeft, first, bottom, pageBottom);
    drawLines(painter, topLeft, first, end, drawn);
    return end;
}

int TextBox::fitFrom(QPointF topLeft, int first, double bottom, double pageBottom, QList<QRectF>* lines) const
{
    // The line count passed back as `first` returns itself, so a caller going on from the last
    // answer draws nothing more.
    if (first < 0 || first >= m_layout.lineCount())
        return m_layout.lineCount();
    // Where the layout's top stands so that line `first` starts at topLeft.
    const QPointF origin(topLeft.x(), topLeft.y() - m_layout.lineAt(first).y());
    int end = first;
    for (; end < m_layout.lineCount(); ++end) {
        // With the box ending at 100, the page at 800 and lines ending at 112 and 124, the first
        // is held to 800 and fits, the second to 100 and stops the loop.
        const double limit = end == first ? pageBottom : std::min(bottom, pageBottom);
        const QTextLine line = m_layout.lineAt(end);
        if (origin.y() + lineBottom(line) > limit + FitTolerance)
            break;
        if (lines) {
            const QRectF ink = inkBox(end, origin);
            lines->append(ink.isEmpty() ? QRectF(origin.x(), origin.y() + line.y(), 0, line.ascent() + line.descent()) : ink);
        }
    }
    return end;
}

QString TextBox::lineText(int i) const
{
    const QTextLine line = m_layout.lineAt(i);
    return m_layout.text().mid(line.textStart(), line.textLength());
}

QRectF TextBox::inkBox(int i, QPointF origin) const
{
    if (lineText(i).trimmed().isEmpty())
        return {};
    const QTextLine line = m_layout.lineAt(i);
    return QRectF(origin.x(), origin.y() + line.y(), m_width, line.ascent() + line.descent());
}

} // namespace pdf
