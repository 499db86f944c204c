#pragma once

#include <QLabel>

// A caption that acts when pressed, such as "Actualizar enfermedades"; it shows the pointing
// finger so it reads as something to click.
class ActionLabel : public QLabel {
    Q_OBJECT
public:
    ActionLabel(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
