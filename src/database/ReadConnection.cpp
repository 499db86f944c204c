/*
 * Opens a keyed file, sets the connection to refuse writes and runs statements on it through
 * readRows. The object owns the handle from construction and closes it when destroyed.
 */
#include "database/ReadConnection.h"

#include "database/KeyedFile.h"

#include <sqlcipher/sqlite3.h>

std::unique_ptr<ReadConnection> ReadConnection::open(const QString& path, const QByteArray& key, QString* error)
{
    sqlite3* db = KeyedFile::open(path, key, KeyedFile::Mode::OpenExisting, error);
    if (!db)
        return nullptr;
    for (const char* setting : {KeyedFile::PageCache, "PRAGMA query_only = 1"}) {
        if (sqlite3_exec(db, setting, nullptr, nullptr, nullptr) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            // The message is copied before this call, since closing frees the text sqlite3_errmsg
            // points to.
            sqlite3_close_v2(db);
            return nullptr;
        }
    }
    return std::unique_ptr<ReadConnection>(new ReadConnection(db));
}

ReadConnection::ReadConnection(sqlite3* handle)
    : m_handle(handle)
{
}

ReadConnection::~ReadConnection()
{
    sqlite3_close_v2(m_handle);
}

QueryRows ReadConnection::read(const QString& sql, const QVariantList& values)
{
    return readRows(m_handle, sql, values);
}

void ReadConnection::interrupt()
{
    // SQLite requires the connection to stay open until this call returns, so the object must
    // outlive it.
    sqlite3_interrupt(m_handle);
}
