/*
 * Keeps decoded pictures so that showing a record again need not decode its bytes. A kept picture
 * is reused if the size matches and its column has had no write since decoding.
 */
#include "history/SlotPictureCache.h"

#include "database/QelDatabase.h"
#include "platform/PictureDecoder.h"

#include <QCache>

namespace {

struct Decoded {
    QPixmap picture;
    QSize size;
    quint64 decodedAt = 0;
};

// Five slots of a few hundred records at 150 × 150 fit well within this.
constexpr qsizetype MaximumCost = 64 * 1024 * 1024;

// One cache for the whole process, shared by all SlotPictureCache objects.
QCache<QString, Decoded>& decodedPictures()
{
    static QCache<QString, Decoded> cache(MaximumCost);
    return cache;
}

QString cellKey(const QString& table, qint64 rowId, const QString& column)
{
    return QStringLiteral("%1.%2#%3").arg(table.toLower(), column.toLower()).arg(rowId);
}

} // namespace

SlotPictureCache::SlotPictureCache(QelDatabase& database)
    : m_database(database)
{
}

QPixmap SlotPictureCache::picture(const QString& table, qint64 rowId, const QString& column, const QByteArray& bytes,
                                  QSize size)
{
    ColumnWrites& writes = m_database.columnWrites();
    // Writes are tracked by column, without the row, so one write outdates that column's pictures
    // for all records.
    const QSet<QString> cell{table.toLower() + QLatin1Char('.') + column.toLower()};
    const QString key = cellKey(table, rowId, column);
    if (const Decoded* kept = decodedPictures().object(key)) {
        if (kept->size == size && !writes.writtenSince(kept->decodedAt, cell))
            return kept->picture;
    }
    // Taken before decoding, so a write made meanwhile counts as later.
    const quint64 decodedAt = writes.now();
    const QPixmap picture = QPixmap::fromImage(platform::PictureDecoder::decodeWithin(bytes, size));
    // Four bytes per pixel: 150 × 150 costs 90,000, so about 745 fit.
    const qsizetype cost = std::max<qsizetype>(1, qsizetype(size.width()) * size.height() * 4);
    decodedPictures().insert(key, new Decoded{picture, size, decodedAt}, cost);
    return picture;
}
