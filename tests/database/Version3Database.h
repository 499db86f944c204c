#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A practice file as version 3 of the program left it: the current schema less every table and
// column an upgrade step adds, version 3 in the settings row, and a small practice: the settings,
// practice, physician and user rows, two value-list entries, a drug, and a patient with a progress
// note, a prescription with a drug line, a pregnancy, an imaging report and a document.
namespace Version3Database {

// The CREATE TABLE statements of version 3.
QStringList tables();

// Writes the file QelDatabase::FileName into `folder`, keyed with `key`; false with the engine's
// message in *error.
bool create(const QString& folder, const QByteArray& key, QString* error);

} // namespace Version3Database
