#pragma once

#include <QPainter>
#include <QPdfWriter>
#include <QString>

// The floor of the printout benchmarks: a bare QPdfWriter on US Letter pages at 72 dpi, one
// point a pixel, with Liberation Serif 9 set, ready for QPainter::drawText.
class BareLetterWriter {
public:
    explicit BareLetterWriter(const QString& file);

    QPainter& painter() { return m_painter; }
    void newPage() { m_writer.newPage(); }
    // Writes the file; false when it could not be.
    bool finish() { return m_painter.end(); }

private:
    QPdfWriter m_writer;
    QPainter m_painter;
};
