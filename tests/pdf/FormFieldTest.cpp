#include "DocumentTest.h"
#include "PdfTestFiles.h"

#include "QtTestPrinters.h"

#include <QFile>

#include <map>

#include <poppler-form.h>
#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>

namespace {

using pdf::ErrorCode;

const QRectF AgeBox(100, 100, 200, 30);
const QRectF DrugBox(100, 300, 400, 200);

// Line breaks, a character the form's Helvetica lacks but an installed font has, emoji (one with a
// skin tone), a tab and accents.
const QString MixedNote = QStringLiteral("Dosis ≥ 5 μg/kg\rRevisión 🩺 todo bien 👍🏽\r½ tableta\tcon agua\r");
const QString MixedName = QStringLiteral("Pérez μ 🩺");

// Read back, a value's line breaks are line feeds.
QString withLineFeeds(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The form with the text fields set one by one straight through Poppler, written to `file`.
bool writtenByPoppler(const QString& form, const std::map<QString, QString>& values, const QString& file)
{
    QFile source(form);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(source.readAll());
    for (const std::unique_ptr<Poppler::FormField>& field : document->page(0)->formFields()) {
        const auto value = values.find(field->fullyQualifiedName());
        if (value != values.end())
            static_cast<Poppler::FormFieldText*>(field.get())->setText(value->second);
    }
    QFile written(file);
    if (!written.open(QIODevice::WriteOnly))
        return false;
    const std::unique_ptr<Poppler::PDFConverter> converter = document->pdfConverter();
    converter->setOutputDevice(&written);
    converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
    return converter->convert();
}

// Counts what Poppler reports while it lives: among it, each time it looked for a font on disk
// and found none.
class PopplerReports {
public:
    PopplerReports() { Poppler::setDebugErrorFunction(&PopplerReports::count, QVariant()); }
    ~PopplerReports() { Poppler::setDebugErrorFunction(&PopplerReports::print, QVariant()); }
    static int counted() { return s_counted; }

private:
    static void count(const QString&, const QVariant&) { ++s_counted; }
    static void print(const QString& message, const QVariant&) { qDebug("%s", qPrintable(message)); }
    static inline int s_counted = 0;
};

class FormFieldTest : public DocumentTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PdfTestFiles::writeForm(formFile(), {{QStringLiteral("edad"), AgeBox},
                                                         {QStringLiteral("paciente"), QRectF(100, 200, 300, 30)},
                                                         {QStringLiteral("ne_nota_receta"), DrugBox, true}}));
    }

    QString formFile() const { return path(QStringLiteral("receta_medica.pdf")); }

    // The form taken over whole into a new document built in memory.
    void importForm()
    {
        ASSERT_TRUE(document.CreateNewPDF());
        ASSERT_EQ(document.OpenImportFile(formFile(), 0, QString()), 0);
        ASSERT_EQ(document.ImportPDFFile(1, 1.0, 1.0), 1);
        ASSERT_TRUE(document.EditPage(1));
    }

    // The filled form written to the output file, read back.
    PdfReadBack writtenForm()
    {
        document.EndPage();
        EXPECT_TRUE(document.HaveOpenDoc());
        EXPECT_TRUE(document.OpenOutputFile(outputFile()));
        EXPECT_TRUE(document.CloseFile());
        return PdfReadBack(outputFile());
    }

    void fill(const QString& name, const QString& value, int align)
    {
        const int field = document.FindFieldAnsi(name);
        ASSERT_GE(field, 0) << name.toStdString();
        EXPECT_TRUE(document.SetTextFieldValue(field, value, QString(), align));
    }
};

TEST_F(FormFieldTest, FilledFieldsShowTheirTextAccentsAndLineBreaksIncluded)
{
    importForm();
    fill(QStringLiteral("ne_nota_receta"), QStringLiteral("\rParacetamol 500 mg\rUna tableta cada 8 horas\r"), 0);
    fill(QStringLiteral("paciente"), QStringLiteral("Pérez Núñez María"), 0);
    fill(QStringLiteral("edad"), QStringLiteral("34 años"), 1);
    document.EndPage();
    ASSERT_TRUE(document.HaveOpenDoc());
    ASSERT_TRUE(document.OpenOutputFile(outputFile()));
    ASSERT_TRUE(document.CloseFile());

    const PdfReadBack pdf(outputFile());
    EXPECT_EQ(pdf.fieldText(QStringLiteral("edad")), QStringLiteral("34 años"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("paciente")), QStringLiteral("Pérez Núñez María"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("ne_nota_receta")),
              QStringLiteral("\nParacetamol 500 mg\nUna tableta cada 8 horas\n"));

    // What a viewer draws: the appearances written for the values.
    EXPECT_EQ(pdf.text(0), QStringLiteral("34 años Pérez Núñez María Paracetamol 500 mg Una tableta cada 8 horas"));
    const QRectF age = pdf.boxOf(0, QStringLiteral("34")) | pdf.boxOf(0, QStringLiteral("años"));
    EXPECT_NEAR(age.center().x(), AgeBox.center().x(), 1.5);
    EXPECT_GT(pdf.boxOf(0, QStringLiteral("Una")).top(), pdf.boxOf(0, QStringLiteral("Paracetamol")).bottom());
    EXPECT_TRUE(document.raised.isEmpty());
}

// A value longer than its field has room for at the field's font size (a long address in a narrow
// field, a long treatment) shows whole at a size that fits the field, never sliced at its edge;
// one that fits keeps the field's own size.
TEST_F(FormFieldTest, AValueTooLongForItsFieldShowsWholeAtASizeThatFits)
{
    const QString address = QStringLiteral("Avenida Insurgentes Sur 1234, colonia Del Valle, Benito Juárez");
    QStringList treatment;
    for (int line = 1; line <= 30; ++line)
        treatment << QStringLiteral("Línea %1 del tratamiento").arg(line);
    importForm();
    fill(QStringLiteral("edad"), address, 0);
    fill(QStringLiteral("paciente"), QStringLiteral("Pérez"), 0);
    fill(QStringLiteral("ne_nota_receta"), treatment.join(QLatin1Char('\r')), 0);
    const PdfReadBack pdf = writtenForm();
    EXPECT_EQ(pdf.fieldText(QStringLiteral("edad")), address);
    const QString shown = pdf.text(0);
    EXPECT_TRUE(shown.contains(address)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Línea 30 del tratamiento"))) << shown.toStdString();
    for (const PdfReadBack::Word& word : pdf.words(0)) {
        const bool inAField = AgeBox.contains(word.box) || DrugBox.contains(word.box)
            || QRectF(100, 200, 300, 30).contains(word.box);
        EXPECT_TRUE(inAField) << word.text.toStdString() << " at " << word.box.x() << "," << word.box.y() << " past its field";
    }
    // The name that fits keeps the form's 12 points.
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Pérez")).height(), 12 * 1.15, 3);
    EXPECT_TRUE(document.raised.isEmpty());
}

// A value that does not fit its field even at the smallest size shows what fits, ending in "…";
// the field's value stays whole.
TEST_F(FormFieldTest, AValueTooLongEvenAtTheSmallestSizeSaysItWasCut)
{
    const QString address = QStringLiteral("Avenida Insurgentes Sur 1234, colonia Del Valle, Benito Juárez ").repeated(4).trimmed();
    importForm();
    fill(QStringLiteral("edad"), address, 0);
    const PdfReadBack pdf = writtenForm();
    EXPECT_EQ(pdf.fieldText(QStringLiteral("edad")), address);
    const QList<PdfReadBack::Word> words = pdf.words(0);
    ASSERT_FALSE(words.isEmpty());
    EXPECT_TRUE(words.last().text.endsWith(QStringLiteral("…"))) << words.last().text.toStdString();
    for (const PdfReadBack::Word& word : words)
        EXPECT_TRUE(AgeBox.contains(word.box)) << word.text.toStdString() << " past its field";
}

// A line break or an emoji is a character no font has: searched for at every occurrence, eight
// lines took eight times the searches (and seconds) of one.
TEST_F(FormFieldTest, FontsAreLookedForOncePerCharacterNotAtEveryLine)
{
    const auto reportsFilling = [&](int lines) {
        const int before = PopplerReports::counted();
        importForm();
        fill(QStringLiteral("ne_nota_receta"), QStringLiteral("Revisión 🩺 todo bien 👍🏽\r").repeated(lines), 0);
        document.EndPage();
        document.OpenOutputFile(outputFile());
        EXPECT_TRUE(document.CloseFile());
        return PopplerReports::counted() - before;
    };
    const PopplerReports reports;
    EXPECT_EQ(reportsFilling(8), reportsFilling(1));
}

TEST_F(FormFieldTest, AFilledFormLooksAsPopplerFillsItAndKeepsTheValuesWhole)
{
    importForm();
    fill(QStringLiteral("ne_nota_receta"), MixedNote, 0);
    fill(QStringLiteral("paciente"), MixedName, 0);
    document.EndPage();
    document.OpenOutputFile(outputFile());
    ASSERT_TRUE(document.CloseFile());

    const QString expectedFile = path(QStringLiteral("reference.pdf"));
    ASSERT_TRUE(writtenByPoppler(formFile(),
                                 {{QStringLiteral("ne_nota_receta"), withLineFeeds(MixedNote)},
                                  {QStringLiteral("paciente"), MixedName}},
                                 expectedFile));

    const PdfReadBack pdf(outputFile());
    // Poppler starts a new piece of text after each character it skips, placed to a hundredth of
    // a point: the same words in the same places and fonts, not the same pixels.
    const PdfReadBack expected(expectedFile);
    const QList<PdfReadBack::Word> words = pdf.words(0);
    ASSERT_EQ(words.size(), expected.words(0).size());
    for (qsizetype word = 0; word < words.size(); ++word) {
        const PdfReadBack::Word& other = expected.words(0).at(word);
        EXPECT_EQ(words[word].text, other.text);
        EXPECT_NEAR(words[word].box.left(), other.box.left(), 0.05) << other.text.toStdString();
        EXPECT_NEAR(words[word].box.right(), other.box.right(), 0.05) << other.text.toStdString();
        EXPECT_NEAR(words[word].box.top(), other.box.top(), 0.05) << other.text.toStdString();
    }
    EXPECT_EQ(pdf.fontNames(), expected.fontNames());
    EXPECT_EQ(pdf.fieldText(QStringLiteral("ne_nota_receta")), withLineFeeds(MixedNote));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("paciente")), MixedName);
}

TEST_F(FormFieldTest, TheFormKeepsItsFieldsAndTakesTheDocumentInformation)
{
    importForm();
    document.SetDocInfo(1, QStringLiteral("Sanvora"));
    document.SetDocInfo(5, QStringLiteral("Nota Medica"));
    document.SetDocInfo(0, QStringLiteral("Dra. Ana Pérez"));
    document.SetViewerPreferences(pdf::DynaPDFMBS::DisplayDocTitle, 0);
    fill(QStringLiteral("edad"), QStringLiteral("7 años"), 1);
    document.OpenOutputFile(outputFile());
    ASSERT_TRUE(document.CloseFile());

    const PdfReadBack pdf(outputFile());
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.info(QStringLiteral("Creator")), QStringLiteral("Sanvora"));
    EXPECT_EQ(pdf.info(QStringLiteral("Title")), QStringLiteral("Nota Medica"));
    EXPECT_EQ(pdf.info(QStringLiteral("Author")), QStringLiteral("Dra. Ana Pérez"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("paciente")), QString());

    QPDF written;
    written.processFile(QFile::encodeName(outputFile()).constData());
    EXPECT_TRUE(written.getRoot().getKey("/ViewerPreferences").getKey("/DisplayDocTitle").getBoolValue());
    EXPECT_TRUE(written.getRoot().getKey("/AcroForm").getKey("/Fields").isArray());
}

TEST_F(FormFieldTest, MissingFieldsAreFoundAsNoneAndOtherMistakesAreReported)
{
    importForm();
    EXPECT_EQ(document.FindFieldAnsi(QStringLiteral("direccion")), -1);
    EXPECT_TRUE(document.raised.isEmpty());

    EXPECT_FALSE(document.SetTextFieldValue(document.FindFieldAnsi(QStringLiteral("acepto")), QStringLiteral("Si"), QString(), 0));
    EXPECT_FALSE(document.SetTextFieldValue(99, QStringLiteral("x"), QString(), 0));
    EXPECT_FALSE(document.SetTextFieldValue(document.FindFieldAnsi(QStringLiteral("edad")), QStringLiteral("x"), QString(), 3));
    EXPECT_FALSE(document.Append());
    EXPECT_FALSE(document.WriteFTextEx(0, 0, 100, 100, 0, QStringLiteral("x")));
    EXPECT_EQ(raisedCodes(), (QList<ErrorCode>{ErrorCode::InvalidArgument, ErrorCode::InvalidArgument,
                                               ErrorCode::InvalidArgument, ErrorCode::InvalidArgument, ErrorCode::NoPage}));
}

} // namespace
