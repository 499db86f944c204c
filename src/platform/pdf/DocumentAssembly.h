#pragma once

#include "platform/pdf/ImportFile.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <qpdf/QPDFObjectHandle.hh>

#include <memory>
#include <vector>

namespace pdf {

// A template page laid under one page of the document.
struct Underlay {
    int page;                            // 0-based page of the document
    std::shared_ptr<ImportFile> source;  // owns the form's objects until the document is written
    QPDFObjectHandle form;               // the template page as a form XObject of source
    double scaleX;
    double scaleY;
};

// A value for a form field of imported pages.
struct FieldValue {
    QString name; // fully qualified
    QString value;
    QString defaultValue;
    int alignment; // 0 left, 1 centred, 2 right
};

// Everything a closing document is made of, apart from the field values' appearances.
struct DocumentParts {
    QByteArray drawnPages;                       // Qt's PDF; empty when nothing was drawn
    std::shared_ptr<ImportFile> importedPages;   // pages taken over whole, with their fields
    std::vector<Underlay> underlays;
    QMap<QByteArray, QString> information;       // document-information key ("/Title") -> text
    bool displayDocTitle = false;
    std::vector<FieldValue> fieldValues;         // only their default values and alignments here
};

// Puts the finished PDF together: the drawn pages (or the imported ones, or none), each template
// page under its page at its scale with its top-left corner on the page's top-left corner, the
// document information as given (only the creation date of the drawn pages is kept), the viewer
// preference, and the fields' default values and alignments. False with the reason when a part cannot be read or written.
bool assembleDocument(const DocumentParts& parts, QByteArray* pdf, QString* error);

} // namespace pdf
