/*
 * Builds a row of checkable tool buttons and leaves the single choice to an exclusive button
 * group. Each button's id in the group is its caption's position, and that number runs through the
 * whole class: lookups, selection and the clicked signal use it. The two constructors differ in
 * how the segments are sized and styled. Answers that differ from the captions are kept in a
 * separate list with the same numbering.
 */
#include "widgets/SegmentedControl.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

QToolButton* newSegment(const QString& caption, QWidget* parent)
{
    auto* segment = new QToolButton(parent);
    segment->setText(caption);
    segment->setCheckable(true);
    return segment;
}

QHBoxLayout* newRow(QWidget* control)
{
    auto* layout = new QHBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

SegmentedControl::SegmentedControl(const QString& objectName, const QStringList& captions, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    QHBoxLayout* layout = newRow(this);
    for (int i = 0; i < captions.size(); ++i) {
        QToolButton* segment = newSegment(captions[i], this);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A caption whose button wants 30 pixels still gets 48; one that wants 70 gets 70.
        segment->setMinimumWidth(qMax(48, segment->sizeHint().width()));
        m_group->addButton(segment, i);
        layout->addWidget(segment, 1);
    }
    // The chosen segment must read at a glance, not as a slightly darker button.
    setStyleSheet(QStringLiteral("QToolButton:checked { background: #0095FB; color: white; border: 1px solid #0077CC; }"));
    // idClicked follows a click but not setChecked, which is why select() and clearSelection()
    // stay silent.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::segmentClicked);
}

SegmentedControl::SegmentedControl(
    const QString& objectName, const QStringList& captions, int segmentWidth, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    // Fixed segments stand alone on a form, so they draw their own frame; the chosen one stands
    // out as the selected row of a record list does.
    setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid #B8C4D0; padding: 3px; }"
                                 "QToolButton:checked { background: #0095FB; border-color: #0095FB; color: white; }"));
    QHBoxLayout* layout = newRow(this);
    for (int i = 0; i < captions.size(); ++i) {
        QToolButton* segment = newSegment(captions[i], this);
        segment->setFixedWidth(segmentWidth);
        segment->setCursor(Qt::PointingHandCursor);
        m_group->addButton(segment, i);
        layout->addWidget(segment);
    }
    // The stretch takes up the spare width, which would otherwise be spread between the segments.
    layout->addStretch(1);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::segmentClicked);
}

int SegmentedControl::count() const
{
    return int(m_group->buttons().size());
}

QString SegmentedControl::caption(int index) const
{
    // The index must belong to an existing segment: the group returns null for an unknown id,
    // including the -1 selectedIndex() gives when nothing is chosen.
    return m_group->button(index)->text();
}

QString SegmentedControl::value(int index) const
{
    // Until setValues() is called the list is empty, so a segment answers with its caption.
    return index < m_values.size() ? m_values[index] : caption(index);
}

void SegmentedControl::setValues(const QStringList& values)
{
    // The list needs one value per segment, in caption order; the assertion checks the count in
    // debug builds only.
    Q_ASSERT(values.size() == count());
    m_values = values;
}

int SegmentedControl::selectedIndex() const
{
    return m_group->checkedId();
}

void SegmentedControl::select(int index)
{
    // An index without a segment leaves the selection as it is. Checking one segment makes the
    // group uncheck the other.
    if (QAbstractButton* chosen = m_group->button(index))
        chosen->setChecked(true);
}

// An exclusive group keeps one button checked; it lets go of all of them only while not exclusive.
void SegmentedControl::clearSelection()
{
    m_group->setExclusive(false);
    for (QAbstractButton* segment : m_group->buttons())
        segment->setChecked(false);
    // Turning exclusivity back on checks nothing by itself, so the row stays empty until the next
    // choice.
    m_group->setExclusive(true);
}

QAbstractButton* SegmentedControl::segment(int index) const
{
    return m_group->button(index);
}
