#pragma once

#include "widgets/RecordList.h"

class RecordSet;

// The list of the value-list and record-field editors: a row icon, the row's position and the
// entry's name, editable in place; each row tagged with the entry's `menu_valores.id`.
//
// A click on the icon of a row that was not selected asks to delete it: the pointer over the
// icon column arms the delete, any other column or leaving the list disarms it, and the
// selection that follows is reported as a delete request, once per click.
class EntryList : public RecordList {
    Q_OBJECT
public:
    EntryList(const QString& objectName, const QString& widths, QWidget* parent);

    // Replaces the rows by the records of `entries`, numbered from 1, each with `icon`.
    void fill(RecordSet& entries, const QPixmap& icon);
    // The id of `row` as decimal text; empty when there is no such row.
    QString entryId(int row) const;

    // Selects the last row and opens its name for editing.
    void editLastEntry();

    void disarmDelete() { m_deleteArmed = false; }
    bool deleteArmed() const { return m_deleteArmed; }

signals:
    // A row became selected.
    void entryChosen(const QString& id);
    // The row just chosen was chosen by a click on its icon.
    void deleteRequested();
    // The user changed the name of the entry `id` in its cell.
    void nameEdited(const QString& id, const QString& name);

private:
    const QString m_widths;
    bool m_deleteArmed = false;
};
