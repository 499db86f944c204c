/*
 * Puts a wrapper round SQLite's default file system so that chosen files behave as on a full disk.
 * The constructor registers a copy of that system with its own open; openFile decides once per
 * file whether it is full and installs a method table that passes calls on to the real file,
 * except that a full file refuses writes and does not grow its shared memory. The folder and the
 * real system are kept in file-wide variables, so only one FullDisk may live at a time.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sqlcipher/sqlite3.h>

namespace {

// The engine's file, wrapped: the real file's state lies right after this header.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool full;
};

sqlite3_vfs* realSystem = nullptr;
QString fullFolder; // empty: every disk is full

QString canonicalFolder(const QString& folder)
{
    // A folder that does not exist has no canonical path and falls back to its cleaned absolute
    // one. Both sides of the comparison come through here, so a symbolic link does not hide a
    // match.
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// Whether the engine's file `name` lies on the full disk; a temporary file without a name lies
// where the engine chooses, which is full only when every disk is.
bool onFullDisk(const char* name)
{
    if (fullFolder.isEmpty())
        return true;
    if (!name)
        return false;
    const QString folder = canonicalFolder(fullFolder);
    const QString fileFolder = canonicalFolder(QFileInfo(QString::fromUtf8(name)).absolutePath());
    // The added slash keeps siblings out: with /data/a full, /data/a/b matches and /data/ab does
    // not.
    return fileFolder == folder || fileFolder.startsWith(folder + QLatin1Char('/'));
}

bool isFull(sqlite3_file* file)
{
    return reinterpret_cast<WrappedFile*>(file)->full;
}

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<WrappedFile*>(file)->real;
}

int closeFile(sqlite3_file* file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}
int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
int writeFile(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    if (isFull(file))
        return SQLITE_FULL;
    return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset);
}
int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int syncFile(sqlite3_file* file, int flags)
{
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int lockFile(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}
int unlockFile(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}
int checkReservedLock(sqlite3_file* file, int* reserved)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}
int fileControl(sqlite3_file* file, int operation, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}
int sectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}
int deviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
// A region that exists is handed out; growing the shared memory writes into its file, which a
// full disk refuses.
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    if (!isFull(file))
        return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, memory);
    // With extend 0 the real file reports success and a null pointer for a region that does not
    // exist yet, which tells the two cases apart without growing anything.
    const int result = realOf(file)->pMethods->xShmMap(realOf(file), region, size, 0, memory);
    if (result == SQLITE_OK && !*memory && extend)
        return SQLITE_IOERR_SHMSIZE;
    return result;
}
int shmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
}
void shmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}
int shmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pointer);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, pointer);
}

// Version 3 tells the engine that the shared-memory and mapping entries are filled in too;
// write-ahead logging needs the former.
const sqlite3_io_methods fullDiskFile = {
    3, closeFile, readFile, writeFile, truncateFile, syncFile, fileSize, lockFile, unlockFile, checkReservedLock, fileControl, sectorSize,
    deviceCharacteristics, shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch,
};

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    // The engine sets aside szOsFile bytes for each file, so the space just past the header is
    // there for the real file's state.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->full = onFullDisk(name);
    const int result = realSystem->xOpen(realSystem, name, wrapped->real, flags, outFlags);
    // The engine closes a file whose methods are set, even after a failed open. The table is
    // therefore installed only when the real file has one for closeFile to call.
    wrapped->base.pMethods = wrapped->real->pMethods ? &fullDiskFile : nullptr;
    return result;
}

// What the system said last: no space left.
int lastError(sqlite3_vfs*, int, char*)
{
    return ENOSPC;
}

} // namespace

FullDisk::FullDisk(const QString& folder)
    : m_previous(sqlite3_vfs_find(nullptr))
{
    fullFolder = folder;
    // Static, because the engine keeps a pointer to it and does not copy it.
    static sqlite3_vfs system;
    realSystem = m_previous;
    // The copy keeps the system's other entries and its data, so deleting files and resolving
    // paths work as before.
    system = *m_previous;
    system.zName = "full-disk";
    system.pNext = nullptr;
    system.szOsFile = int(sizeof(WrappedFile)) + m_previous->szOsFile;
    system.xOpen = openFile;
    system.xGetLastError = lastError;
    // The 1 makes it the default, so connections opened from now on use it; files already open
    // keep their own methods.
    sqlite3_vfs_register(&system, 1);
}

FullDisk::~FullDisk()
{
    sqlite3_vfs_unregister(sqlite3_vfs_find("full-disk"));
    sqlite3_vfs_register(m_previous, 1);
}
