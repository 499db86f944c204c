/*
 * Composes the SQL for the imagenes table so that picture bytes are selected in one statement
 * only, picturesStatement. Slots count from 0 in code and from 1 in column names, and the column
 * functions make that step for all the statements. The shown and picture statements are returned
 * as text for the caller to run with the report key bound, while exchangeSlots and list run theirs
 * at once.
 */
#include "imaging/ImagingReportRow.h"

#include "database/LikePattern.h"
#include "database/QelDatabase.h"

namespace ImagingReportRow {

namespace {
// Bounds both the reverse lookup and the columns of the shown row.
constexpr int SlotCount = 10;
} // namespace

QString pictureColumn(int slot)
{
    // Slot 0 gives img_foto1 and slot 9 img_foto10; the range is not checked here.
    return QStringLiteral("img_foto%1").arg(slot + 1);
}

BlobTarget pictureTarget(const QString& reportKey, int slot)
{
    // A key that is not a number becomes 0.
    return {QStringLiteral("imagenes"), QStringLiteral("img_ID"), reportKey.toLongLong(), pictureColumn(slot)};
}

BlobTarget row(const QString& reportKey)
{
    return {QStringLiteral("imagenes"), QStringLiteral("img_ID"), reportKey.toLongLong(), {}};
}

std::optional<std::pair<QString, int>> slotOf(const BlobTarget& target)
{
    if (target.table != QLatin1String("imagenes"))
        return std::nullopt;
    // Whole names are compared, so img_foto10 is not mistaken for img_foto1.
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (target.column == pictureColumn(slot))
            return std::pair{QString::number(target.key), slot};
    }
    return std::nullopt;
}

QString nameColumn(int slot)
{
    return QStringLiteral("img%1n").arg(slot + 1);
}

QString commentColumn(int slot)
{
    return QStringLiteral("img%1com").arg(slot + 1);
}

QString storedLengthColumn(int slot)
{
    return pictureColumn(slot) + QStringLiteral("_length");
}

QString shownStatement()
{
    QStringList columns = {QStringLiteral("img_ID"), QStringLiteral("img_creacion"), QStringLiteral("img_titulo"),
                           QStringLiteral("img_contenido"), QStringLiteral("img_dxclinico"), QStringLiteral("img_dxusg"),
                           QStringLiteral("img_sonografica")};
    for (int box = 1; box <= 5; ++box)
        columns.append(QStringLiteral("img_dx%1").arg(box));
    for (int slot = 0; slot < SlotCount; ++slot)
        columns.append({nameColumn(slot), commentColumn(slot)});
    // length() of a BLOB is taken from the row's header: the bytes stay where they are.
    for (int slot = 0; slot < SlotCount; ++slot)
        columns.append(QStringLiteral("length(%1) AS %2").arg(pictureColumn(slot), storedLengthColumn(slot)));
    // Column names cannot be bound as parameters, so they are written into the text; the key stays
    // a placeholder.
    return QStringLiteral("SELECT %1 FROM imagenes WHERE img_ID=?").arg(columns.join(QStringLiteral(", ")));
}

QString picturesStatement(const QList<int>& wanted)
{
    QStringList columns;
    // Results can be matched to `wanted` by position. The list needs at least one slot, or the
    // SELECT has no columns.
    for (int slot : wanted)
        columns.append(pictureColumn(slot));
    return QStringLiteral("SELECT %1 FROM imagenes WHERE img_ID=?").arg(columns.join(QStringLiteral(", ")));
}

bool exchangeSlots(QelDatabase& database, const QString& reportKey, int slot, int otherSlot)
{
    // Every right-hand side reads the row as it was before the update.
    QStringList exchanges;
    // For slots 0 and 2 the first pair reads img_foto1=img_foto3, img_foto3=img_foto1; names and
    // comments follow in the same way.
    for (const auto column : {pictureColumn, nameColumn, commentColumn})
        exchanges.append(QStringLiteral("%1=%2, %2=%1").arg(column(slot), column(otherSlot)));
    return database.SQLExecute(
        QStringLiteral("UPDATE imagenes SET %1 WHERE img_ID=?").arg(exchanges.join(QStringLiteral(", "))), {reportKey});
}

std::optional<RecordSet> list(QelDatabase& database, const QString& patientId, const QString& term)
{
    // The one pattern is bound twice, for the date and for the title; the ESCAPE clause lets
    // wildcards typed in the term count as plain characters.
    const QString prefix = LikePattern::prefix(term);
    return database.SQLSelect(
        QStringLiteral("SELECT img_ID, img_IDn, img_creacion, img_titulo FROM imagenes WHERE paciente_ID=? "
                       "AND (img_creacion LIKE ? ESCAPE '\\' OR img_titulo LIKE ? ESCAPE '\\') ORDER BY img_creacion DESC, img_IDn DESC"),
        {patientId, prefix, prefix});
}

} // namespace ImagingReportRow
