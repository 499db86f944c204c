#pragma once

#include <QRect>
#include <QWidget>

// Puts `widget` at a fixed place of its parent, for the small secondary windows whose controls
// keep their distance to the top-left corner when the window is resized.
template <typename Widget>
Widget* placed(Widget* widget, const QRect& geometry)
{
    static_cast<QWidget*>(widget)->setGeometry(geometry);
    return widget;
}
