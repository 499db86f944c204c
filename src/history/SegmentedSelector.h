#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// A row of segments of which at most one is chosen. Only a click of the user reports through
// segmentClicked: choosing or clearing from code runs no handler.
class SegmentedSelector : public QWidget {
    Q_OBJECT
public:
    SegmentedSelector(const QString& objectName, const QStringList& titles, QWidget* parent = nullptr);

    int segmentCount() const;
    QString title(int segment) const;
    // The answer a segment stands for: its title unless setValues() gave another ("1º" answers "1ª").
    QString value(int segment) const;
    void setValues(const QStringList& values);
    // The chosen segment, -1 when none.
    int selected() const;
    void select(int segment);
    void clearSelection();
    QAbstractButton* segment(int index) const;

signals:
    void segmentClicked(int segment);

private:
    QButtonGroup* m_group;
    QStringList m_values;
};
