#pragma once

#include <QString>

class QelDatabase;

// Storing a file's bytes in a BLOB column.
namespace BlobFile {

// Reads the whole file first, then writes it into the column in pieces. A missing, unreadable
// or empty file, or a failed write, leaves the stored value as it was; *error says why.
bool store(QelDatabase& database, const QString& table, const QString& column, qint64 rowId,
           const QString& path, QString* error);

} // namespace BlobFile
