#pragma once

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

// A picture's bytes, under the name of the file it came from.
bool storeEncoded(QelDatabase& database, const QString& patientId, const QByteArray& picture,
                  const QString& fileName, QString* failure);
// Leaves both columns holding the empty text.
bool remove(QelDatabase& database, const QString& patientId, QString* failure);

} // namespace PatientPhoto
