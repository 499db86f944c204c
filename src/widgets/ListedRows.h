#pragma once

#include "database/QueryRows.h"
#include "widgets/RecordListModel.h"

#include <QList>
#include <QStringList>

#include <utility>

// Turns the rows a search read into the list's rows where they were read, off the window's thread:
// `listed(number, column)` makes the row numbered `number` (from 1) from its columns, `column`
// reading one by name. The rows read are dropped; the list's rows are the result's shape.
template <typename Listed>
void shapeListedRows(QueryRows& result, const Listed& listed)
{
    QList<RecordListModel::Row> rows;
    for (const QStringList& values : std::as_const(result.rows)) {
        rows.append(listed(int(rows.size()) + 1,
                           [&](const QString& name) { return values.value(result.columnIndex(name)); }));
    }
    result.rows.clear();
    result.shaped = std::move(rows);
}
