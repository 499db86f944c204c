#pragma once

#include <QAbstractTableModel>
#include <QPixmap>
#include <QStringList>
#include <QVariant>

// The rows behind a RecordList: read-only texts, a tag (the record's key) and a picture per row.
//
// One small struct per row instead of an item object per cell keeps a list of tens of
// thousands of patients quick to fill and light in memory.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QStringList cells;
        QVariant tag;
        QPixmap picture; // shown in the first cell as given
    };

    RecordListModel(int columnCount, QObject* parent);

    void setHeadings(const QStringList& headings);
    void appendRow(Row row);
    void appendRows(QList<Row> rows);
    void removeAllRows();
    // `row` must be in range.
    const Row& row(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const int m_columnCount;
    QStringList m_headings;
    QList<Row> m_rows;
};
