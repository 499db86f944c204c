#pragma once

#include <QByteArray>

class QPDF;

namespace pdf {

// The document as qpdf writes it out, in memory. Throws as qpdf does when it cannot be written.
QByteArray writtenPdf(QPDF& document);

} // namespace pdf
