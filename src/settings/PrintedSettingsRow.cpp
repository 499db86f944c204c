#include "settings/PrintedSettingsRow.h"

#include "database/RecordSet.h"
#include "settings/DefaultPrintLayout.h"

#include <span>

namespace {

// The group of a column: its name up to the first underscore, included ("img_").
QString groupOf(const QString& column)
{
    return column.left(column.indexOf(QLatin1Char('_')) + 1);
}

// The default text `values` give `column`; null when they name no such column.
const char* defaultText(std::span<const DefaultPrintLayout::Value> values, const char* column)
{
    for (const DefaultPrintLayout::Value& value : values) {
        if (qstrcmp(value.column, column) == 0)
            return value.text;
    }
    return nullptr;
}

} // namespace

PrintedSettingsRow::PrintedSettingsRow(const RecordSet& row)
    : m_row(row)
{
    for (const DefaultPrintLayout::Value& value : DefaultPrintLayout::values()) {
        const QString column = QLatin1String(value.column);
        if (!row.IsNull(column))
            m_savedGroups.insert(groupOf(column));
    }
}

QString PrintedSettingsRow::text(const char* name) const
{
    const QString column = QLatin1String(name);
    if (const char* placed = defaultText(DefaultPrintLayout::values(), name);
        placed && !m_savedGroups.contains(groupOf(column)))
        return QString::fromUtf8(placed);
    if (const char* tags = defaultText(DefaultPrintLayout::tags(), name); tags && m_row.IsNull(column))
        return QString::fromUtf8(tags);
    return m_row.Text(column);
}
