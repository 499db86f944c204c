#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// Makers of the named controls the settings pages share, so each page lists its controls in a
// few lines and they look alike everywhere.
namespace SettingsControls {

// A field caption in the caption font ("Yanone Kaffeesatz", 18 points).
QLabel* caption(const QString& objectName, const QString& text, QWidget* parent);

// Adds a caption and, below it, its field to `layout`; the caption belongs to `parent`.
void addCaptionedField(QBoxLayout* layout, const char* captionName, const char* caption, QWidget* field,
                       QWidget* parent);

// A single-line entry field in the pages' entry font.
QLineEdit* textField(const QString& objectName, QWidget* parent);

} // namespace SettingsControls
