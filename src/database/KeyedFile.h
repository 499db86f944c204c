#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct sqlite3;

// Opening SQLCipher files with the practice's key.
namespace KeyedFile {

enum class Mode { OpenExisting, Create };

// The page cache of every working connection: each page read is decrypted, and keeping a
// practice's pages in memory makes repeated lists and searches fast (memory is taken only as
// pages are read).
inline constexpr const char* PageCache = "PRAGMA cache_size = -131072";

// The writing connection's log, once checkpointed, is cut back to 4 MiB (about the automatic
// checkpoint's 1000 pages) instead of keeping the size of the largest run of writes.
inline constexpr const char* LogSizeLimit = "PRAGMA journal_size_limit = 4194304";

// Opens `path`, keys it (AES-128-CBC) and proves the key by reading the schema; a wrong key or
// a file that is no database fails here rather than at the first query. An existing file's key
// is proved first on a connection that only reads the main file, so a refused key never
// touches the file or its log. Its LIKE folds case and accents (FoldingLike). Returns the open
// handle, or null with the engine's message in *error and (when given) its result code in
// *refusal: SQLITE_FULL whenever a full disk was the cause.
sqlite3* open(const QString& path, const QByteArray& key, Mode mode, QString* error, int* refusal = nullptr);

// The names of the tables of the file at `path`, read with `key` from the main file alone, so
// that deciding what a file is changes nothing of it or of its logs. The engine's result code
// (SQLITE_NOTADB for a wrong key), with its message in *error when it is not SQLITE_OK.
int tableNames(const QString& path, const QByteArray& key, QStringList* names, QString* error);

// Whether `path` opens with `key` and passes the engine's integrity check, read from the main
// file alone (meant for copies that carry no log).
bool verifyCopy(const QString& path, const QByteArray& key, QString* error);

// The database file and its write-ahead log, shared-memory and rollback journal companions.
QStringList companionPaths(const QString& path);

// The companions of `path` (log, shared memory, journal; not the file itself) that exist on disk.
QStringList existingCompanions(const QString& path);

} // namespace KeyedFile
