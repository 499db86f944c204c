#include "gallery/GalleryPictureReader.h"

#include "database/LatestQuery.h"
#include "gallery/GalleryEntryRow.h"
#include "platform/PictureReader.h"

GalleryPictureReader::GalleryPictureReader(QelDatabase& database, QObject* parent)
    : QObject(parent)
    , m_query(new LatestQuery(database, this, LatestQuery::Start::OffWindow))
{
    connect(m_query, &LatestQuery::finished, this, &GalleryPictureReader::delivered);
}

void GalleryPictureReader::read(const QString& entryKey, QSize bound)
{
    m_entryKey = entryKey;
    m_bound = bound;
    const quint64 request = ++*m_latest;
    // Runs on the reading thread over the row read; the window takes the picture over decoded.
    // The bytes of a request replaced meanwhile are dropped undecoded: the latest is read sooner.
    const auto decode = [latest = m_latest, request, bound](QueryRows& rows) {
        if (!rows.rows.isEmpty() && *latest == request)
            rows.shaped = platform::PictureReader(rows.blob(0, 0)).within(bound);
        rows.blobs.clear();
    };
    m_query->run(GalleryEntryRow::pictureStatement(), {entryKey}, decode);
}

void GalleryPictureReader::cancel()
{
    ++*m_latest;
    m_query->cancel();
    m_entryKey.clear();
}

bool GalleryPictureReader::reading() const
{
    return m_query->pending();
}

void GalleryPictureReader::delivered(const QueryRows& rows)
{
    const QString entryKey = std::exchange(m_entryKey, QString());
    if (!rows.read()) {
        emit failed(rows.errorMessage);
        return;
    }
    const auto* picture = std::any_cast<QImage>(&rows.shaped);
    emit arrived(entryKey, picture ? *picture : QImage(), m_bound);
}
