#pragma once

#include <QPainter>
#include <QPdfWriter>
#include <QString>

// The floor of a printout: a bare QPdfWriter on a letter page at 72 dpi, no margins, with a
// painter in the printouts' 9 pt serif face, so the layer's own work is what a printout adds.
class BarePdfPage {
public:
    explicit BarePdfPage(const QString& path);

    QPainter& painter() { return m_painter; }
    void newPage() { m_writer.newPage(); }
    // Writes the file; false when it could not be written.
    bool end() { return m_painter.end(); }

private:
    QPdfWriter m_writer;
    QPainter m_painter;
};
