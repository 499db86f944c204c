#pragma once

#include <QStringList>

class QWidget;

// Drops the files on `target` as a file manager does: the drag enters at its centre, and the
// files drop there once the target takes the drag. False, with nothing dropped, when it does not.
bool dropFiles(QWidget* target, const QStringList& paths);
