#pragma once

#include <QLabel>

// A caption that acts when pressed, such as "Actualizar enfermedades"; it shows the pointing
// finger so it reads as something to click. Tab reaches it (it shows underlined), and Space or Return press it.
class ActionLabel : public QLabel {
    Q_OBJECT
public:
    ActionLabel(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void underline(bool shown);
};
