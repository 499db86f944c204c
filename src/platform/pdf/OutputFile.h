#pragma once

#include <QByteArray>
#include <QString>

// The file a document is written to. It is claimed when the document starts and written whole
// when the document closes, readable by its owner only.
namespace pdf::OutputFile {

// Checks that the file can be written there and removes an earlier file (or link) of that name,
// so that a document that fails later never leaves the previous one behind to be printed.
bool claim(const QString& path, QString* error);

// Writes the bytes to a new file beside the path and renames it over the path: nobody ever sees
// half a document, and a link planted at the path is replaced rather than followed. Mode 0600.
bool write(const QString& path, const QByteArray& bytes, QString* error);

} // namespace pdf::OutputFile
