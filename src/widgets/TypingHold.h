#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

// The text fields of a record that is still on its way take no typing, visibly: they are
// disabled. A click on one of them is kept all the same, and the keys typed after it, wherever
// the keyboard then is, are kept for that field instead of reaching the control that has the
// keyboard (a list would take them as a search). Once the record is there, the field clicked
// takes the keyboard and the keys kept, after the record's own text. A click anywhere else ends
// the keeping: what is typed then is for what was clicked, which keeps the keyboard.
class TypingHold : public QObject {
    Q_OBJECT
public:
    explicit TypingHold(QObject* parent = nullptr);
    ~TypingHold() override;

    // Line and plain text fields among `fields`, disabled until release(), are watched for clicks.
    void hold(const QList<QWidget*>& fields);
    // The field clicked, enabled by now, takes the keyboard and the keys kept for it.
    void release();
    // What was kept is forgotten: no record came.
    void drop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* heldFieldOf(QObject* watched) const;

    QList<QPointer<QWidget>> m_held;
    QPointer<QWidget> m_clicked;
    bool m_capturing = false; // the keys typed now are kept for m_clicked
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};
