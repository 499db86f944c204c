#pragma once

#include <QMainWindow>

class QStackedWidget;

// The main window: the page container of every feature page.
class Panel : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int PageCount = 15;

    explicit Panel(QWidget* parent = nullptr);

    QStackedWidget* PagePanelInicio() const { return m_pages; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QStackedWidget* m_pages;
};
