/*
 * Writes the PDF files that the tests import or fill. writePages paints simple pages with Qt,
 * writeDamagedCopy spoils the cross-reference offset of such a file, and writeForm puts a form
 * together byte by byte, with its own object numbers and offsets. Each returns false when its
 * output cannot be written.
 */
#include "PdfTestFiles.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cctype>

namespace PdfTestFiles {

bool writePages(const QString& path, const QStringList& words, QSizeF pageSize)
{
    QPdfWriter writer(path);
    // At 72 dpi a painter unit is one point, so WordAt and Square can be used as they are; the
    // empty margins put the origin at the page's corner.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(24);
    painter.setFont(font);
    for (int page = 0; page < words.size(); ++page) {
        // The writer begins with its first page open, so a new one is needed only before the
        // second and later words.
        if (page > 0)
            writer.newPage();
        painter.drawText(QRectF(WordAt, QSizeF(400, 40)), Qt::AlignLeft | Qt::AlignTop, words[page]);
        painter.fillRect(Square, Qt::black);
    }
    return painter.end();
}

bool writeDamagedCopy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = source.readAll();
    // The last occurrence is the one a reader starts from, at the end of the file.
    const qsizetype keyword = bytes.lastIndexOf("startxref");
    if (keyword < 0)
        return false;
    qsizetype first = keyword + qsizetype(sizeof("startxref") - 1);
    while (first < bytes.size() && !std::isdigit(static_cast<unsigned char>(bytes[first])))
        ++first;
    qsizetype last = first;
    while (last < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[last])))
        ++last;
    // Only the digits change: \"startxref 4711\" becomes \"startxref 17\". The objects all lie
    // before this spot, so their own offsets stay right even though the file gets shorter.
    bytes.replace(first, last - first, "17");
    QFile target(to);
    return target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size();
}

bool writeForm(const QString& path, const std::vector<FormField>& fields)
{
    constexpr double PageHeight = 792;
    const auto number = [](double value) { return QByteArray::number(value, 'f', 2); };

    QByteArray fieldList;
    // An object's number is its index plus one, and the references in these texts rely on that
    // order: 2 is the page tree, 3 the page, 5 the font, 6 the check box. FIELDS is filled in when
    // the objects are written out.
    std::vector<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [FIELDS] /DA (/Helv 0 Tf 0 g) "
        "/DR << /Font << /Helv 5 0 R >> >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [FIELDS] /Contents 4 0 R /Resources << >> >>",
        "<< /Length 0 >>\nstream\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Annot /Subtype /Widget /FT /Btn /T (acepto) /Rect [20 20 40 40] /F 4 /P 3 0 R >>",
    };
    for (const FormField& field : fields) {
        const QRectF& box = field.box;
        // PDF measures from the bottom of the page, so top and bottom swap and are subtracted from
        // 792: a box from 100 to 120 becomes 672 to 692. The name goes in unescaped and must not
        // contain backslashes or unpaired parentheses.
        objects.push_back("<< /Type /Annot /Subtype /Widget /FT /Tx /T (" + field.name.toLatin1() + ") /Rect ["
                          + number(box.left()) + ' ' + number(PageHeight - box.bottom()) + ' ' + number(box.right())
                          + ' ' + number(PageHeight - box.top()) + "] /DA (/Helv 12 Tf 0 g) /F 4 /P 3 0 R"
                          + (field.multiline ? " /Ff 4096" : "") + " >>");
    }
    // Widgets start at object 6, the check box; two text fields add 7 and 8, giving \"6 0 R 7 0 R
    // 8 0 R \".
    for (std::size_t object = 6; object <= objects.size(); ++object)
        fieldList += QByteArray::number(qulonglong(object)) + " 0 R ";

    QByteArray pdf = "%PDF-1.7\n";
    QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (std::size_t object = 0; object < objects.size(); ++object) {
        // The offset is noted before the object is appended, as it must point at the object's
        // first byte. Ten digits, the generation and a two-character line end make the 20 bytes
        // that a table entry must have.
        table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(qulonglong(object + 1)) + " 0 obj\n"
               + QByteArray(objects[object]).replace("FIELDS", fieldList) + "\nendobj\n";
    }
    // Taken before the table is appended: this is the position where the table will begin.
    const QByteArray start = QByteArray::number(pdf.size());
    pdf += table + "trailer << /Size " + QByteArray::number(qulonglong(objects.size() + 1))
           + " /Root 1 0 R >>\nstartxref\n" + start + "\n%%EOF\n";

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

} // namespace PdfTestFiles
