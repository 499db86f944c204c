#pragma once

#include "database/BlobTarget.h"
#include "database/BoundStatement.h"
#include "database/SqliteConnection.h"

#include <QList>

#include <functional>

class QelDatabase;

// While it lives, each statement the window's connection writes outside a transaction is
// committed by the database's BackgroundWriter, and the window goes on drawing itself until it
// is on the disk: what the user clicks or types meanwhile waits. So a record stored before it
// prints is on the disk when it prints, and a slow disk never holds the window's thread.
class WritesWhileWindowDraws {
public:
    explicit WritesWhileWindowDraws(QelDatabase& database);
    ~WritesWhileWindowDraws();
    WritesWhileWindowDraws(const WritesWhileWindowDraws&) = delete;
    WritesWhileWindowDraws& operator=(const WritesWhileWindowDraws&) = delete;

private:
    QelDatabase& m_database;
    SqliteConnection::WriteRoute m_replaced;
};

// Runs `statements` in one transaction committed by the BackgroundWriter while the window draws
// (a patient deleted with all of theirs, `deletedRows`, or the samples added); false with the
// reason on failure.
bool commitWhileWindowDraws(QelDatabase& database, const QList<BoundStatement>& statements, QString* failure,
                            const QList<BlobTarget>& deletedRows = {});

// What `store` gives back, its writes made as above: the store of a record before it prints.
bool storeWhileWindowDraws(QelDatabase& database, const std::function<bool()>& store);
