#pragma once

#include "database/BlobTarget.h"

#include <QByteArray>
#include <QString>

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
// The statement that reads the photo's bytes, the patient's key bound to its one placeholder:
// run away from the window's thread (a camera's photo is megabytes).
QString statement();
// Leaves both columns holding the empty text.
bool remove(QelDatabase& database, const QString& patientId, QString* failure);

} // namespace PatientPhoto
