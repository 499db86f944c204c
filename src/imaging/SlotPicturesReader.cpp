#include "imaging/SlotPicturesReader.h"

#include "app/PictureDecoder.h"
#include "database/LatestQuery.h"
#include "imaging/ImagingReportRow.h"

#include <future>
#include <vector>

SlotPicturesReader::SlotPicturesReader(QelDatabase& database, QObject* parent)
    : QObject(parent)
    , m_query(new LatestQuery(database, this, LatestQuery::Start::OffWindow))
{
    connect(m_query, &LatestQuery::finished, this, &SlotPicturesReader::delivered);
}

void SlotPicturesReader::read(const QString& reportKey, const QList<int>& wanted, QSize bound)
{
    if (wanted.isEmpty()) {
        cancel();
        return;
    }
    m_reportKey = reportKey;
    // Runs on the reading thread over the row read: the pictures are decoded side by side there,
    // and the window takes them over decoded.
    const auto decode = [wanted, bound](QueryRows& rows) {
        QList<Picture> read;
        if (rows.rows.isEmpty())
            return;
        std::vector<std::future<QImage>> displays;
        for (int column = 0; column < wanted.size(); ++column) {
            read.append({wanted[column], rows.blob(0, column), QImage()});
            displays.push_back(std::async(std::launch::async, PictureDecoder::jpegWithin, read.last().jpeg, bound));
        }
        for (qsizetype i = 0; i < read.size(); ++i)
            read[i].display = displays[size_t(i)].get();
        rows.blobs.clear(); // held once, by the pictures
        rows.shaped = read;
    };
    m_query->run(ImagingReportRow::picturesStatement(wanted), {reportKey}, decode);
}

void SlotPicturesReader::cancel()
{
    m_query->cancel();
    m_reportKey.clear();
}

void SlotPicturesReader::delivered(const QueryRows& rows)
{
    const QString reportKey = std::exchange(m_reportKey, QString());
    if (!rows.read()) {
        emit failed(rows.errorMessage);
        return;
    }
    // Only a row that was read is shaped into pictures.
    if (const auto* read = std::any_cast<QList<Picture>>(&rows.shaped))
        emit pictures(reportKey, *read);
    else
        emit gone(reportKey);
}
