#include "DocumentTest.h"
#include "PdfTestFiles.h"

#include "QtTestPrinters.h"

#include <QFile>

#include <qpdf/QPDF.hh>

namespace {

using pdf::ErrorCode;

const QRectF AgeBox(100, 100, 200, 30);
const QRectF DrugBox(100, 300, 400, 200);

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
