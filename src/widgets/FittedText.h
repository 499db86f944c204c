#pragma once

class QFont;
class QLineEdit;
class QString;

// Captions and fields whose face may be a wider stand-in than the one they were laid out for.
namespace FittedText {

// `font` at its own size when `text` fits `width` pixels in it, otherwise at the largest smaller
// pixel size at which it fits (never below 8).
QFont fitted(const QFont& font, const QString& text, int width);

// The pixels a line edit leaves for its text, inside its frame and margins.
int textWidth(const QLineEdit* edit);

// Keeps a whole date ("17/12/2026") within `edit`: from now on, and whenever the field is
// resized, its font is the one it has now or the largest smaller size at which a date fits.
void keepDateWhole(QLineEdit* edit);

} // namespace FittedText
