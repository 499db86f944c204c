#pragma once

#include <QString>
#include <optional>

class QelDatabase;

// Copying a file into a patient's attachment column, and a stored file back out of any BLOB cell. Each returns the message to
// show when something failed, none on success.
namespace AttachmentFile {

// Reads the whole file before it touches the column, so a file that cannot be read leaves the
// stored one as it was.
std::optional<QString> importFile(QelDatabase& database, const QString& column, qint64 rowId, const QString& path);

// What exportFile says when the cell holds nothing and when it cannot be read to its end.
struct ExportMessages {
    QString noData;
    QString readError;
};
// The messages of the clinical history's attachment slots.
ExportMessages attachmentMessages();

// Writes the stored file of `table`.`column` whole to `path`, replacing a file there; nothing is
// written when the cell holds nothing or cannot be read to its end.
std::optional<QString> exportFile(QelDatabase& database, const QString& table, const QString& column, qint64 rowId,
                                  const QString& path, const ExportMessages& messages);

} // namespace AttachmentFile
