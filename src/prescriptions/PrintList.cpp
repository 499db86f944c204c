/*
 * Keeps print rows as a plain item model: setColumns fixes the column count, appendLine then
 * builds one cell per column and hangs the row's key and picture on the first.
 */
#include "prescriptions/PrintList.h"

#include <QPixmap>

PrintList::PrintList(const QString& objectName, int printWidth, QObject* parent)
    : QStandardItemModel(parent)
    , m_printWidth(printWidth)
{
    setObjectName(objectName);
}

void PrintList::setColumns(int count, const QString& widths)
{
    setColumnCount(count);
    m_columnWidths = widths;
}

QVariant PrintList::rowTag(int row) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    return index(row, 0).data(Qt::UserRole);
}

QString PrintList::cellText(int row, int column) const
{
    // A row or column outside the list gives an empty text.
    return index(row, column).data(Qt::DisplayRole).toString();
}

void PrintList::appendLine(const QStringList& cells, qint64 tag, const QPixmap& picture)
{
    QList<QStandardItem*> items;
    for (int column = 0; column < columnCount(); ++column) {
        auto* item = new QStandardItem(cells.value(column));
        item->setEditable(false);
        items.append(item);
    }
    // Needs at least one column, so setColumns comes before the first appendLine.
    items.first()->setData(tag, Qt::UserRole);
    if (!picture.isNull())
        items.first()->setData(picture, Qt::DecorationRole);
    // The model owns the items from here on.
    appendRow(items);
}
