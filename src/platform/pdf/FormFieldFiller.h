#pragma once

#include "platform/pdf/DocumentAssembly.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace pdf {

// Writes values into the text fields of a PDF and draws each field's appearance for its value,
// so that every viewer shows the text as filled, accented letters and line breaks included.
// The fields stay fields: nothing is flattened. False with the reason when the PDF cannot be
// read or saved.
bool fillTextFields(const std::vector<FieldValue>& values, QByteArray* pdf, QString* error);

} // namespace pdf
