/*
 * Lays each row's own fill first, has the base delegate draw the cell's content over it, and ties
 * a line editor to its cell so that typing is signalled before the value is committed.
 */
#include "widgets/RecordListDelegate.h"

#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>

namespace {

const QColor SelectedFill(0x00, 0x95, 0xFB);
const QColor SelectedText(Qt::white);
const QColor PlainFill(Qt::white);
const QColor PlainText(Qt::black);

} // namespace

void RecordListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor fill = selected ? SelectedFill : index.row() % 2 == 0 ? m_stripe : PlainFill;
    painter->fillRect(option.rect, fill);

    // The style draws only the picture and the text: no highlight, no focus frame.
    QStyleOptionViewItem cell(option);
    // With the selected state cleared, the style takes its text colour from Text and not from
    // HighlightedText, so that role has to serve both cases.
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    cell.palette.setColor(QPalette::Text, selected ? SelectedText : PlainText);
    QStyledItemDelegate::paint(painter, cell, index);
}

QWidget* RecordListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->setObjectName(EditorName);
    // The default factory gives a line edit for text values; an editor of another kind gets the
    // name but reports nothing.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Kept by the editor: rows removed meanwhile move the index along.
        const QPersistentModelIndex edited(index);
        connect(line, &QLineEdit::textEdited, this, [this, edited](const QString& text) {
            // The index turns invalid when its row is removed, and typing is then no longer
            // reported.
            if (edited.isValid())
                emit textEdited(edited, text);
        });
    }
    return editor;
}
