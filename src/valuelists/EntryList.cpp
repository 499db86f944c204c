/*
 * Turns pointer and selection signals of the base list into three reports for the editors: an
 * entry chosen, its deletion asked for, its name changed. The id that fill() puts in the row tag
 * is what entryId() reads back, so chosen and renamed entries are reported by database id, not by
 * row number.
 */
#include "valuelists/EntryList.h"

#include "database/RecordSet.h"

namespace {

constexpr int IconColumn = 0;
constexpr int NameColumn = 2;
const QColor Stripe(0xF7, 0xF7, 0xF7);

} // namespace

EntryList::EntryList(const QString& objectName, const QString& widths, QWidget* parent)
    : RecordList(objectName, 3, parent)
    , m_widths(widths)
{
    setStripeColour(Stripe);
    setRowHeight(30);
    setEditableColumn(NameColumn);
    QFont georgia(QStringLiteral("Georgia"));
    georgia.setPixelSize(12);
    setFont(georgia);
    setCursor(Qt::PointingHandCursor);

    connect(this, &RecordList::pointerOverColumn, this, [this](int column) { m_deleteArmed = column == IconColumn; });
    connect(this, &RecordList::pointerLeft, this, &EntryList::disarmDelete);
    connect(this, &RecordList::selectionChanged, this, [this](int row) {
        // A negative row means nothing is selected, so there is no entry to report.
        if (row < 0)
            return;
        // Sent before the delete request, which carries no id: the receiver must already know the
        // entry.
        emit entryChosen(entryId(row));
        // Disarmed before asking: the refills of the delete change the selection again.
        if (m_deleteArmed) {
            m_deleteArmed = false;
            emit deleteRequested();
        }
    });
    connect(this, &RecordList::cellTextEdited, this,
            [this](int row, const QString& text) { emit nameEdited(entryId(row), text); });
}

void EntryList::fill(RecordSet& entries, const QPixmap& icon)
{
    removeAllRows();
    setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Nombre")});
    setColumnWidths(m_widths);
    for (int number = 1; !entries.AfterLastRow(); ++number, entries.MoveNext()) {
        addRow({QString(), QString::number(number), entries.Text(QStringLiteral("nombre"))},
               entries.Integer(QStringLiteral("id")), icon);
    }
    entries.Close();
}

void EntryList::editLastEntry()
{
    const int last = rowCount() - 1;
    selectRow(last);
    editCell(last);
}

QString EntryList::entryId(int row) const
{
    // A row tagged 12 gives "12"; an invalid tag gives an empty string.
    const QVariant tag = rowTag(row);
    return tag.isValid() ? QString::number(tag.toLongLong()) : QString();
}
