#pragma once

#include <QFont>
#include <QList>
#include <QPainter>
#include <QString>
#include <functional>

namespace pdf {

// One piece of a text of runs: literal text in one font, starting an alignment. A CR, LF or CR LF
// in the text ends a line; nothing else in it is read as a command.
struct TextRun {
    QString fontName;
    int style = 0; // as SetFont's: the weight × 1 048 576
    double size = 10;
    int align = 0; // 0 left, 1 centred, 2 right, 3 justified; a line takes the alignment in force where it starts
    QString text;
    // A heading: the lines it starts stay on one page with the first line written after them.
    bool keepWithNext = false;
};

// A run whose font is resolved.
struct ResolvedRun {
    QFont font;
    Qt::Alignment alignment;
    QString text;
    bool keepWithNext = false;
};

// A page the runs go on to: the painter to draw on, none when no page could be had, and where the
// runs go on, below what the page already holds.
struct ContinuedPage {
    QPainter* painter = nullptr;
    double top = 0;
};

// Lays runs out in a box of `width` and draws them from `top`, line by line; a line that would
// pass `bottom` goes to a new page that `nextPage` opens, at the top it gives. A run kept with the
// next goes to the new page ahead of its time when the first line after it would not stand on the
// same page, so a heading never ends a page alone (unless the heading and that line would not fit
// on any page); so does a line that ends in a colon, a caption, with the line after it (unless
// that is a caption too). Nothing is
// drawn after the last visible text, so its trailing line ends open no
// page. A page without a painter ends the drawing.
void drawTextRuns(const QList<ResolvedRun>& runs, QPaintDevice* device, QPainter* painter, double left, double top,
                  double width, double bottom, const std::function<ContinuedPage()>& nextPage);

} // namespace pdf
