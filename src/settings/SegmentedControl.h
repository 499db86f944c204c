#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// A row of segments of which at most one is selected. Choosing a segment with the mouse emits
// segmentClicked; selecting one from code emits nothing, so filling a page never runs the
// handler of a user's choice.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    SegmentedControl(
        const QString& objectName, const QStringList& captions, int segmentWidth, QWidget* parent = nullptr);

    int count() const;
    // The selected segment, -1 when none is.
    int selectedIndex() const;
    void select(int index);
    void clearSelection();

    QAbstractButton* segment(int index) const;

signals:
    void segmentClicked(int index);

private:
    QButtonGroup* m_group;
};
