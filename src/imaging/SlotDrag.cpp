/*
 * Packs a drag's report key and slot as text under a private format, and unpacks and checks them
 * on the other side.
 */
#include "imaging/SlotDrag.h"

#include <QImage>
#include <QMimeData>

namespace SlotDrag {

namespace {
const QString Format = QStringLiteral("application/x-sanvora-imaging-slot");
}

QMimeData* make(const Source& source, const QImage& picture)
{
    auto* data = new QMimeData;
    data->setData(Format, (source.reportKey + QLatin1Char('\n') + QString::number(source.slot)).toUtf8());
    if (!picture.isNull())
        data->setImageData(picture);
    return data;
}

std::optional<Source> read(const QMimeData* data)
{
    if (!data || !data->hasFormat(Format))
        return std::nullopt;
    const QStringList parts = QString::fromUtf8(data->data(Format)).split(QLatin1Char('\n'));
    bool isNumber = false;
    const int slot = parts.value(1).toInt(&isNumber);
    // The key K7, a line break and 3 give slot 3. A key that itself holds a line break makes three
    // parts and is refused; a missing number reaches toInt as an empty text and fails there.
    if (parts.size() != 2 || parts.first().isEmpty() || !isNumber || slot < 0 || slot > 9)
        return std::nullopt;
    return Source{parts.first(), slot};
}

} // namespace SlotDrag
