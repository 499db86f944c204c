#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The faces that draw the documents' font names. "Times", "Helvetica" and "Arial" map to fixed
// faces with the same metrics (Liberation Serif and Sans), so a document wraps its lines the same
// on every machine; any other name is looked up as it is, among the installed fonts and those
// registered from a font folder.
namespace pdf::PdfFonts {

inline const QString FallbackFamily = QStringLiteral("Liberation Serif");

QString familyFor(const QString& name);
bool isInstalled(const QString& family);

// The font for a family, a style word (the weight in the bits from 20 up; 0 reads as 400) and a
// size in points, measured with design metrics so that widths do not depend on hinting.
QFont font(const QString& family, int style, double size);

// Registers every font file (.ttf, .otf, .ttc) of the folder, and of its subfolders when
// recursive, once per process. False with the reasons in *problems when the folder cannot be read
// or a file is no font; the files that could be registered stay registered.
bool addSearchPath(const QString& folder, bool recursive, QStringList* problems);

} // namespace pdf::PdfFonts
