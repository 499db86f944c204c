#pragma once

#include "database/BoundStatement.h"

#include <QList>
#include <QString>

// One statement of an upgrade step, with what tells that its effect is already in the file.
// Older versions of the program ran their steps without a transaction and could leave a file
// with part of a step done; recognising each effect lets the whole step run again over it.
struct UpgradeStatement {
    enum class Kind {
        AddColumn,   // skipped when `table` has `column`
        CreateTable, // skipped when `table` exists
        WriteRow,    // skipped when `presence` yields a row
    };

    Kind kind;
    QString sql;
    QString table;
    QString column;
    BoundStatement presence;
};

// The statements that bring a file from `fromVersion` to the next version.
struct UpgradeStep {
    int fromVersion;
    QList<UpgradeStatement> statements;

    int toVersion() const { return fromVersion + 1; }
};

namespace UpgradeSteps {

// The steps from version 3 to the current version 16, in order.
const QList<UpgradeStep>& all();

// The step that starts at the stored version text. Only the exact texts "3" … "15" have one.
const UpgradeStep* startingAt(const QString& storedVersion);

} // namespace UpgradeSteps
