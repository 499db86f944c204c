#pragma once

#include <QString>
#include <QStringList>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <memory>
#include <vector>

namespace pdf {

// A PDF opened to take pages from: a page template, or a form whose pages and fields a document
// takes over whole.
class ImportFile {
public:
    struct Field {
        QString name; // fully qualified
        bool isText;
    };

    // The file, parsed down to its page list; none, with the reason in *error, when it is missing,
    // locked or no readable PDF. *repairs lists what had to be mended to read it.
    static std::shared_ptr<ImportFile> open(const QString& path, const QString& password, QString* error,
                                            QStringList* repairs);

    const QString& path() const { return m_path; }
    QPDF& pdf() { return *m_pdf; }
    int pageCount() const { return int(m_pages.size()); }
    // Page 1 to pageCount().
    QPDFPageObjectHelper& page(int number) { return m_pages.at(std::size_t(number - 1)); }
    // The terminal form fields, in the form's order.
    std::vector<Field> fields();

private:
    ImportFile(const QString& path, std::unique_ptr<QPDF> pdf);

    QString m_path;
    std::unique_ptr<QPDF> m_pdf;
    std::vector<QPDFPageObjectHelper> m_pages;
};

} // namespace pdf
