#pragma once

#include "platform/Dialogs.h"

namespace platform {

// The kinds of file whose choosers each remember their own folder.
enum class FileKind { Pictures, Documents, Backups, Export };

// The installed file choosers, started in the folder of the file last chosen for `kind` (kept in
// the application's settings across restarts) while that folder exists, otherwise in
// `choice.folder`. A chosen file makes its folder the one remembered for `kind`.
QString openFile(FileKind kind, Dialogs::FileChoice choice);
QString saveFile(FileKind kind, Dialogs::FileChoice choice);

} // namespace platform
