/*
 * Opens a PDF through qpdf, takes its page list at once and reads its form fields on request.
 * Failures reach the caller as a null pointer and a message, not as exceptions.
 */
#include "platform/pdf/ImportFile.h"

#include <QDir>
#include <QFile>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace pdf {

// The page list is read through m_pdf, so m_pdf must stay declared before m_pages.
ImportFile::ImportFile(const QString& path, std::unique_ptr<QPDF> pdf)
    : m_path(path)
    , m_pdf(std::move(pdf))
    , m_pages(QPDFPageDocumentHelper(*m_pdf).getAllPages())
{
}

std::shared_ptr<ImportFile> ImportFile::open(const QString& path, const QString& password, QString* error,
                                             QStringList* repairs)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!QFile::exists(path)) {
        *error = QStringLiteral("The file \"%1\" does not exist.").arg(shownPath);
        return nullptr;
    }
    try {
        auto pdf = std::make_unique<QPDF>();
        pdf->setSuppressWarnings(true);
        pdf->processFile(QFile::encodeName(path).constData(), password.toUtf8().constData());
        // Built inside the try, so a page tree that cannot be read is reported like an unreadable
        // file.
        std::shared_ptr<ImportFile> file(new ImportFile(path, std::move(pdf)));
        // Asked for only now, so that warnings raised while listing the pages are included.
        for (const QPDFExc& warning : file->m_pdf->getWarnings())
            *repairs << QString::fromStdString(warning.getMessageDetail());
        return file;
    } catch (const std::exception& failure) {
        *error = QStringLiteral("The file \"%1\" cannot be read as a PDF: %2")
                     .arg(shownPath, QString::fromLocal8Bit(failure.what()));
        return nullptr;
    }
}

std::vector<ImportFile::Field> ImportFile::fields()
{
    std::vector<Field> fields;
    for (QPDFFormFieldObjectHelper& field : QPDFAcroFormDocumentHelper(*m_pdf).getFormFields())
        fields.push_back({QString::fromStdString(field.getFullyQualifiedName()), field.getFieldType() == "/Tx"});
    return fields;
}

} // namespace pdf
