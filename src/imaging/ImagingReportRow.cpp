#include "imaging/ImagingReportRow.h"

#include "database/LikePattern.h"
#include "database/QelDatabase.h"

namespace ImagingReportRow {

QString pictureColumn(int slot)
{
    return QStringLiteral("img_foto%1").arg(slot + 1);
}

QString nameColumn(int slot)
{
    return QStringLiteral("img%1n").arg(slot + 1);
}

QString commentColumn(int slot)
{
    return QStringLiteral("img%1com").arg(slot + 1);
}

std::optional<RecordSet> list(QelDatabase& database, const QString& patientId, const QString& term)
{
    const QString prefix = LikePattern::prefix(term);
    return database.SQLSelect(
        QStringLiteral("SELECT img_ID, img_IDn, img_creacion, img_titulo FROM imagenes WHERE paciente_ID=? "
                       "AND (img_creacion LIKE ? ESCAPE '\\' OR img_titulo LIKE ? ESCAPE '\\') ORDER BY img_creacion DESC, img_IDn DESC"),
        {patientId, prefix, prefix});
}

std::optional<RecordSet> editable(QelDatabase& database, const QString& reportKey)
{
    return database.SQLSelect(QStringLiteral("SELECT img_ID FROM imagenes WHERE img_ID=?"), {reportKey});
}

} // namespace ImagingReportRow
