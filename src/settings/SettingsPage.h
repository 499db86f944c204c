#pragma once

#include <QWidget>

// A settings page of the main window (account, practice, preferences). What is typed on it is
// stored by its save icons and also whenever the window shows another page, shows the page
// again or closes, so typing is never lost by leaving.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Stores the fields changed since the page last showed its stored values, as the page's save
    // icon stores them. False when the store failed: it has said why, and the page must stay as
    // it is, with what was typed.
    virtual bool saveBeforeLeaving() = 0;
};
