#pragma once

#include <QWidget>

// A page of the main window's page container. Before the window shows another page, shows this
// one again or closes, it asks the page shown to store what it shows; the page's own handlers
// that must store first (a list about to choose another record, a new record) call the same store.
class WindowPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Stores what the user changed of what the page shows. False when the store failed: it has
    // said why, and the page must stay as it is, with what was typed. A page that shows nothing
    // to type into has nothing to store.
    virtual bool storeShown() { return true; }
};
