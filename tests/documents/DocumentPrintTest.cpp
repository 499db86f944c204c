#include "BackgroundWork.h"
#include "MissingTemplate.h"
#include "CaughtJob.h"
#include "PdfReadBack.h"
#include "PdfTestFiles.h"
#include "SignedInTest.h"
#include "SlowDisk.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "documents/DocumentosPage.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/SubNavigation.h"
#include "output/TextFlow.h"
#include "patients/PacientesPage.h"
#include "platform/Folders.h"
#include "settings/CentroPage.h"
#include "settings/ConfigurarImpresion.h"
#include "settings/DefaultPrintLayout.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

const QString PatientId = QStringLiteral("7");
const QString Title = QStringLiteral("Constancia médica");
const QString Content = QStringLiteral("Se hace constar que la paciente acudió a consulta.");
const QString Caption = QStringLiteral("Nombre y Firma del Médico");

// A signed-in window with the practice filled in, patient Pérez López Ana and one document of
// hers dated 2026-12-01, printed without the print dialog.
class DocumentPrintTest : public SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre) VALUES (?, "
                               "'Pérez López', 'Ana')"),
                {PatientId});
        addDocument(1, PatientId, Title, QStringLiteral("2026-12-01"));
        execute(QStringLiteral("UPDATE centro SET cen_nombre='Clínica Sanvora', cen_slogan='Salud para todos', "
                               "cen_direccion='Av. Reforma 123', cen_telefonos='555 1234' WHERE cen_id=1"));
        panel().centro().CentroMostrar(QStringLiteral("1"));
        find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        // Start-up puts the fonts where the coordinate layout looks for them.
        QString fontProblem;
        ASSERT_TRUE(FontInstaller::install(&fontProblem)) << fontProblem.toStdString();
        app().ImpresionReceta_nombre = QStringLiteral("REC0001");
        Variables::cen_membretado = QStringLiteral("C");
        ASSERT_TRUE(PdfTestFiles::writePages(QDir(dataFolder()).filePath(QStringLiteral("formato_carta.pdf")),
                                             {QStringLiteral("PLANTILLACARTA")}));
        ASSERT_TRUE(PdfTestFiles::writePages(QDir(dataFolder()).filePath(QStringLiteral("formato_media_carta.pdf")),
                                             {QStringLiteral("PLANTILLAMEDIA")}));
    }

    void addDocument(int key, const QString& owner, const QString& title, const QString& date,
                     const QString& typedName = QString())
    {
        execute(QStringLiteral("INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_nombre_paciente, "
                               "doc_creacion, doc_titulo, doc_contenido) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {key, key, owner, typedName, date, title, Content});
    }

    // Gives document 1 a title of `count` numbered words, "título001" on, and gives the words.
    QStringList storeNumberedTitle(int count)
    {
        QStringList words;
        for (int word = 1; word <= count; ++word)
            words << QStringLiteral("título%1").arg(word, 3, 10, QLatin1Char('0'));
        execute(QStringLiteral("UPDATE documentos SET doc_titulo=? WHERE doc_ID=1"), {words.join(QLatin1Char(' '))});
        return words;
    }

    void openWithPatient()
    {
        Variables::mCurrentPacienteID = PatientId;
        panel().pacientes().PacientesMostrarFicha(PatientId);
        panel().documentos().DocumentosAbrir();
    }

    void chooseLayout(int segment)
    {
        QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlDocumentos"))->segment(segment),
                          Qt::LeftButton);
    }

    void setTags(const QString& tags)
    {
        execute(QStringLiteral("UPDATE config SET doc_etiqueta=? WHERE ID=1"), {tags});
    }

    // Presses the print icon and reads back what it wrote.
    PdfReadBack pressPrint(const QString& file = QStringLiteral("NE0001.pdf"))
    {
        for (const char* name : {"NE0001.pdf", "DOC0001.pdf"})
            QFile::remove(printed(QLatin1String(name)));
        QTest::mousePress(find<QWidget>(QStringLiteral("Canvas120")), Qt::LeftButton);
        return PdfReadBack(printed(file));
    }

    static QString printed(const QString& name) { return QDir(platform::folders().privateTemporary()).filePath(name); }

    // The bottom of the lowest word of the page that starts with `prefix`.
    static double lowestOnPage(const PdfReadBack& pdf, int page, const QString& prefix)
    {
        double lowest = 0;
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            if (word.text.startsWith(prefix))
                lowest = std::max(lowest, word.box.bottom());
        }
        return lowest;
    }
};

TEST_F(DocumentPrintTest, TheLayoutCodeOrTheChosenSegmentDecidesTheLayout)
{
    Variables::cen_membretado = QStringLiteral("NM");
    const struct {
        const char* code;
        int segment;
        const char* file;
        double titleTop;
        bool patientLines;
    } cases[] = {
        {"REC0012", 1, "DOC0001.pdf", 85, true},
        {"REC0001", 0, "NE0001.pdf", 180, true},
        {"REC0001", 1, "NE0001.pdf", 150, true},
        {"REC0001", 2, "NE0001.pdf", 180, false},
    };
    openWithPatient();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.segment);
        app().ImpresionReceta_nombre = QLatin1String(item.code);
        chooseLayout(item.segment);
        const PdfReadBack pdf = pressPrint(QLatin1String(item.file));
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.pageSize(0), QSizeF(612, 792));
        EXPECT_TRUE(pdf.text(0).contains(Content));
        EXPECT_EQ(pdf.rowAt(0, item.titleTop), Title);
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("Paciente")), item.patientLines);
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// The print icon hands the document, in the layout chosen, to the default printer as written.
TEST_F(DocumentPrintTest, ThePrintIconPutsTheDocumentOnThePrinter)
{
    Variables::cen_membretado = QStringLiteral("NM");
    CatchingDefaultPrinter printer;
    ASSERT_EQ(printer.errorString(), QString());
    openWithPatient();
    for (const auto& [code, file] : {std::pair{"REC0012", "DOC0001.pdf"}, std::pair{"REC0001", "NE0001.pdf"}}) {
        SCOPED_TRACE(code);
        app().ImpresionReceta_nombre = QLatin1String(code);
        chooseLayout(1);
        pressPrint(QLatin1String(file));
        printer.expectNextJobIs(printed(QLatin1String(file)), scriptedDialogs());
    }
}

// The practice chose its own page templates and has not put them in the data folder yet.
TEST_F(DocumentPrintTest, AMissingTemplateIsSaidOnceAndTheDocumentPrintsWithoutIt)
{
    const QList<QRadioButton*> modes = panel().centro().findChildren<QRadioButton*>(QStringLiteral("RadioButton1"));
    ASSERT_EQ(modes.size(), 3);
    modes[1]->click(); // "Utilizar diseño personalizado en PDF"
    ASSERT_EQ(Variables::cen_membretado, QStringLiteral("M"));
    openWithPatient();
    for (const auto& [segment, templateName] : {std::pair{0, QStringLiteral("formato_carta.pdf")},
                                                std::pair{1, QStringLiteral("formato_media_carta.pdf")}}) {
        SCOPED_TRACE(templateName.toStdString());
        ASSERT_TRUE(QFile::remove(QDir(dataFolder()).filePath(templateName)));
        const qsizetype saidBefore = messagesBesidesNoPrinter().size();
        chooseLayout(segment);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        EXPECT_TRUE(pdf.text(0).contains(Content));
        EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("PLANTILLA")));
        expectOnlyMissingTemplateSaid(scriptedDialogs(), messagesBesidesNoPrinter().mid(saidBefore), templateName,
                                      dataFolder());
    }
}

TEST_F(DocumentPrintTest, AnEmptyFormPrintsNothing)
{
    Variables::mCurrentPacienteID.clear();
    panel().documentos().DocumentosAbrir();
    pressPrint();
    EXPECT_FALSE(QFile::exists(printed(QStringLiteral("NE0001.pdf"))));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// After "show all" fills the list again with no row selected, the press saves and prints the
// form's document and selects its own row, not the row at the remembered position.
TEST_F(DocumentPrintTest, ThePressSavesAndPrintsTheFormsDocumentAndSelectsItsRow)
{
    addDocument(2, PatientId, QStringLiteral("Receta anterior"), QStringLiteral("2026-11-01"));
    openWithPatient();
    auto* records = find<RecordList>(QStringLiteral("ListboxDocumentos"));
    ASSERT_EQ(panel().documentos().mCurrentDocumentosID(), QStringLiteral("1"));
    records->selectRow(1);
    ASSERT_EQ(panel().documentos().mCurrentDocumentosID(), QStringLiteral("2"));
    find<QLineEdit>(QStringLiteral("doc_titulo"))->setText(QStringLiteral("Receta corregida"));
    QTest::mousePress(find<QWidget>(QStringLiteral("Canvas114")), Qt::LeftButton);
    ASSERT_EQ(records->selectedRow(), -1);

    const PdfReadBack pdf = pressPrint();
    EXPECT_EQ(pdf.rowAt(0, 130), QStringLiteral("Receta corregida"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT doc_titulo AS value FROM documentos WHERE doc_ID=2")),
              QStringLiteral("Receta corregida"));
    EXPECT_EQ(records->selectedRow(), 1);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("doc_titulo"))->text(), QStringLiteral("Receta corregida"));
}
// The print of the document on a disk slow to take its store, background work that CI repeats.
class DocumentPrintOnASlowDiskTest : public DocumentPrintTest {};
BACKGROUND_WORK_SUITE(DocumentPrintOnASlowDiskTest);

// A disk slow to take the store never holds the window: the document goes to the disk while the
// window draws itself, and prints once it is there.
TEST_F(DocumentPrintOnASlowDiskTest, HoldsNoFrameWhileTheDocumentIsStoredBeforeItPrints)
{
    openWithPatient();
    find<QLineEdit>(QStringLiteral("doc_titulo"))->setText(QStringLiteral("Constancia corregida"));
    std::optional<PdfReadBack> pdf;
    const double stall = longestStallOnSlowDisk(database().FilePath(), testKey(), [&] { pdf.emplace(pressPrint()); });
    EXPECT_LT(stall, WaitedForTheDisk) << "the window waited for the disk";
    EXPECT_EQ(scalar(QStringLiteral("SELECT doc_titulo AS value FROM documentos WHERE doc_ID=1")),
              QStringLiteral("Constancia corregida"));
    EXPECT_EQ(pdf->rowAt(0, 130), QStringLiteral("Constancia corregida"));
}

TEST_F(DocumentPrintTest, AFailedSaveIsReportedAndNothingIsPrinted)
{
    openWithPatient();
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("doc_titulo")), QStringLiteral(" sin guardar"));
    execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON documentos BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    EXPECT_FALSE(pressPrint().isValid());
    EXPECT_FALSE(QFile::exists(printed(QStringLiteral("DOC0001.pdf"))));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: bloqueado")});
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("doc_titulo"))->text().endsWith(QStringLiteral(" sin guardar")));
}

// Every fixed layout in modes C, M and NM: what stands where, the practice header and footer only
// in "C", the layout's template under the page only in "M".
TEST_F(DocumentPrintTest, TheFixedLayoutsPlaceTheirItemsByTheLetterheadMode)
{
    const struct {
        int segment;
        const char* mode;
        double labels, lines, title, content; // -1: not drawn
        double signature;
        double footer; // the address line, -1 without footer
        const char* templateWord;
    } cases[] = {
        {0, "C", 107, 115, 130, 150, 700, 730, nullptr},
        {0, "M", 150, 158, 180, 200, 700, -1, "PLANTILLACARTA"},
        {0, "NM", 150, 158, 180, 200, 700, -1, nullptr},
        {1, "C", 107, 115, 130, 150, 320, 350, nullptr},
        {1, "M", 130, 138, 150, 170, 320, -1, "PLANTILLAMEDIA"},
        {1, "NM", 130, 138, 150, 170, 320, -1, nullptr},
        {2, "C", -1, -1, 130, 150, -1, 730, nullptr},
        {2, "M", -1, -1, 180, 200, -1, -1, "PLANTILLACARTA"},
        {2, "NM", -1, -1, 180, 200, -1, -1, nullptr},
    };
    openWithPatient();
    for (const auto& item : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(item.segment).arg(QLatin1String(item.mode)).toStdString());
        Variables::cen_membretado = QLatin1String(item.mode);
        chooseLayout(item.segment);
        const PdfReadBack pdf = pressPrint();
        ASSERT_EQ(pdf.pageCount(), 1);
        const bool c = item.footer > 0;
        EXPECT_EQ(pdf.rowAt(0, 10), c ? QStringLiteral("Clínica Sanvora") : QString());
        EXPECT_EQ(pdf.rowAt(0, 25), c ? QStringLiteral("Salud para todos") : QString());
        if (item.labels > 0) {
            EXPECT_EQ(pdf.rowAt(0, item.labels), QStringLiteral("Paciente Fecha"));
            EXPECT_EQ(pdf.rowAt(0, item.lines), QStringLiteral("Pérez López Ana 1/12/2026"));
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Paciente")).left(), 20, 1);
        } else {
            EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Paciente")));
            EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("1/12/2026")));
        }
        EXPECT_EQ(pdf.rowAt(0, item.title), Title);
        EXPECT_EQ(pdf.rowAt(0, item.content), Content);
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("Firma")), item.signature > 0);
        if (item.signature > 0) {
            EXPECT_EQ(pdf.rowAt(0, item.signature), QStringLiteral("Nombre y Firma del Médico"));
        }
        if (c) {
            EXPECT_EQ(pdf.rowAt(0, item.footer), QStringLiteral("Av. Reforma 123"));
            EXPECT_EQ(pdf.rowAt(0, item.footer + 10),
                      QStringLiteral("Teléfonos: 555 1234 | E-mail: | Horarios: | Sitio Web:"));
        }
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("PLANTILLA")), item.templateWord != nullptr);
        if (item.templateWord) {
            EXPECT_TRUE(pdf.text(0).contains(QLatin1String(item.templateWord)));
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}


// The letterhead sheet with nothing typed is still the practice's letter: its page prints, with
// the template under it in "M", as the other layouts print theirs.
TEST_F(DocumentPrintTest, TheLetterheadSheetWithNothingTypedPrintsItsPageInEveryMode)
{
    execute(QStringLiteral("UPDATE documentos SET doc_titulo='', doc_contenido='' WHERE doc_ID=1"));
    openWithPatient();
    chooseLayout(2);
    for (const auto& [mode, text] : {std::pair{"C", QStringLiteral("Clínica Sanvora")},
                                     std::pair{"M", QStringLiteral("PLANTILLACARTA")}, std::pair{"NM", QString()}}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid()) << messagesBesidesNoPrinter().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.pageSize(0), QSizeF(612, 792));
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("PLANTILLA")), text.startsWith(QStringLiteral("PLANTILLA")));
        if (!text.isEmpty()) {
            EXPECT_TRUE(pdf.text(0).contains(text));
        } else {
            EXPECT_TRUE(pdf.text(0).trimmed().isEmpty());
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}
// A content of 90 numbered lines on every layout: it fills each page down to the footer or to where
// the further pages end, past the signature's place, and goes on, every line once, over pages of the
// frame that carry the layout's patient line.
TEST_F(DocumentPrintTest, ALongContentContinuesOnFurtherPagesOfEveryLayout)
{
    QStringList lines;
    for (int line = 1; line <= 90; ++line)
        lines << QStringLiteral("párrafo%1 del documento").arg(line, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE documentos SET doc_contenido=? WHERE doc_ID=1"), {lines.join(QLatin1Char('\n'))});
    execute(QStringLiteral("UPDATE config SET doc_paciente_left='2', doc_paciente_top='2', doc_paciente_font='9', "
                           "doc_fechahora_left='18', doc_fechahora_top='2', doc_fechahora_font='9', doc_tl_left='2', "
                           "doc_tl_top='3', doc_tl_font='12', doc_contenido_left='2', doc_contenido_top='4', "
                           "doc_contenido_width='18', doc_contenido_font='9', doc_medico_top='20', doc_medico_font='9', "
                           "doc_etiqueta='PACIENTE FECHA TITULO MEDICO FIRMA' WHERE ID=1"));
    const struct {
        const char* layout;
        int segment;          // -1: the coordinate layout
        const char* mode;
        double firstPageEnd;  // the footer rule, or where the further pages end
        double patientLine;   // on every page but the first where `firstPagePatient` is false
        double laterPagesEnd;
        bool signature;
        bool firstPagePatient = true;
    } cases[] = {
        {"Carta", 0, "C", 728, 115, 728, true},
        {"Carta", 0, "M", 728, 158, 742, true},
        {"Media Carta", 1, "C", 350, 115, 350, true},
        {"Media Carta", 1, "NM", 350, 138, 350, true},
        {"Membretado", 2, "C", 728, 115, 728, false, false},
        {"Membretado", 2, "NM", 774, 158, 742, false, false},
        {"Coordenadas", -1, "NM", 742, 67, 742, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(item.layout), QLatin1String(item.mode)).toStdString());
        Variables::cen_membretado = QLatin1String(item.mode);
        app().ImpresionReceta_nombre = item.segment < 0 ? QStringLiteral("REC0012") : QStringLiteral("REC0001");
        openWithPatient();
        if (item.segment >= 0)
            chooseLayout(item.segment);
        const PdfReadBack pdf = pressPrint(item.segment < 0 ? QStringLiteral("DOC0001.pdf") : QStringLiteral("NE0001.pdf"));
        ASSERT_GE(pdf.pageCount(), 2);
        QStringList printed;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            SCOPED_TRACE(page);
            for (const PdfReadBack::Word& word : pdf.words(page)) {
                if (!word.text.startsWith(QStringLiteral("párrafo")))
                    continue;
                printed << word.text + QStringLiteral(" del documento");
                // Poppler's word boxes reach a point or two under the line the text was set on.
                EXPECT_LT(word.box.bottom(), (page == 0 ? item.firstPageEnd : item.laterPagesEnd) + 2)
                    << word.text.toStdString();
            }
            // Filled to within two lines of its end.
            if (page == 0) {
                EXPECT_GT(lowestOnPage(pdf, 0, QStringLiteral("párrafo")), item.firstPageEnd - 25);
            }
            EXPECT_EQ(pdf.textIn(page, QRectF(0, item.patientLine - 1, 612, 5)).contains(QStringLiteral("Pérez López Ana")),
                      page > 0 || item.firstPagePatient);
            EXPECT_EQ(pdf.text(page).contains(Title), page == 0);
        }
        EXPECT_EQ(printed, lines);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        // The signature's place lies inside the content's box: the signature follows the
        // content's end, on its last page, instead of standing between its lines.
        const int last = pdf.pageCount() - 1;
        for (int page = 0; page < last; ++page)
            EXPECT_FALSE(pdf.text(page).contains(Caption)) << page;
        EXPECT_EQ(pdf.text(last).contains(Caption), item.signature);
        if (item.signature) {
            EXPECT_GT(pdf.boxOf(last, QStringLiteral("Firma")).top(), pdf.boxOf(last, QStringLiteral("párrafo90")).bottom());
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(DocumentPrintTest, ADocumentWithoutAPatientPrintsItsTypedNameAndTextsLiterally)
{
    addDocument(3, QStringLiteral("0"), QStringLiteral("\\FT[Arial] 100% seguro"), QStringLiteral("2024-13-45"),
                QStringLiteral("Juan Nadie"));
    // A patient chosen on another page does not name the document kept without one.
    Variables::mCurrentPacienteID.clear();
    panel().documentos().DocumentosAbrir();
    const PdfReadBack pdf = pressPrint();
    EXPECT_EQ(pdf.rowAt(0, 115), QStringLiteral("Juan Nadie"));
    EXPECT_EQ(pdf.rowAt(0, 130), QStringLiteral("\\FT[Arial] 100% seguro"));
}

// The physician's name set at the foot of the page: it prints once, with the caption under it,
// on page 1 with the content they close, at its place while both fit above the page's printable
// bottom, else as low as they fit there; never alone on a page of their own.
TEST_F(DocumentPrintTest, APhysicianPlacedAtThePagesFootPrintsOnceWithItsCaption)
{
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    Variables::cen_membretado = QStringLiteral("NM");
    openWithPatient();
    const QString physician = panel().findChild<QLineEdit*>(QStringLiteral("medico_nombre"))->text();
    ASSERT_FALSE(physician.isEmpty());
    const QString firstWord = physician.split(QLatin1Char(' ')).first();
    const struct {
        const char* top;
        bool fits; // at its place
    } cases[] = {{"25", true}, {"26", true}, {"26.4", false}, {"26.6", false}, {"27.5", false}};
    // Where the name of the first case stands, and so how far a name stands from its place.
    double offset = 0;
    for (const auto& [top, fits] : cases) {
        SCOPED_TRACE(top);
        execute(QStringLiteral("UPDATE config SET doc_paciente_left='2', doc_paciente_top='2', doc_paciente_font='9', "
                               "doc_fechahora_left='18', doc_fechahora_top='2', doc_fechahora_font='9', "
                               "doc_tl_left='2', doc_tl_top='3', doc_tl_font='12', doc_contenido_left='2', "
                               "doc_contenido_top='4', doc_contenido_width='18', doc_contenido_font='9', "
                               "doc_medico_top=?, doc_medico_font='9', "
                               "doc_etiqueta='PACIENTE FECHA TITULO MEDICO FIRMA' WHERE ID=1"),
                {QLatin1String(top)});
        const PdfReadBack pdf = pressPrint(QStringLiteral("DOC0001.pdf"));
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.allText().count(physician), 1);
        EXPECT_EQ(pdf.allText().count(Caption), 1);
        ASSERT_EQ(pdf.pageCount(), 1);
        const QRectF name = pdf.boxOf(0, firstWord);
        const QRectF caption = pdf.boxOf(0, QStringLiteral("Firma"));
        ASSERT_FALSE(name.isEmpty());
        ASSERT_FALSE(caption.isEmpty());
        const double place = QString::fromLatin1(top).toDouble() * 72 / 2.54;
        if (offset == 0)
            offset = name.top() - place;
        if (fits) {
            EXPECT_NEAR(name.top(), place + offset, 0.5);
        } else {
            EXPECT_LT(name.top(), place + offset);
            EXPECT_GT(caption.bottom(), 792 - 18 - 3);
        }
        EXPECT_NEAR(caption.top() - name.top(), 15, 1);
        EXPECT_LT(caption.bottom(), 792 - 18 + 1);
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// The coordinate layout at the default layout's positions (patient 2/2 cm, date 18/2, title 2/3,
// body 2/4, physician 12 cm): the tags decide what is printed besides the body.
TEST_F(DocumentPrintTest, TheCoordinateLayoutPrintsTheTaggedItemsAtTheirSettings)
{
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    openWithPatient();
    const QString physician = panel().findChild<QLineEdit*>(QStringLiteral("medico_nombre"))->text();
    const struct {
        const char* tags;
        bool patient, date, title, physician, signature;
    } cases[] = {
        {"", false, false, false, false, false},
        {"paciente FECHA ", true, true, false, false, false},
        {"Pacientes FechaHora Titulo", true, true, true, false, false},
        {"FIRMA ", false, false, false, false, true},
        {"MEDICO ", false, false, false, true, false},
        {"PACIENTE FECHA TITULO MEDICO FIRMA ", true, true, true, true, true},
    };
    for (const char* mode : {"C", "M", "NM"}) {
        Variables::cen_membretado = QLatin1String(mode);
        for (const auto& item : cases) {
            SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(QLatin1String(mode), QLatin1String(item.tags)).toStdString());
            execute(QStringLiteral("UPDATE config SET doc_paciente_left='2', doc_paciente_top='2', "
                                   "doc_paciente_font='9', doc_fechahora_left='18', doc_fechahora_top='2', "
                                   "doc_fechahora_font='9', doc_tl_left='2', doc_tl_top='3', doc_tl_font='12', "
                                   "doc_contenido_left='2', doc_contenido_top='4', doc_contenido_width='18', "
                                   "doc_contenido_font='9', doc_medico_top='12', doc_medico_font='9' WHERE ID=1"));
            setTags(QLatin1String(item.tags));
            const PdfReadBack pdf = pressPrint(QStringLiteral("DOC0001.pdf"));
            ASSERT_EQ(pdf.pageCount(), 1);
            EXPECT_EQ(pdf.rowAt(0, 114), Content);
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Se")).left(), 57, 1);
            EXPECT_EQ(pdf.rowAt(0, 57, 0, 300), item.patient ? QStringLiteral("Paciente") : QString());
            EXPECT_EQ(pdf.rowAt(0, 67, 0, 300), item.patient ? QStringLiteral("Pérez López Ana") : QString());
            EXPECT_EQ(pdf.rowAt(0, 57, 500), item.date ? QStringLiteral("Fecha") : QString());
            EXPECT_EQ(pdf.rowAt(0, 67, 500), item.date ? QStringLiteral("1/12/2026") : QString());
            if (item.patient) {
                EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Paciente")).left(), 57.14, 1);
            }
            if (item.date) {
                EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Fecha")).left(), 514, 1);
            }
            EXPECT_EQ(pdf.rowAt(0, 85), item.title ? Title : QString());
            EXPECT_EQ(pdf.rowAt(0, 342), item.physician ? physician : QString());
            EXPECT_EQ(pdf.rowAt(0, 357), item.signature ? QStringLiteral("Nombre y Firma del Médico") : QString());
            EXPECT_EQ(pdf.text(0).contains(QStringLiteral("PLANTILLACARTA")), QLatin1String(mode) == QStringLiteral("M"));
            EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Clínica")));
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// Settings never saved place the items by the default layout and print those its tags name; a
// saved tag text rules, and a size of 0 leaves its item out without a dialog.
// A long name (compound surnames, several given names) wraps before the date beside it.
TEST_F(DocumentPrintTest, ALongPatientNameWrapsBeforeTheDate)
{
    const QString surnames = QStringLiteral("Fernández de la Concepción Villaseñor Montes de Oca Altamirano");
    const QString givenNames = QStringLiteral("María Guadalupe Josefina Esperanza del Rosario y del Carmen");
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {surnames, givenNames, PatientId});
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    openWithPatient();
    const PdfReadBack pdf = pressPrint(QStringLiteral("DOC0001.pdf"));
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
    const QRectF date = pdf.boxOf(0, QStringLiteral("1/12/2026"));
    ASSERT_FALSE(date.isEmpty());
    const QStringList name = (surnames + QLatin1Char(' ') + givenNames).split(QLatin1Char(' '));
    for (const PdfReadBack::Word& word : pdf.words(0)) {
        if (name.contains(word.text) && word.box.top() < date.bottom()) {
            EXPECT_LT(word.box.right(), date.left()) << word.text.toStdString();
        }
    }
    EXPECT_EQ(pdf.textIn(0, QRectF(50, 62, 450, 22)), surnames + QLatin1Char(' ') + givenNames);
    // The name's second line takes the title's place: the title and the content move down by it.
    const QRectF nameEnd = pdf.boxOf(0, QStringLiteral("Carmen"));
    const QRectF title = pdf.boxOf(0, QStringLiteral("Constancia"));
    EXPECT_GT(title.top(), nameEnd.bottom());
    EXPECT_NEAR(title.top() - 85, nameEnd.top() - pdf.boxOf(0, QStringLiteral("Fernández")).top(), 2);
    EXPECT_GT(pdf.boxOf(0, QStringLiteral("Se")).top(), title.bottom());

    // The fixed layouts: the title and the content under the name's second line.
    app().ImpresionReceta_nombre = QStringLiteral("REC0001");
    for (int segment : {0, 1}) {
        SCOPED_TRACE(segment);
        openWithPatient();
        chooseLayout(segment);
        const PdfReadBack fixed = pressPrint();
        ASSERT_TRUE(fixed.isValid());
        EXPECT_EQ(fixed.overlappingWords(), QStringList());
        const QRectF fixedNameEnd = fixed.boxOf(0, QStringLiteral("Carmen"));
        EXPECT_GT(fixedNameEnd.top(), fixed.boxOf(0, QStringLiteral("Fernández")).bottom()); // it wrapped
        const QRectF fixedTitle = fixed.boxOf(0, QStringLiteral("Constancia"));
        EXPECT_GT(fixedTitle.top(), fixedNameEnd.bottom());
        EXPECT_GT(fixed.boxOf(0, QStringLiteral("Se")).top(), fixedTitle.bottom());
    }
}

// A title too long for one line wraps in every layout, and the content moves down below it.
TEST_F(DocumentPrintTest, ALongTitleWrapsAndTheContentFollowsItInEveryLayout)
{
    const QStringList words = storeNumberedTitle(30);
    for (int segment : {-1, 0, 1, 2}) {
        SCOPED_TRACE(segment);
        app().ImpresionReceta_nombre = segment < 0 ? QStringLiteral("REC0012") : QStringLiteral("REC0001");
        openWithPatient();
        if (segment >= 0)
            chooseLayout(segment);
        const PdfReadBack pdf = pressPrint(segment < 0 ? QStringLiteral("DOC0001.pdf") : QStringLiteral("NE0001.pdf"));
        ASSERT_TRUE(pdf.isValid());
        const QRectF first = pdf.boxOf(0, words.first());
        const QRectF last = pdf.boxOf(0, words.last());
        ASSERT_FALSE(last.isEmpty());
        EXPECT_GT(last.top(), first.bottom()); // it wrapped
        EXPECT_GT(pdf.boxOf(0, QStringLiteral("Se")).top(), last.bottom());
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// A title too long for the room above the footer's place (the half letter's middle) is never
// written over the footer: it goes on on the next page, whole and in order, the content after it.
TEST_F(DocumentPrintTest, ATitleTooLongForTheHalfLetterGoesOnOnTheNextPage)
{
    const QStringList words = storeNumberedTitle(220);
    openWithPatient();
    chooseLayout(1);
    const PdfReadBack pdf = pressPrint();
    ASSERT_TRUE(pdf.isValid());
    ASSERT_GE(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.wordsStartingWith(QStringLiteral("título")), words);
    // The first page holds all of the title it has room for, not one line of it.
    EXPECT_GT(pdf.wordsInRows(0).filter(QStringLiteral("título")).size(), 100);
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
    const int last = pdf.pageCount() - 1;
    EXPECT_GT(pdf.boxOf(last, QStringLiteral("Se")).top(), pdf.boxOf(last, words.last()).bottom());
}

// A title of 150 lines pasted over a content of 90 lines on the letter: the title fills page 1
// down to the footer's place, past the signature's, and goes on, the content follows the title's
// end, and the signature follows the content's end; every line once, in order, in every letterhead
// mode.
TEST_F(DocumentPrintTest, ALongTitleFillsTheFirstPageAndTheContentAndTheSignatureFollowIt)
{
    QStringList title;
    for (int line = 1; line <= 150; ++line)
        title << QStringLiteral("título%1").arg(line, 3, 10, QLatin1Char('0'));
    QStringList lines;
    for (int line = 1; line <= 90; ++line)
        lines << QStringLiteral("párrafo%1").arg(line, 2, 10, QLatin1Char('0'));
    constexpr double FooterRule = 728;
    for (const char* mode : {"C", "M", "NM"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        openWithPatient();
        chooseLayout(0);
        auto* titleField = find<QLineEdit>(QStringLiteral("doc_titulo"));
        titleField->selectAll();
        titleField->insert(title.join(QLatin1Char('\n')));
        find<QPlainTextEdit>(QStringLiteral("doc_contenido"))->setPlainText(lines.join(QLatin1Char('\n')));
        const PdfReadBack pdf = pressPrint();
        ASSERT_GE(pdf.pageCount(), 2);
        EXPECT_EQ(pdf.wordsStartingWith(QStringLiteral("título")), title);
        EXPECT_EQ(pdf.wordsStartingWith(QStringLiteral("párrafo")), lines);
        const double firstPageEnd = lowestOnPage(pdf, 0, QStringLiteral("título"));
        // Within a line and a half of the footer's place, never past it.
        EXPECT_GT(firstPageEnd, FooterRule - 20);
        EXPECT_LT(firstPageEnd, FooterRule + 2);
        int titleEnd = 0;
        while (titleEnd + 1 < pdf.pageCount() && !pdf.text(titleEnd).contains(title.last()))
            ++titleEnd;
        const int contentStart = pdf.text(titleEnd).contains(lines.first()) ? titleEnd : titleEnd + 1;
        EXPECT_TRUE(pdf.text(contentStart).contains(lines.first()));
        if (contentStart == titleEnd) {
            EXPECT_GT(pdf.boxOf(titleEnd, lines.first()).top(), pdf.boxOf(titleEnd, title.last()).bottom());
        }
        const int last = pdf.pageCount() - 1;
        EXPECT_EQ(pdf.allText().count(Caption), 1);
        EXPECT_GT(pdf.boxOf(last, QStringLiteral("Firma")).top(), pdf.boxOf(last, lines.last()).bottom());
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// On the coordinate layout a title of 150 words moves the content down; the content then fills
// page 1 as far down as the further pages go rather than stopping at the signature's place, and
// the signature follows the content's end, in every letterhead mode.
TEST_F(DocumentPrintTest, UnderALongTitleTheCoordinateContentFillsThePageAndTheSignatureFollowsIt)
{
    const QStringList title = storeNumberedTitle(150);
    QStringList lines;
    for (int line = 1; line <= 90; ++line)
        lines << QStringLiteral("párrafo%1").arg(line, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE documentos SET doc_contenido=? WHERE doc_ID=1"), {lines.join(QLatin1Char('\n'))});
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    const double furtherPagesEnd = TextFlow::BlankPage.bottom;
    for (const char* mode : {"C", "M", "NM"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        openWithPatient();
        const PdfReadBack pdf = pressPrint(QStringLiteral("DOC0001.pdf"));
        ASSERT_GE(pdf.pageCount(), 2);
        EXPECT_EQ(pdf.wordsStartingWith(QStringLiteral("título")), title);
        EXPECT_EQ(pdf.wordsStartingWith(QStringLiteral("párrafo")), lines);
        EXPECT_GT(pdf.boxOf(0, lines.first()).top(), pdf.boxOf(0, title.last()).bottom());
        const double firstPageEnd = lowestOnPage(pdf, 0, QStringLiteral("párrafo"));
        // Within two lines of where the further pages end, never past it.
        EXPECT_GT(firstPageEnd, furtherPagesEnd - 25);
        EXPECT_LT(firstPageEnd, furtherPagesEnd + 2);
        const int last = pdf.pageCount() - 1;
        EXPECT_EQ(pdf.allText().count(Caption), 1);
        EXPECT_GT(pdf.boxOf(last, QStringLiteral("Firma")).top(), pdf.boxOf(last, lines.last()).bottom());
        // The test template's own word lies under the patient line in mode "M".
        EXPECT_EQ(pdf.overlappingWords().filter(QRegularExpression(QStringLiteral("^((?!PLANTILLACARTA).)*$"))),
                  QStringList());
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(DocumentPrintTest, TheCoordinateLayoutFallsBackOnTheDefaultsAndLeavesOutSizesOfZero)
{
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    openWithPatient();
    const QString physician = panel().findChild<QLineEdit*>(QStringLiteral("medico_nombre"))->text();
    const PdfReadBack unsaved = pressPrint(QStringLiteral("DOC0001.pdf"));
    EXPECT_EQ(unsaved.rowAt(0, 114), Content);
    EXPECT_NEAR(unsaved.boxOf(0, QStringLiteral("Se")).left(), 57, 1);
    EXPECT_EQ(unsaved.rowAt(0, 57, 0, 300), QStringLiteral("Paciente"));
    EXPECT_EQ(unsaved.rowAt(0, 67, 0, 300), QStringLiteral("Pérez López Ana"));
    EXPECT_EQ(unsaved.rowAt(0, 67, 500), QStringLiteral("1/12/2026"));
    EXPECT_EQ(unsaved.rowAt(0, 85), Title);
    EXPECT_EQ(unsaved.rowAt(0, 342), physician);
    EXPECT_EQ(unsaved.rowAt(0, 357), QStringLiteral("Nombre y Firma del Médico"));

    execute(QStringLiteral("UPDATE config SET doc_paciente_left='2', doc_paciente_top='2', doc_paciente_font='3', "
                           "doc_tl_left='2', doc_tl_top='3', doc_tl_font='0', doc_contenido_left='2', "
                           "doc_contenido_top='4', doc_contenido_width='18', doc_contenido_font='9' WHERE ID=1"));
    setTags(QStringLiteral("PACIENTE FECHA TITULO"));
    const PdfReadBack pdf = pressPrint(QStringLiteral("DOC0001.pdf"));
    EXPECT_EQ(pdf.rowAt(0, 67), QStringLiteral("Pérez López Ana"));
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Paciente")));
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Fecha")));
    EXPECT_FALSE(pdf.text(0).contains(Title));
    EXPECT_EQ(pdf.rowAt(0, 114), Content);
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
}

// A new practice's print settings window shows what the printouts use: changing only the
// documents' tags and saving leaves the document's places and the imaging report's items as they
// printed before.
TEST_F(DocumentPrintTest, SavingOneTabOfANewPracticeKeepsWhatEveryKindPrints)
{
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo, img_contenido) "
                           "VALUES (1, 1, ?, '2026-12-02', 'Ultrasonido hepático', 'Hígado de tamaño normal.')"),
            {PatientId});

    panel().toolbar()->findChild<QAction*>(QStringLiteral("ImpConfig"))->trigger();
    auto* window = panel().findChild<ConfigurarImpresion*>();
    ASSERT_TRUE(window);
    QTabBar* tabs = window->findChild<QTabWidget*>(QStringLiteral("TabPanel1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    auto* tags = window->findChild<QPlainTextEdit*>(QStringLiteral("doc_etiqueta"));
    ASSERT_TRUE(tags && tags->isVisible());
    tags->setFocus();
    QTest::keyClick(tags, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tags, QStringLiteral("PACIENTE FECHA TITULO"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PushButton1")), Qt::LeftButton);
    EXPECT_EQ(scalar(QStringLiteral("SELECT doc_etiqueta AS value FROM config WHERE ID=1")),
              QStringLiteral("PACIENTE FECHA TITULO"));

    openWithPatient();
    const PdfReadBack document = pressPrint(QStringLiteral("DOC0001.pdf"));
    EXPECT_EQ(document.rowAt(0, 67, 0, 300), QStringLiteral("Pérez López Ana"));
    EXPECT_EQ(document.rowAt(0, 85), Title);
    EXPECT_EQ(document.rowAt(0, 114), Content);
    EXPECT_FALSE(document.text(0).contains(QStringLiteral("Nombre y Firma del Médico")));

    panel().subNavigation().go(PageIndex::Imagenes, PageIndex::Imagenes);
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel().imagenes().reportShown(); }));
    ASSERT_EQ(panel().imagenes().shownReportKey(), QStringLiteral("1"));
    QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlFotos"))->segment(0), Qt::LeftButton);
    QFile::remove(printed(QStringLiteral("IMG0001.pdf")));
    QTest::mousePress(find<QWidget>(QStringLiteral("Canvas92")), Qt::LeftButton);
    const PdfReadBack report(printed(QStringLiteral("IMG0001.pdf")));
    ASSERT_EQ(report.pageCount(), 1);
    for (const QString& text : {QStringLiteral("Pérez López Ana"), QStringLiteral("Ultrasonido hepático"),
                                QStringLiteral("Hígado de tamaño normal."), QStringLiteral("Nombre y Firma del Médico")})
        EXPECT_TRUE(report.text(0).contains(text)) << text.toStdString();
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// Settings that place nothing of a document print no blank sheet; the user is told instead.
TEST_F(DocumentPrintTest, ADocumentTheSettingsPlaceNowhereIsNotPrintedBlank)
{
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    for (const DefaultPrintLayout::Value& value : DefaultPrintLayout::values()) {
        if (QLatin1String(value.column).startsWith(QLatin1String("doc_")))
            execute(QStringLiteral("UPDATE config SET %1='' WHERE ID=1").arg(QLatin1String(value.column)));
    }
    setTags(QString());
    openWithPatient();
    pressPrint(QStringLiteral("DOC0001.pdf"));
    EXPECT_FALSE(QFile::exists(printed(QStringLiteral("DOC0001.pdf"))));
    ASSERT_EQ(scriptedDialogs().messages().size(), 1);
    EXPECT_TRUE(scriptedDialogs().messages().first().startsWith(QStringLiteral("No se imprimió nada: el documento quedaría en blanco.")));

    // One item placed is enough to print.
    setTags(QStringLiteral("TITULO"));
    execute(QStringLiteral("UPDATE config SET doc_tl_left='2', doc_tl_top='3', doc_tl_font='12' WHERE ID=1"));
    const PdfReadBack pdf = pressPrint(QStringLiteral("DOC0001.pdf"));
    EXPECT_EQ(pdf.text(0), Title);
}

} // namespace

// A name of three lines moves the letter's and the half letter's items down, the signature onto
// the footer's place in mode "C": it stays on page 1 under the short content it closes, as low as
// the footer leaves it room, and no second page is printed for it, in every letterhead mode.
TEST_F(DocumentPrintTest, AThreeLineNameKeepsTheSignatureOnThePageOfItsContent)
{
    const QString surnames = QStringLiteral("Fernández de la Concepción Villaseñor Montes de Oca Altamirano "
                                            "Hernández-Montealegre Pérez de la Concepción Villaseñor Montes de Oca");
    const QString givenNames = QStringLiteral("María Guadalupe Josefina Esperanza del Rosario y del Carmen María "
                                              "Guadalupe Josefina Esperanza del Rosario y del Carmen Eugenia");
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {surnames, givenNames, PatientId});
    const struct {
        int segment;
        double footerRule; // in mode "C"
    } layouts[] = {{0, 728}, {1, 350}};
    for (const char* mode : {"C", "M", "NM"}) {
        Variables::cen_membretado = QLatin1String(mode);
        for (const auto& layout : layouts) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(mode)).arg(layout.segment).toStdString());
            openWithPatient();
            chooseLayout(layout.segment);
            const PdfReadBack pdf = pressPrint();
            ASSERT_TRUE(pdf.isValid());
            EXPECT_EQ(pdf.pageCount(), 1);
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
            // The name takes three lines.
            EXPECT_GT(pdf.boxOf(0, QStringLiteral("Eugenia")).top(), pdf.boxOf(0, QStringLiteral("Fernández")).bottom() + 10);
            const QRectF caption = pdf.boxOf(0, QStringLiteral("Firma"));
            EXPECT_FALSE(caption.isEmpty());
            if (caption.isEmpty())
                continue;
            EXPECT_GT(caption.top(), pdf.boxOf(0, QStringLiteral("consulta.")).bottom());
            EXPECT_LT(caption.bottom(), QLatin1String(mode) == QLatin1String("C") ? layout.footerRule : 774);
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}
