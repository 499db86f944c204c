#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;
class RecordSet;
struct QueryRows;

// One column of the patient row and the control of the clinical history that shows it.
struct ColumnBinding {
    QString column;
    QWidget* control;
    // Read instead of a control's text, for a value no one text control holds (a choice among
    // segments, a date kept as stored): the page shows and clears it itself.
    std::function<QString()> value = {};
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
    // The same from the first of rows read off the window's thread.
    void show(const QueryRows& rows);
    // Assigns the changed columns to the row, which the caller has put into edit mode.
    void store(RecordSet& row) const;
    // The columns whose control the user changed, with the controls' texts: what store() assigns.
    QList<std::pair<QString, QString>> changedColumns() const;
    // Assigns every column, changed or not: the save of a page that always writes them all.
    void storeAll(RecordSet& row) const;
    // Whether a control holds another text than after the last display, clearing or store.
    bool changed() const;
    void clear();
    // After the row was stored: what the controls hold now is what the row holds.
    void acceptStored() { rememberShownTexts(); }

    const QList<ColumnBinding>& bindings() const { return m_bindings; }

private:
    void showTexts(const std::function<QString(const QString& column)>& textOfColumn);
    static QString textOf(const ColumnBinding& binding);
    void rememberShownTexts();

    QList<ColumnBinding> m_bindings;
    QList<QString> m_shown; // per binding, the control's text after the last display or clearing
};
