#include "platform/pdf/FormFieldFiller.h"

#include <QBuffer>

#include <poppler-form.h>
#include <poppler-qt6.h>

namespace pdf {

namespace {

// Poppler breaks a field's lines at LF; at a CR it would look for a font that draws it.
QString withLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

const FieldValue* valueFor(const std::vector<FieldValue>& values, const QString& name)
{
    for (const FieldValue& value : values) {
        if (value.name == name)
            return &value;
    }
    return nullptr;
}

} // namespace

bool fillTextFields(const std::vector<FieldValue>& values, QByteArray* pdf, QString* error)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(*pdf);
    if (!document || document->isLocked()) {
        *error = QStringLiteral("The form cannot be read back to fill its fields.");
        return false;
    }
    for (int number = 0; number < document->numPages(); ++number) {
        const std::unique_ptr<Poppler::Page> page = document->page(number);
        for (const std::unique_ptr<Poppler::FormField>& field : page->formFields()) {
            auto* text = dynamic_cast<Poppler::FormFieldText*>(field.get());
            if (const FieldValue* value = text ? valueFor(values, field->fullyQualifiedName()) : nullptr)
                text->setText(withLineFeeds(value->value));
        }
    }

    QBuffer filled;
    filled.open(QIODevice::WriteOnly);
    const std::unique_ptr<Poppler::PDFConverter> converter = document->pdfConverter();
    converter->setOutputDevice(&filled);
    converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
    if (!converter->convert()) {
        *error = QStringLiteral("The filled form cannot be saved.");
        return false;
    }
    *pdf = filled.data();
    return true;
}

} // namespace pdf
