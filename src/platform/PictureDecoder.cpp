#include "platform/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <poppler-qt6.h>

#include <algorithm>
#include <memory>

namespace platform::PictureDecoder {

namespace {

QImage firstPdfPage(const QByteArray& bytes, QSize box)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked() || document->numPages() < 1)
        return {};
    std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return {};
    const QSizeF points = page->pageSizeF();
    if (points.isEmpty())
        return {};
    const double scale = std::min(box.width() / points.width(), box.height() / points.height());
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return page->renderToImage(72.0 * scale, 72.0 * scale);
}

} // namespace

bool isPdf(const QByteArray& bytes)
{
    return bytes.left(1024).contains("%PDF-");
}

QImage decode(const QByteArray& bytes, QSize pdfPageBox)
{
    if (isPdf(bytes))
        return firstPdfPage(bytes, pdfPageBox);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace platform::PictureDecoder
