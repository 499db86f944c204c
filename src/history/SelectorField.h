#pragma once

#include <QList>
#include <QObject>

class QLineEdit;
class QWidget;
class SegmentedControl;

// A selector of the clinical history whose answer lives in a hidden field: a click writes the
// chosen segment's value there, the save stores the field, and every change of the field's text
// chooses the segment back.
class SelectorField : public QObject {
    Q_OBJECT
public:
    // `detail`: the "Especificar:" field of a habit, prompted on "Si" and emptied on "No".
    // `emptiedOnNo`: fields whose answer no longer applies once the user says "No".
    SelectorField(SegmentedControl* selector, QLineEdit* value, QLineEdit* detail = nullptr,
                  QList<QWidget*> emptiedOnNo = {}, QObject* parent = nullptr);

    // Chooses the segment whose value equals the field's text exactly, none for an empty text;
    // any other text leaves the selector as it was.
    void showValue();
    void clear();
    // For a selector whose clicks another handler answers: the field's text still chooses the segment.
    void ignoreClicks();

    SegmentedControl* selector() const { return m_selector; }
    QLineEdit* valueField() const { return m_value; }

private:
    void segmentClicked(int segment);

    SegmentedControl* m_selector;
    QLineEdit* m_value;
    QLineEdit* m_detail;
    QList<QWidget*> m_emptiedOnNo;
};
