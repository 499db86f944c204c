#include "widgets/RecordListDelegate.h"

#include <QPainter>

namespace {

const QColor SelectedFill(0x00, 0x95, 0xFB);
const QColor SelectedText(Qt::white);
const QColor StripeFill(0xF3, 0xF6, 0xFA);
const QColor PlainFill(Qt::white);
const QColor PlainText(Qt::black);

} // namespace

void RecordListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor fill = selected ? SelectedFill : index.row() % 2 == 0 ? StripeFill : PlainFill;
    painter->fillRect(option.rect, fill);

    // The style draws only the picture and the text: no highlight, no focus frame.
    QStyleOptionViewItem cell(option);
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    cell.palette.setColor(QPalette::Text, selected ? SelectedText : PlainText);
    QStyledItemDelegate::paint(painter, cell, index);
}
