#pragma once

#include <QAbstractTableModel>
#include <QPixmap>
#include <QStringList>
#include <QVariant>

// The rows behind a RecordList: read-only texts, a tag (the record's key) and a picture per row.
//
// One small struct per row instead of an item object per cell keeps a list of tens of
// thousands of patients quick to fill and light in memory. Rows name their picture by its index
// among the model's few pictures, so they hold nothing that belongs to the window's thread:
// they can be made on another thread, and a replaced list is released on one.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QStringList cells;
        QVariant tag;
        int picture = -1; // index in pictures(); shown in the first cell as given
    };

    RecordListModel(int columnCount, QObject* parent);

    void setHeadings(const QStringList& headings);
    // The index of `picture` among the rows' pictures, added when new; -1 for a null picture.
    int pictureIndex(const QPixmap& picture);
    void appendRow(Row row);
    // One reset for every row, however many, with the pictures they name; the rows replaced are
    // released off this thread.
    void replaceRows(QList<Row> rows, QList<QPixmap> pictures);
    void appendRows(QList<Row> rows);
    void removeAllRows();
    void removeRowAt(int row);
    void setCellText(int row, int column, const QString& text);
    // The column whose cells are editable; -1 for none.
    void setEditableColumn(int column) { m_editableColumn = column; }
    int editableColumn() const { return m_editableColumn; }
    // `row` must be in range.
    const Row& row(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const int m_columnCount;
    QStringList m_headings;
    QList<Row> m_rows;
    int m_editableColumn = -1;
    QList<QPixmap> m_pictures;
};
