#include "app/StoredPictureReader.h"

#include "database/LatestQuery.h"
#include "platform/PictureReader.h"

StoredPictureReader::StoredPictureReader(QelDatabase& database, QString statement, QObject* parent)
    : QObject(parent)
    , m_query(new LatestQuery(database, this, LatestQuery::Start::OffWindow))
    , m_statement(std::move(statement))
{
    connect(m_query, &LatestQuery::finished, this, &StoredPictureReader::delivered);
}

void StoredPictureReader::read(const QString& entryKey, QSize bound)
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
    m_query->run(m_statement, {entryKey}, decode);
}

void StoredPictureReader::cancel()
{
    ++*m_latest;
    m_query->cancel();
    m_entryKey.clear();
}

bool StoredPictureReader::reading() const
{
    return m_query->pending();
}

void StoredPictureReader::delivered(const QueryRows& rows)
{
    const QString entryKey = std::exchange(m_entryKey, QString());
    if (!rows.read()) {
        emit failed(rows.errorMessage);
        return;
    }
    const auto* picture = std::any_cast<QImage>(&rows.shaped);
    emit arrived(entryKey, picture ? *picture : QImage(), m_bound);
}
