/*
 * Has qpdf write the document to memory and copies the bytes out, so the result outlives the
 * writer's buffer.
 */
#include "platform/pdf/WrittenPdf.h"

#include <qpdf/QPDFWriter.hh>

namespace pdf {

QByteArray writtenPdf(QPDF& document)
{
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(written->getBuffer()), qsizetype(written->getSize()));
}

} // namespace pdf
