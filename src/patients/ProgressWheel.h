#pragma once

#include <QWidget>

class QTimer;

// A small spinning wheel; it turns only while it is visible.
class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    ProgressWheel(const QString& objectName, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
    int m_step = 0;
};
