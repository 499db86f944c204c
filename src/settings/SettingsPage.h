#pragma once

#include "mainwindow/WindowPage.h"

// A settings page of the main window (account, practice, preferences). What is typed on it is
// stored by its save icons and also whenever the window shows another page, shows the page
// again or closes, so typing is never lost by leaving.
class SettingsPage : public WindowPage {
    Q_OBJECT
public:
    using WindowPage::WindowPage;

    // Stores the fields changed since the page last showed its stored values, as the page's save
    // icon stores them. False when the store failed: it has said why, and the page must stay as
    // it is, with what was typed.
    bool storeShown() override = 0;
};
