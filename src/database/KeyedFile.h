#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// Opening SQLCipher files with the practice's key.
namespace KeyedFile {

enum class Mode { OpenExisting, Create };

// The page cache of every working connection: each page read is decrypted, and keeping a
// practice's pages in memory makes repeated lists and searches fast (memory is taken only as
// pages are read).
inline constexpr const char* PageCache = "PRAGMA cache_size = -131072";

// Opens `path`, keys it (AES-128-CBC) and proves the key by reading the schema; a wrong key or
// a file that is no database fails here rather than at the first query. Returns the open
// handle, or null with the engine's message in *error.
sqlite3* open(const QString& path, const QByteArray& key, Mode mode, QString* error);

// The database file and its write-ahead log and shared-memory companions.
QStringList companionPaths(const QString& path);

} // namespace KeyedFile
