#pragma once

#include "database/BoundStatement.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// INSERT statements of the default rows, the account's values bound.
QList<BoundStatement> defaultRows(const DefaultAccount& account);

} // namespace CreationSchema
