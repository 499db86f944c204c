#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// A row of segments of which at most one is selected. Choosing a segment with the mouse emits
// segmentClicked; selecting or clearing from code emits nothing, so filling a page never runs
// the handler of a user's choice.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    // Segments share the control's width, each at least as wide as its caption.
    SegmentedControl(const QString& objectName, const QStringList& captions, QWidget* parent = nullptr);
    // Segments of one fixed width, packed to the left.
    SegmentedControl(
        const QString& objectName, const QStringList& captions, int segmentWidth, QWidget* parent = nullptr);

    int count() const;
    QString caption(int index) const;
    // The answer a segment stands for: its caption unless setValues() gave another ("1º" answers "1ª").
    QString value(int index) const;
    void setValues(const QStringList& values);
    // The selected segment, -1 when none is.
    int selectedIndex() const;
    void select(int index);
    void clearSelection();

    QAbstractButton* segment(int index) const;

signals:
    void segmentClicked(int index);

private:
    QButtonGroup* m_group;
    QStringList m_values;
};
