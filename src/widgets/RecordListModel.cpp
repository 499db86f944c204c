#include "widgets/RecordListModel.h"

RecordListModel::RecordListModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columnCount(columnCount)
{
}

void RecordListModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
    if (m_columnCount > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columnCount - 1);
}

void RecordListModel::appendRow(Row row)
{
    const int position = int(m_rows.size());
    beginInsertRows(QModelIndex(), position, position);
    m_rows.append(std::move(row));
    endInsertRows();
}

void RecordListModel::appendRows(QList<Row> rows)
{
    if (rows.isEmpty())
        return;
    const int position = int(m_rows.size());
    beginInsertRows(QModelIndex(), position, position + int(rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
}

void RecordListModel::removeAllRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Row& shown = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shown.cells.value(index.column());
    case Qt::DecorationRole:
        if (index.column() == 0 && !shown.picture.isNull())
            return shown.picture;
        return QVariant();
    case Qt::UserRole:
        return shown.tag;
    default:
        return QVariant();
    }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QVariant();
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
