#pragma once

#include "platform/Dialogs.h"

namespace platform {

// The kinds of file whose choosers each remember their own folder.
enum class FileKind { Pictures, Documents, Backups, Export };

// The installed file choosers, started in the folder of the file last chosen for `kind` (kept in
// the application's settings across restarts) while that folder exists, otherwise in the
// user's Pictures folder for pictures and Documents folder for every other kind (the home folder
// when that one is missing). A chosen file makes its folder the one remembered for `kind`.
QString openFile(FileKind kind, Dialogs::FileChoice choice);
// Every export and "save as" asks here. The answer is the file to write: the chosen name with
// the first of `suffixes` (the suffixes of the file's kind, lower case) added when it carries
// none of them. A chooser, a native one included, asks only about the name it returns, so an
// existing file under the suffixed name is asked about here before anything is written; empty
// when the user cancels either question.
QString saveFile(FileKind kind, Dialogs::FileChoice choice, const QStringList& suffixes = {});

} // namespace platform
