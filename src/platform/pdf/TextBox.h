#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>

class QFont;
class QPaintDevice;
class QPainter;

namespace pdf {

// One text laid out in a box the way the documents write every text. Lines wrap at the box's
// width, inside a word only when the word alone is wider; CR, LF and CR LF each end a line; the
// alignment is left, centred, right or justified; a justified paragraph keeps its last line, and
// any line without a blank to widen, left-aligned, its letters never spread apart.
// Built on the document's own paint device, so the wrap points are those of the page.
//
// A character the font's face lacks prints from a face that has it, or as GlyphCoverage's mark.
//
// What does not fit: whole lines only, never past the page. The first line is drawn whenever it
// ends above the page's bottom edge, so a box lower than one line still shows its text; each
// further line is drawn only while it also ends within the box. The rest is not drawn.
class TextBox {
public:
    TextBox(const QString& text, const QFont& font, double width, Qt::Alignment alignment, QPaintDevice* device);
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    // The height of all the lines.
    double height() const { return m_height; }

    // Draws the lines with the box's top-left corner at topLeft.
    void draw(QPainter& painter, QPointF topLeft, double boxBottom, double pageBottom,
              QList<QRectF>* drawn = nullptr) const;

    int lineCount() const { return m_layout.lineCount(); }
    // The characters of line `i`, its break included.
    QString lineText(int i) const;
    // The width of the widest line as laid out, without the room a line leaves free.
    double naturalWidth() const;
    // Draws the lines from `first` on, that line's top at topLeft's height, under the same rule as
    // draw with `bottom` as the box's bottom. Gives the index of the first line not drawn, the line
    // count when every line was drawn. Each drawn line's band across the box (none for a blank
    // line) is added to `drawn`.
    int drawFrom(QPainter& painter, QPointF topLeft, int first, double bottom, double pageBottom,
                 QList<QRectF>* drawn = nullptr) const;
    // What drawFrom would draw, drawing nothing: the index of the first line it would not draw, and
    // the band of each line it would, added to `lines` (a blank line's band has no width).
    int fitFrom(QPointF topLeft, int first, double bottom, double pageBottom, QList<QRectF>* lines = nullptr) const;

    // The height of lines `from` to `to` (not included), counted as height() counts all of them.
    double linesHeight(int from, int to) const;
    // Draws lines `from` to `to` (not included), the top of line `from` at topLeft, whatever room
    // they take; each drawn line's band is added to `drawn`, as drawFrom adds it.
    void drawLines(QPainter& painter, QPointF topLeft, int from, int to, QList<QRectF>* drawn = nullptr) const;

    // The text with every CR LF, CR and LF turned into one line separator.
    static QString withLineSeparators(const QString& text);

private:
    bool hasInnerBlank(const QTextLine& line) const;

    // The band line i takes, placed with the layout's top-left at origin: the box's width, the
    // line's height; an empty box for a blank line.
    QRectF inkBox(int i, QPointF origin) const;

    QTextLayout m_layout;
    double m_height = 0;
    double m_width = 0;
};

} // namespace pdf
