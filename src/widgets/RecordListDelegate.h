#pragma once

#include <QStyledItemDelegate>

// Paints a RecordList row in the house colours whatever the platform style: rows 0, 2, 4 …
// striped, the selected row blue with white text. (QTableView's alternatingRowColors would
// stripe the odd rows, and the style's highlight follows the desktop theme and focus.)
class RecordListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
