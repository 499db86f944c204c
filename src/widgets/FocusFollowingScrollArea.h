#pragma once

#include <QPointer>
#include <QScrollArea>

// The room of a fixed layout that may be larger than the screen: the content keeps at least its
// minimum size (its controls where the layout puts them) and scrolls when the room is smaller.
// Whatever takes the keyboard inside it is scrolled into view, by Tab, a click or the program,
// and so are a text's cursor and the text being typed as the cursor moves.
class FocusFollowingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FocusFollowingScrollArea(QWidget* parent = nullptr);
    ~FocusFollowingScrollArea() override;

private:
    void followFocus(QWidget* focused);
    void showCursor();
    bool holds(const QWidget* control) const;

    QPointer<QWidget> m_focused;
    QMetaObject::Connection m_focusChanges;
    QMetaObject::Connection m_cursorMoves; // of the text control that has the keyboard
};
