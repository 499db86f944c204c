/*
 * Builds a row of checkable buttons held together by an exclusive button group, which is the one
 * place the choice is stored. A segment's number is its position in the titles and also its id in
 * the group, so the methods look buttons up by it. Methods taking a segment expect 0 to
 * segmentCount() - 1, because the group returns null for an unknown id.
 */
#include "history/SegmentedSelector.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

SegmentedSelector::SegmentedSelector(const QString& objectName, const QStringList& titles, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(titles[i]);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumWidth(qMax(48, button->sizeHint().width()));
        m_group->addButton(button, int(i));
        layout->addWidget(button, 1);
    }
    // The chosen segment must read at a glance, not as a slightly darker button.
    setStyleSheet(QStringLiteral("QToolButton:checked { background: #0095FB; color: white; border: 1px solid #0077CC; }"));
    // idClicked is not emitted by setChecked(), so select() and clearSelection() stay silent.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedSelector::segmentClicked);
}

int SegmentedSelector::segmentCount() const
{
    return int(m_group->buttons().size());
}

QString SegmentedSelector::title(int segment) const
{
    return m_group->button(segment)->text();
}

QString SegmentedSelector::value(int segment) const
{
    // Until setValues() is called the list is empty and segments answer with their titles.
    return segment < m_values.size() ? m_values[segment] : title(segment);
}

void SegmentedSelector::setValues(const QStringList& values)
{
    // One value per segment, in title order.
    Q_ASSERT(values.size() == segmentCount());
    m_values = values;
}

int SegmentedSelector::selected() const
{
    return m_group->checkedId();
}

void SegmentedSelector::select(int segment)
{
    m_group->button(segment)->setChecked(true);
}

void SegmentedSelector::clearSelection()
{
    // An exclusive group keeps one button checked; lift that while unchecking them all.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    // Restored so that the next click unchecks the previous segment again.
    m_group->setExclusive(true);
}

QAbstractButton* SegmentedSelector::segment(int index) const
{
    return m_group->button(index);
}
