/*
 * Opens a painter on a PDF writer; resolution and page layout are set first because begin() starts
 * the first page.
 */
#include "BareLetterWriter.h"

BareLetterWriter::BareLetterWriter(const QString& file)
    : m_writer(file)
{
    m_writer.setResolution(72);
    m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    m_painter.begin(&m_writer);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(9);
    m_painter.setFont(font);
}
