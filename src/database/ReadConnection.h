#pragma once

#include "database/QueryRows.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3;

// A second connection to the practice's file, keyed like the window's and with the same page
// cache, that only reads. Lists and searches run on it away from the window's thread, so the
// window never waits on them.
class ReadConnection {
public:
    // Null with the engine's message in *error when the file does not open with `key`.
    static std::unique_ptr<ReadConnection> open(const QString& path, const QByteArray& key, QString* error);
    ~ReadConnection();
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;

    QueryRows read(const QString& sql, const QVariantList& values);
    // Stops the statement running on this connection (its rows read as Interrupted). Safe to
    // call from any thread.
    void interrupt();

private:
    explicit ReadConnection(sqlite3* handle);

    sqlite3* m_handle;
};
