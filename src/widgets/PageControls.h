#pragma once

#include <QString>

class IconButton;
class QLabel;
class QPixmap;
class QWidget;

// The named controls every record page lays out the same way: captions in the caption face and
// the square picture icons of its toolbars.
namespace PageControls {

QLabel* caption(const QString& objectName, const QString& text, QWidget* parent);
// A `side` × `side` icon; the toolbars' icons are 30 wide.
IconButton* icon(const QString& objectName, const QPixmap& picture, const QString& toolTip, QWidget* parent,
                 int side = 30);

} // namespace PageControls
