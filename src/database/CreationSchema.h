#pragma once

#include "database/BoundStatement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The schema and default rows of a new database, at version 16.
namespace CreationSchema {

inline constexpr int Version = 16;

// The sign-in account a new database is created with; the password is already hashed.
struct DefaultAccount {
    QString user;
    QString passwordHash;
};

// CREATE TABLE statements of every table.
QStringList tables();

// Indexes on the patient and prescription keys of the record tables, so that one patient's
// records are found without reading every record, the covering indexes of the patient list
// and the diagnoses, and the diagnosis columns that the diagnosis pick lists gather. Each entry:
// the table, then its statement.
QList<std::pair<QString, QString>> lookupIndexes();

// INSERT statements of the default rows, the account's values bound.
QList<BoundStatement> defaultRows(const DefaultAccount& account);

} // namespace CreationSchema
