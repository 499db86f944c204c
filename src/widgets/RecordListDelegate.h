#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Paints a RecordList row in the house colours whatever the platform style: rows 0, 2, 4 …
// striped, the selected row blue with white text. (QTableView's alternatingRowColors would
// stripe the odd rows, and the style's highlight follows the desktop theme and focus.)
//
// The editor of an editable cell is a line edit that reports every keystroke.
class RecordListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static inline const QString EditorName = QStringLiteral("RecordListCellEditor");

    using QStyledItemDelegate::QStyledItemDelegate;

    void setStripeColour(const QColor& colour) { m_stripe = colour; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    // The user changed the text of the cell being edited.
    void textEdited(const QModelIndex& index, const QString& text) const;

private:
    QColor m_stripe{0xF3, 0xF6, 0xFA};
};
