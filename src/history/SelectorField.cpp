/*
 * Keeps a segmented selector and a line edit in step, with the line edit holding the answer. A
 * click writes the segment's value into the field, and the field's change signal then leads to
 * showValue(), which marks the segment. Text set from elsewhere takes that same second half of the
 * path.
 */
#include "history/SelectorField.h"

#include "history/HistoryControls.h"
#include "widgets/SegmentedControl.h"

#include <QLineEdit>

namespace {
const QString Yes = QStringLiteral("Si");
const QString No = QStringLiteral("No");
} // namespace

SelectorField::SelectorField(SegmentedControl* selector, QLineEdit* value, QLineEdit* detail,
                             QList<QWidget*> emptiedOnNo, QObject* parent)
    : QObject(parent)
    , m_selector(selector)
    , m_value(value)
    , m_detail(detail)
    , m_emptiedOnNo(std::move(emptiedOnNo))
{
    connect(selector, &SegmentedControl::segmentClicked, this, &SelectorField::segmentClicked);
    // The selector shows what the field holds, also when another answer empties the field.
    connect(value, &QLineEdit::textChanged, this, &SelectorField::showValue);
}

void SelectorField::showValue()
{
    const QString text = m_value->text();
    if (text.isEmpty()) {
        m_selector->clearSelection();
        return;
    }
    for (int segment = 0; segment < m_selector->count(); ++segment) {
        if (text == m_selector->value(segment))
            m_selector->select(segment);
    }
}

// Unmarks the selector alone; the field keeps its text.
void SelectorField::clear()
{
    m_selector->clearSelection();
}

void SelectorField::ignoreClicks()
{
    disconnect(m_selector, &SegmentedControl::segmentClicked, this, &SelectorField::segmentClicked);
}

void SelectorField::segmentClicked(int segment)
{
    const QString answer = m_selector->value(segment);
    // If the text changes, showValue() runs inside this call, before the dependent fields are
    // handled.
    m_value->setText(answer);
    // An answer other than these two leaves the detail and the dependent fields untouched.
    if (answer == Yes && m_detail) {
        m_detail->setPlaceholderText(QStringLiteral("Frecuencia"));
        m_detail->setFocus();
    } else if (answer == No) {
        if (m_detail)
            m_detail->clear();
        for (QWidget* field : m_emptiedOnNo)
            HistoryControls::setText(field, QString());
    }
}
