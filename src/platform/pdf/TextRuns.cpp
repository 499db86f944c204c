#include "platform/pdf/TextRuns.h"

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
};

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
            if (index > 0)
                result.push_back({QString(), run.font, run.alignment, {}});
            Paragraph& paragraph = result.back();
            if (paragraph.text.isEmpty()) {
                paragraph.font = run.font;
                paragraph.alignment = run.alignment;
            }
            const QString& piece = pieces.at(index);
            if (piece.isEmpty())
                continue;
            QTextCharFormat format;
            format.setFont(run.font);
            paragraph.formats.append({int(paragraph.text.size()), int(piece.size()), format});
            paragraph.text += piece;
        }
    }
    return result;
}

} // namespace

void drawTextRuns(const QList<ResolvedRun>& runs, QPaintDevice* device, QPainter* painter, double left, double top,
                  double width, double bottom, const std::function<QPainter*()>& nextPage)
{
    double y = top;
    bool lineOnPage = false;
    for (const Paragraph& paragraph : paragraphs(runs)) {
        QTextLayout layout(paragraph.text, paragraph.font, device);
        layout.setFormats(paragraph.formats);
        QTextOption option(paragraph.alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        double height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        for (int index = 0; index < layout.lineCount(); ++index) {
            const QTextLine line = layout.lineAt(index);
            if (lineOnPage && y + line.ascent() + line.descent() > bottom) {
                painter = nextPage();
                if (!painter)
                    return;
                y = top;
            }
            painter->setPen(Qt::black);
            line.draw(painter, QPointF(left, y - line.y()));
            y += line.height();
            lineOnPage = true;
        }
    }
}

} // namespace pdf
