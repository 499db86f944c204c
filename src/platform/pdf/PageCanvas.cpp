/*
 * Collects painted pages as one PDF in memory, keeping a single painter active from the first
 * addPage to finish.
 */
#include "platform/pdf/PageCanvas.h"

#include <QPageLayout>
#include <QPageSize>

namespace pdf {

namespace {

constexpr int PointsPerInch = 72;

} // namespace

PageCanvas::PageCanvas(QSizeF pageSize)
    : m_writer(&m_buffer)
{
    m_buffer.open(QIODevice::WriteOnly);
    // At 72 dots per inch one painter unit equals one point.
    m_writer.setResolution(PointsPerInch);
    m_writer.setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Point), QPageLayout::Portrait, QMarginsF(),
                                       QPageLayout::Point));
}

bool PageCanvas::addPage()
{
    // Qt opens the first page when the painter begins.
    const bool started = m_pages == 0 ? m_painter.begin(&m_writer) : m_writer.newPage();
    if (started)
        ++m_pages;
    return started;
}

QByteArray PageCanvas::finish()
{
    // Ending the painter completes the PDF, so the buffer is read only afterwards.
    if (m_painter.isActive())
        m_painter.end();
    return m_buffer.data();
}

} // namespace pdf
