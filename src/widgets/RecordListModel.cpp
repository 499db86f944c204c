/*
 * Serves table views from a list of rows and a list of pictures. Row changes are announced through
 * the begin and end calls or dataChanged, so attached views stay in step. Rows refer to pictures
 * by position, so pictures are appended, or replaced together with the rows, but not taken out
 * singly. An edit arrives through setData, which accepts only the editable column and leaves the
 * change to setCellText.
 */
#include "widgets/RecordListModel.h"

#include "database/ReleasedElsewhere.h"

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
    // The last row is inclusive: 3 rows added to 10 are announced as 10 to 12. An empty list would
    // put the last before the first, hence the early return.
    beginInsertRows(QModelIndex(), position, position + int(rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
}

int RecordListModel::pictureIndex(const QPixmap& picture)
{
    if (picture.isNull())
        return -1;
    // Copies of one pixmap share a cache key; the same image loaded twice does not, and takes two
    // places.
    for (int index = 0; index < m_pictures.size(); ++index) {
        if (m_pictures.at(index).cacheKey() == picture.cacheKey())
            return index;
    }
    m_pictures.append(picture);
    return int(m_pictures.size()) - 1;
}

void RecordListModel::replaceRows(QList<Row> rows, QList<QPixmap> pictures)
{
    // Both lists change inside one reset, because the new rows' picture numbers mean nothing
    // against the old pictures.
    beginResetModel();
    QList<Row> replaced = std::exchange(m_rows, std::move(rows));
    m_pictures = std::move(pictures);
    endResetModel();
    // Up to 1000 replaced rows are freed here on return; from 1001 on they are handed over.
    if (replaced.size() > 1000)
        releaseElsewhere(std::move(replaced));
}

void RecordListModel::removeAllRows()
{
    replaceRows({}, {});
}

void RecordListModel::removeRowAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    // The row's picture stays in the list: taking it out would shift the numbers other rows hold.
    m_rows.removeAt(row);
    endRemoveRows();
}

void RecordListModel::setCellText(int row, int column, const QString& text)
{
    QStringList& cells = m_rows[row].cells;
    // A row may hold fewer cells than there are columns: writing column 3 of a one-cell row first
    // adds blanks at 1, 2 and 3.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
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
    case Qt::EditRole:
        return shown.cells.value(index.column());
    case Qt::DecorationRole:
        if (index.column() == 0 && shown.picture >= 0 && !m_pictures.value(shown.picture).isNull())
            return m_pictures.at(shown.picture);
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

bool RecordListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != m_editableColumn)
        return false;
    setCellText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() == m_editableColumn ? flags | Qt::ItemIsEditable : flags;
}
