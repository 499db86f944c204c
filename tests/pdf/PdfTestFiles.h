#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// PDF files for tests to import or print, made on the spot.
namespace PdfTestFiles {

inline constexpr QSizeF Letter(612, 792);
inline constexpr QSizeF HalfLetter(612, 396);
// Every page of writePages shows its word here, in 24 pt, and a black square.
inline constexpr QPointF WordAt(72, 72);
inline constexpr QRectF Square(72, 144, 144, 144);

// One page per word, of the given size. False when the file cannot be written.
bool writePages(const QString& path, const QStringList& words, QSizeF pageSize = Letter);

// A copy whose cross-reference offset is wrong: readable only after a repair.
bool writeDamagedCopy(const QString& from, const QString& to);

struct FormField {
    QString name;
    QRectF box; // points from the page's top-left corner
    bool multiline = false;
};
// A one-page Letter form with text fields in Helvetica 12, plus one check box "acepto".
bool writeForm(const QString& path, const std::vector<FormField>& fields);

} // namespace PdfTestFiles
