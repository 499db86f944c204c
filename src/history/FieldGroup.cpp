/*
 * Moves texts between columns and controls and works out what changed by comparing each control
 * with a remembered copy. Showing and clearing renew that copy; storing leaves it alone, so the
 * caller confirms a successful write with acceptStored().
 */
#include "history/FieldGroup.h"

#include "database/QueryRows.h"
#include "database/RecordSet.h"
#include "history/HistoryControls.h"

FieldGroup::FieldGroup(QList<ColumnBinding> bindings)
    : m_bindings(std::move(bindings))
{
    rememberShownTexts();
}

void FieldGroup::show(const RecordSet& row)
{
    showTexts([&row](const QString& column) { return row.Text(column); });
}

void FieldGroup::show(const QueryRows& rows)
{
    // With no rows this is an empty list, and each lookup outside it gives an empty text, so the
    // controls are blanked.
    const QStringList first = rows.rows.value(0);
    showTexts([&](const QString& column) { return first.value(rows.columnIndex(column)); });
}

void FieldGroup::showTexts(const std::function<QString(const QString& column)>& textOfColumn)
{
    for (const ColumnBinding& binding : m_bindings) {
        // A binding with its own value function is skipped here but still remembered below, so the
        // page must set that value before this call or it counts as changed.
        if (!binding.value)
            HistoryControls::setText(binding.control, textOfColumn(binding.column));
    }
    // Taken after the whole run: a computed field (body-mass index, waist-hip ratio) may have
    // been rewritten by its inputs before its own column reached it.
    rememberShownTexts();
}

void FieldGroup::store(RecordSet& row) const
{
    for (const auto& [column, text] : changedColumns())
        row.Assign(column, text);
}

QList<std::pair<QString, QString>> FieldGroup::changedColumns() const
{
    QList<std::pair<QString, QString>> changed;
    for (qsizetype i = 0; i < m_bindings.size(); ++i) {
        const QString text = textOf(m_bindings[i]);
        // m_shown runs parallel to m_bindings: a control shown as "70" and now holding "72" yields
        // one pair, and one typed back to "70" yields none.
        if (text != m_shown[i])
            changed.append({m_bindings[i].column, text});
    }
    return changed;
}

void FieldGroup::storeAll(RecordSet& row) const
{
    for (const ColumnBinding& binding : m_bindings)
        row.Assign(binding.column, textOf(binding));
}

bool FieldGroup::changed() const
{
    for (qsizetype i = 0; i < m_bindings.size(); ++i) {
        if (textOf(m_bindings[i]) != m_shown[i])
            return true;
    }
    return false;
}

void FieldGroup::clear()
{
    for (const ColumnBinding& binding : m_bindings) {
        if (!binding.value)
            HistoryControls::setText(binding.control, QString());
    }
    rememberShownTexts();
}

void FieldGroup::rememberShownTexts()
{
    m_shown.clear();
    for (const ColumnBinding& binding : m_bindings)
        m_shown.append(textOf(binding));
}

QString FieldGroup::textOf(const ColumnBinding& binding)
{
    return binding.value ? binding.value() : HistoryControls::text(binding.control);
}
