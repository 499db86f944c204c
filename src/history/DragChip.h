#pragma once

#include <QLabel>

class QMimeData;

// A caption the physician drags into a text area of the history instead of typing it
// ("Padre  (    )", "Diabetes Mellitus", "Negados"). The text areas take the drop as plain
// text where it lands; the blank after the caption keeps words dropped one after another apart.
class DragChip : public QLabel {
    Q_OBJECT
public:
    DragChip(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    // What a drag of `text` carries: the text followed by one blank.
    static QMimeData* dragData(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
