#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>

namespace pdf {

// The pages a document draws, written by Qt into a PDF in memory. One unit is one point and
// the origin is the page's top-left corner. Pages come strictly one after another.
class PageCanvas {
public:
    explicit PageCanvas(QSizeF pageSize);
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    // Starts the next page; false when Qt cannot.
    bool addPage();
    int pageCount() const { return m_pages; }

    QPainter& painter() { return m_painter; }
    QPaintDevice* device() { return &m_writer; }

    // Ends the drawing and returns the PDF; empty when no page was started.
    QByteArray finish();

private:
    QBuffer m_buffer;
    QPdfWriter m_writer;
    QPainter m_painter;
    int m_pages = 0;
};

} // namespace pdf
