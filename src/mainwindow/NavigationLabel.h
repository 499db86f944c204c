#pragma once

#include <QLabel>

// A sub-navigation caption that leads to another page of the patient; acts on mouse down, and on
// Space or Return once Tab brought the keyboard to it, when it shows underlined. Enabled it reads
// black, disabled grey.
class NavigationLabel : public QLabel {
    Q_OBJECT
public:
    NavigationLabel(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

signals:
    void activated();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showEnabledState();
};
