#pragma once

#include <QList>
#include <QString>

class QWidget;
class RecordSet;

// One column of the patient row and the control of the clinical history that shows it.
struct ColumnBinding {
    QString column;
    QWidget* control;
};

// A run of columns that the clinical history shows, saves and clears together. The display,
// the save and the clearing all walk the same list, so they can never disagree on a pair.
//
// The group remembers the text each control showed after the last display or clearing and
// saves only the columns whose control the user changed since: a patient shown and saved again
// keeps every column as stored, NULLs and texts longer than a field accepts included.
class FieldGroup {
public:
    FieldGroup() = default;
    explicit FieldGroup(QList<ColumnBinding> bindings);

    void show(const RecordSet& row);
    // Assigns the changed columns to the row, which the caller has put into edit mode.
    void store(RecordSet& row) const;
    void clear();
    // After the row was stored: what the controls hold now is what the row holds.
    void acceptStored() { rememberShownTexts(); }

    const QList<ColumnBinding>& bindings() const { return m_bindings; }

private:
    void rememberShownTexts();

    QList<ColumnBinding> m_bindings;
    QList<QString> m_shown; // per binding, the control's text after the last display or clearing
};
