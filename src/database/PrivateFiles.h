#pragma once

#include <QString>
#include <QStringList>

// The practice's files are the user's alone: no other account on the machine reads them.
namespace PrivateFiles {

// Creates `folder` when missing (with the folders that lead to it), the folder itself readable
// only by the user. A folder that exists is left as it is. False when it cannot be had.
bool makeFolder(const QString& folder);

// Creates `path` as an empty file only the user may read and write, so that what a program then
// writes into it (and the logs an engine makes beside it, which copy its mode) starts private.
// A file already there is left alone. False, with the system's reason in *error, when it cannot
// be made.
bool createEmpty(const QString& path, QString* error);

// Copies `source` into a new file `target` that only the user may read and write, whatever the
// source's mode (execution bits included); a file already at `target` is never replaced. A copy
// cut short is removed. False, with the file and the system's reason in *error, on failure.
bool copyFile(const QString& source, const QString& target, QString* error);

// Takes the group's and others' permissions from each of `paths` that exists and belongs to the
// user; a file of another account, a link and a file on a file system that keeps no modes are
// left as they are. Safe while the engine has the files open: the locks it holds stay. False,
// with the reason in *error, when one of them cannot be examined.
bool keepToOwner(const QStringList& paths, QString* error);

} // namespace PrivateFiles
