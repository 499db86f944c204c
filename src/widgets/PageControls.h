#pragma once

#include <QString>

class IconButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QWidget;

// The named controls every record page lays out the same way: captions in the caption face and
// the square picture icons of its toolbars; and how a page fills its one-line fields.
namespace PageControls {

QLabel* caption(const QString& objectName, const QString& text, QWidget* parent);
// A `side` × `side` icon; the toolbars' icons are 30 wide.
IconButton* icon(const QString& objectName, const QPixmap& picture, const QString& toolTip, QWidget* parent,
                 int side = 30);

// Fills a one-line field with a stored text, its beginning in view: a text longer than the field
// shows how it starts, not how it ends. The first key or keyboard focus then edits at the end,
// as after any fill; a click puts the cursor where it points.
void showText(QLineEdit* field, const QString& text);
// The same for the text of an editable box.
void showText(QComboBox* box, const QString& text);

} // namespace PageControls
