#pragma once

#include <QString>
#include <QStringList>

// The folder "temporales" on the user's desktop, where the capture application leaves the
// pictures it takes. Only a real folder counts: a file or a link of that name is no capture
// folder, so nothing is read from it and nothing in it is ever deleted.
namespace CaptureFolder {

QString path();
// Whether the capture folder exists as a real folder.
bool exists();
// Makes the folder (and a missing desktop); false when a file or link stands in its way.
bool ensure();

// The paths of the regular files of the folder, in natural name order (numbers by their value).
QStringList files();

// Moves the ".jpg" files (any case) lying directly in the folder to the user's trash; sub-folders,
// links and other names stay. Answers the names that could not be moved.
QStringList trashJpgFiles();

} // namespace CaptureFolder
