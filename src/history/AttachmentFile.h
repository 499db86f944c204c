#pragma once

#include <QString>
#include <optional>

class QelDatabase;

// Copying a file into a patient's attachment column and back out. Each returns the message to
// show when something failed, none on success.
namespace AttachmentFile {

// Reads the whole file before it touches the column, so a file that cannot be read leaves the
// stored one as it was.
std::optional<QString> importFile(QelDatabase& database, const QString& column, qint64 rowId, const QString& path);

// Writes the stored file whole to `path`, replacing a file there; nothing is written when the
// column holds nothing or cannot be read to its end.
std::optional<QString> exportFile(QelDatabase& database, const QString& column, qint64 rowId, const QString& path);

} // namespace AttachmentFile
