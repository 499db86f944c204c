#pragma once

#include <QString>
#include <QStringList>

// The fonts the PDF layouts look for in the user's application-data folder.
namespace FontInstaller {

inline const QStringList FontFiles{QStringLiteral("SkolaSans-Light.otf"), QStringLiteral("SkolaSans-Regular.otf"),
                                   QStringLiteral("SkolaSans-Medium.otf")};

// "SanvoraFonts" in the user's application-data folder.
QString folder();

// Copies each font that is missing there from the application's resources; never replaces a
// file that is already there. False, with the reason in *error, when a font could not be put there.
bool install(QString* error);

} // namespace FontInstaller
