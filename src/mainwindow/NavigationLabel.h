#pragma once

#include <QLabel>

// A sub-navigation caption that leads to another page of the patient; acts on mouse down.
// Enabled it reads black, disabled grey.
class NavigationLabel : public QLabel {
    Q_OBJECT
public:
    NavigationLabel(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

signals:
    void activated();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showEnabledState();
};
