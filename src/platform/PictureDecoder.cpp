/*
 * Decodes bytes whose kind is judged by their content: a PDF goes to Poppler, anything else to
 * PictureReader. Both decode functions turn away an empty bound before looking at the bytes, so
 * the PDF scale is never worked out from an empty box. They share one PDF path and differ only in
 * which PictureReader method fits the picture.
 */
#include "platform/PictureDecoder.h"

#include "platform/PictureReader.h"

#include <QBuffer>
#include <QImageReader>

#include <poppler-qt6.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace platform::PictureDecoder {

namespace {

// The first page of a readable PDF with its size in points; empty when there is none to draw.
struct FirstPage {
    std::unique_ptr<Poppler::Document> document;
    // Declared after the document so that it is destroyed before it: a Poppler page works on its
    // document's data.
    std::unique_ptr<Poppler::Page> page;
    QSizeF points;
};

std::optional<FirstPage> firstPageOf(const QByteArray& bytes)
{
    FirstPage first;
    first.document = Poppler::Document::loadFromData(bytes);
    // A PDF that needs a password does load, but stays locked and counts as having no page.
    if (!first.document || first.document->isLocked() || first.document->numPages() < 1)
        return std::nullopt;
    first.page = first.document->page(0);
    if (!first.page)
        return std::nullopt;
    first.points = first.page->pageSizeF();
    // An empty page size would make the scale in firstPdfPage() a division by zero.
    if (first.points.isEmpty())
        return std::nullopt;
    return first;
}

QImage firstPdfPage(const QByteArray& bytes, QSize box)
{
    std::optional<FirstPage> first = firstPageOf(bytes);
    if (!first)
        return {};
    // The smaller ratio keeps the whole page inside the box: a page of 612 x 792 points in a box
    // of 306 x 306 gives min(0.5, 0.386), so it renders at about 27.8 dpi, some 236 x 306 pixels.
    const double scale = std::min(box.width() / first->points.width(), box.height() / first->points.height());
    first->document->setRenderHint(Poppler::Document::Antialiasing);
    first->document->setRenderHint(Poppler::Document::TextAntialiasing);
    return first->page->renderToImage(72.0 * scale, 72.0 * scale);
}

} // namespace

bool isPdf(const QByteArray& bytes)
{
    // The marker may follow other bytes, but must lie wholly within the first 1024.
    return bytes.left(1024).contains("%PDF-");
}

QImage decodeWithin(const QByteArray& bytes, QSize bound)
{
    if (bound.isEmpty())
        return {};
    if (isPdf(bytes))
        return firstPdfPage(bytes, bound);
    return PictureReader(bytes).within(bound);
}

QImage decodeReducedWithin(const QByteArray& bytes, QSize bound)
{
    if (bound.isEmpty())
        return {};
    if (isPdf(bytes))
        return firstPdfPage(bytes, bound);
    return PictureReader(bytes).reducedWithin(bound);
}

QStringList extensionsOf(const QByteArray& bytes)
{
    if (isPdf(bytes))
        return {QStringLiteral("pdf")};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QString format = QString::fromLatin1(QImageReader::imageFormat(&buffer)).toLower();
    if (format.isEmpty())
        return {};
    // Both spellings give the same list, so the preferred extension does not depend on the name Qt
    // reports.
    if (format == QLatin1String("jpeg") || format == QLatin1String("jpg"))
        return {QStringLiteral("jpg"), QStringLiteral("jpeg")};
    if (format == QLatin1String("tiff") || format == QLatin1String("tif"))
        return {QStringLiteral("tif"), QStringLiteral("tiff")};
    return {format};
}

QStringList pictureSuffixes()
{
    QStringList suffixes{QStringLiteral("jpg")};
    // "jpg" is already in the list, so it stays first and is not added twice; the prefix test
    // drops "svgz" along with "svg".
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        if (!suffixes.contains(suffix) && !suffix.startsWith(QLatin1String("svg")))
            suffixes.append(suffix);
    }
    return suffixes;
}

} // namespace platform::PictureDecoder
