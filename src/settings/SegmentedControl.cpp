/*
 * Puts checkable tool buttons side by side in one exclusive QButtonGroup. The group holds the
 * whole state: its checked button is the selection, its button ids are the segment indices, and
 * its click signal is forwarded as segmentClicked.
 */
#include "settings/SegmentedControl.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

SegmentedControl::SegmentedControl(
    const QString& objectName, const QStringList& captions, int segmentWidth, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    // The chosen segment stands out as the selected row of a record list does.
    setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid #B8C4D0; padding: 3px; }"
                                 "QToolButton:checked { background: #0095FB; border-color: #0095FB; color: white; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < captions.size(); ++i) {
        auto* segment = new QToolButton(this);
        segment->setText(captions[i]);
        segment->setCheckable(true);
        segment->setFixedWidth(segmentWidth);
        segment->setCursor(Qt::PointingHandCursor);
        // The id is given explicitly because Qt would otherwise number the buttons downwards from
        // -2. Three captions get 0, 1 and 2.
        m_group->addButton(segment, i);
        layout->addWidget(segment);
    }
    layout->addStretch(1);
    // idClicked follows clicks only; setChecked in select() does not raise it.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::segmentClicked);
}

int SegmentedControl::count() const
{
    return int(m_group->buttons().size());
}

int SegmentedControl::selectedIndex() const
{
    return m_group->checkedId();
}

void SegmentedControl::select(int index)
{
    // An index without a segment, such as -1, finds no button and leaves the selection as it is.
    if (QAbstractButton* chosen = m_group->button(index))
        chosen->setChecked(true);
}

// An exclusive group keeps one button checked; it lets go of all of them only while not exclusive.
void SegmentedControl::clearSelection()
{
    m_group->setExclusive(false);
    for (QAbstractButton* segment : m_group->buttons())
        segment->setChecked(false);
    // Without this, later clicks could leave several segments checked.
    m_group->setExclusive(true);
}

QAbstractButton* SegmentedControl::segment(int index) const
{
    return m_group->button(index);
}
