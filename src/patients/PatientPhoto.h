#pragma once

#include "database/BlobTarget.h"
#include "database/RecordSet.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QelDatabase;

// Changing a patient's photo: the picture in `paciente.foto`, its file's name in `nombre_foto`.
// Each change is one transaction, so a failure leaves the previous photo and name in place.
//
// Every function returns true once the change is stored. False with an empty *failure means
// the patient has no row, so there was nothing to change; otherwise *failure is the message
// for the user.
namespace PatientPhoto {

// The patient's photo column, where the background writer stores a photo whole.
BlobTarget target(const QString& patientId);
// The statements of a patient's row that must not read its photo and attachments, the patient's
// key bound to their one placeholder: `columns` reads those of `wanted` that the file has; `weight`
// answers how many bytes of photo and attachments the row holds, without reading them. Reaching a
// column stored after those bytes walks every page they fill.
struct RowStatements {
    QString columns;
    QString weight;
};
RowStatements rowStatements(QelDatabase& database, const QStringList& wanted);
// The patient's row holding its key alone, ready to be edited: the update then writes only the
// columns assigned. Empty when no patient has the key; none when the statement fails.
std::optional<RecordSet> editableRow(QelDatabase& database, const QString& patientId);
// The statement that reads the photo's bytes, the patient's key bound to its one placeholder:
// run away from the window's thread (a camera's photo is megabytes).
QString statement();
// Leaves both columns holding the empty text.
bool remove(QelDatabase& database, const QString& patientId, QString* failure);

} // namespace PatientPhoto
