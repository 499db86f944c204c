#include "platform/pdf/FormFieldFiller.h"

#include "platform/pdf/WrittenPdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QStringEncoder>

#include <poppler-form.h>
#include <poppler-qt6.h>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

#include <map>

namespace pdf {

namespace {

// Poppler breaks a field's lines at LF; at a CR it would look for a font that draws it.
QString withLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Poppler draws a value one UTF-16 unit at a time: no font has a control character or half of a
// surrogate pair, so it draws nothing for them, only searches the disk for a font at each one.
bool noFontHas(QChar unit)
{
    return unit.isSurrogate() || (unit.category() == QChar::Other_Control && unit != QLatin1Char('\n'));
}

QString drawable(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar unit : text) {
        if (!noFontHas(unit))
            kept += unit;
    }
    return kept;
}

// Poppler chooses fonts for a value by searching the disk at every character the field's font
// lacks, each time it meets it, line breaks included. Given each character once it chooses the
// same fonts, in the same order, once.
QString eachCharacterOnce(const QString& text)
{
    QString once;
    for (const QChar unit : text) {
        if (unit != QLatin1Char('\n') && !once.contains(unit))
            once += unit;
    }
    return once;
}

// The smallest size a field's text is shrunk to.
constexpr int SmallestFontSize = 6;

// The value as the field shows it at `size`, inside the border Poppler keeps (2 points a side):
// whole where its line fits the width, or its wrapped lines the height; else what fits of it, the
// last line shown ending in "…", so that the cut is seen (the field's value itself stays whole).
QString shownAt(const Poppler::FormFieldText& field, const QSizeF& pageSize, const QString& value, int size)
{
    constexpr double Border = 2;
    const QString cutMark = QStringLiteral("…");
    const double width = field.rect().width() * pageSize.width() - 2 * Border;
    const double height = field.rect().height() * pageSize.height() - 2 * Border;
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(size);
    const QFontMetricsF metrics(font);
    if (field.textType() != Poppler::FormFieldText::Multiline)
        return metrics.horizontalAdvance(value) <= width ? value : metrics.elidedText(value, Qt::ElideRight, width);
    const int room = std::max(1, int(height / size));
    QStringList lines;
    bool cut = false;
    for (const QString& paragraph : value.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (lines.size() == room) {
                cut = true;
                break;
            }
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (cut)
            break;
    }
    if (!cut)
        return value;
    lines = lines.mid(0, room);
    QString last = lines.last().trimmed();
    while (!last.isEmpty() && metrics.horizontalAdvance(last + cutMark) > width)
        last.chop(1);
    lines.last() = last + cutMark;
    return lines.join(QLatin1Char('\n'));
}

// The field's own font size where the value shows whole at it, else the largest smaller one at
// which it does, down to SmallestFontSize; 0 where the field sizes its text itself.
int fittingFontSize(const Poppler::FormFieldText& field, const QSizeF& pageSize, const QString& value)
{
    int size = int(field.getFontSize());
    while (size > SmallestFontSize && shownAt(field, pageSize, value, size) != value)
        --size;
    return size;
}

// Poppler's fill of one field, without its searches: the fonts are chosen on the value's characters
// taken once, then the appearance is drawn from the whole value with nothing no font has. The
// value itself is written afterwards (writeValues): Poppler's would search again.
void drawFilled(Poppler::FormFieldText& field, const QString& value)
{
    const QString shown = drawable(value);
    // Blank meanwhile, so that choosing the fonts draws nothing.
    field.setAppearanceText(QString());
    field.setText(eachCharacterOnce(shown));
    field.setAppearanceText(shown);
}

// The values as Poppler writes them: UTF-16BE with its byte order mark.
bool writeValues(const std::map<QString, QString>& values, QByteArray* pdf, QString* error)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("filled form", pdf->constData(), std::size_t(pdf->size()));
        for (QPDFFormFieldObjectHelper& field : QPDFAcroFormDocumentHelper(document).getFormFields()) {
            const auto value = values.find(QString::fromStdString(field.getFullyQualifiedName()));
            if (value == values.end())
                continue;
            QStringEncoder utf16(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
            const QByteArray encoded = utf16.encode(value->second);
            field.getObjectHandle().replaceKey("/V", QPDFObjectHandle::newString(encoded.toStdString()));
        }
        *pdf = writtenPdf(document);
        return true;
    } catch (const std::exception& failure) {
        *error = QStringLiteral("The filled form cannot be saved: %1").arg(QString::fromLocal8Bit(failure.what()));
        return false;
    }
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
    std::map<QString, QString> filled;
    for (int number = 0; number < document->numPages(); ++number) {
        const std::unique_ptr<Poppler::Page> page = document->page(number);
        for (const std::unique_ptr<Poppler::FormField>& field : page->formFields()) {
            auto* text = dynamic_cast<Poppler::FormFieldText*>(field.get());
            if (const FieldValue* value = text ? valueFor(values, field->fullyQualifiedName()) : nullptr) {
                const QString lines = withLineFeeds(value->value);
                // A value too long for the field's font size shows whole at a size that fits it,
                // never sliced at the field's edge.
                const int size = fittingFontSize(*text, page->pageSizeF(), drawable(lines));
                if (size > 0 && size < text->getFontSize())
                    text->setFontSize(size);
                drawFilled(*text, size > 0 ? shownAt(*text, page->pageSizeF(), drawable(lines), size) : lines);
                filled[field->fullyQualifiedName()] = lines;
            }
        }
    }

    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    const std::unique_ptr<Poppler::PDFConverter> converter = document->pdfConverter();
    converter->setOutputDevice(&drawn);
    converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
    if (!converter->convert()) {
        *error = QStringLiteral("The filled form cannot be saved.");
        return false;
    }
    *pdf = drawn.data();
    return writeValues(filled, pdf, error);
}

} // namespace pdf
