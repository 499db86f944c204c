#include "NotesTest.h"

#include "BackgroundWork.h"
#include "CaughtJob.h"
#include "PdfReadBack.h"
#include "PrivatePrintServer.h"
#include "SlowDisk.h"

#include "app/App.h"
#include "app/Variables.h"
#include "platform/Folders.h"
#include "settings/CentroPage.h"
#include "widgets/RecordList.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

using Answer = platform::Dialogs::Answer;
using Typed = QMap<QString, QString>;

// `count` lines "<prefix>01", "<prefix>02", …
QStringList numbered(const QString& prefix, int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines << prefix + QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
    return lines;
}

const QStringList Printouts{QStringLiteral("NE0001.pdf"), QStringLiteral("NE0002.pdf"), QStringLiteral("NE0003.pdf")};

// Patient 7, "Luna Ana", a woman, with note 1 of 2026-03-15 shown on the notes page, printed
// from the print icon without the print dialog.
class NotesPrintTest : public NotesTest {
protected:
    void SetUp() override
    {
        NotesTest::SetUp();
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("UPDATE paciente SET paciente_genero='Femenino', paciente_direccion='Calle 5', "
                               "paciente_telefonos='555 9876' WHERE paciente_ID=?"),
                {PatientId});
        storeNote(1, 1, QStringLiteral("2026-03-15"));
        auto* printDialog = find<QCheckBox>(QStringLiteral("CheckBoxImpresion"));
        ASSERT_TRUE(printDialog);
        printDialog->setChecked(false);
        removePrintouts();
    }

    QString printedFile(const QString& name) const
    {
        return QDir(platform::folders().privateTemporary()).filePath(name);
    }

    void removePrintouts() const
    {
        for (const QString& name : Printouts)
            QFile::remove(printedFile(name));
    }

    void pressPrint()
    {
        auto* icon = find<QWidget>(QStringLiteral("Canvas80"));
        ASSERT_TRUE(icon);
        QTest::mousePress(icon, Qt::LeftButton);
    }

    // Opens the note under `specialty`, types `typed` into its controls and presses the icon.
    PdfReadBack printNote(int specialty, const Typed& typed = {})
    {
        removePrintouts();
        openNotes(specialty);
        for (auto field = typed.begin(); field != typed.end(); ++field)
            type(field.key(), field.value());
        pressPrint();
        return PdfReadBack(printedFile(fileOf(specialty)));
    }

    static QString fileOf(int specialty)
    {
        return specialty == 2 ? QStringLiteral("NE0002.pdf")
            : specialty == 3  ? QStringLiteral("NE0003.pdf")
                              : QStringLiteral("NE0001.pdf");
    }

    void setPractice()
    {
        execute(QStringLiteral("UPDATE centro SET cen_nombre='Clínica Sanvora', cen_slogan='Salud para todos', "
                               "cen_direccion='Av. Reforma 123', cen_telefonos='555 1234' WHERE cen_id=1"));
        panel().centro().CentroMostrar(QStringLiteral("1"));
    }

    static bool isWhite(const QImage& page, int x, int y) { return page.pixelColor(x, y) == QColor(Qt::white); }
};

// The print of the note on a disk slow to take its store, background work that CI repeats.
class NotesPrintOnASlowDiskTest : public NotesPrintTest {};
BACKGROUND_WORK_SUITE(NotesPrintOnASlowDiskTest);

// A disk slow to take the store never holds the window: the note goes to the disk while the
// window draws itself, and prints once it is there.
TEST_F(NotesPrintOnASlowDiskTest, HoldsNoFrameWhileTheNoteIsStoredBeforeItPrints)
{
    openNotes(1);
    type(QStringLiteral("ne_nota_indicaciones"), QStringLiteral("Reposo relativo"));
    const double stall = longestStallOnSlowDisk(database().FilePath(), testKey(), [this] { pressPrint(); });
    EXPECT_LT(stall, WaitedForTheDisk) << "the window waited for the disk";
    EXPECT_EQ(storedNote(1).value(QStringLiteral("ne_nota_indicaciones")).toString(), QStringLiteral("Reposo relativo"));
    EXPECT_TRUE(PdfReadBack(printedFile(QStringLiteral("NE0001.pdf"))).allText().contains(QStringLiteral("Reposo relativo")));
}

TEST_F(NotesPrintTest, ThePressSavesTheNoteThenPrintsTheLayoutOfTheSpecialty)
{
    const struct {
        int specialty;
        const char* file; // none: nothing printed
        const char* marker;
    } cases[] = {
        {1, "NE0001.pdf", "DATOS CLÍNICOS Y DIAGNÓSTICOS"},
        {2, "NE0002.pdf", "Exploración oftalmológica."},
        {3, "NE0003.pdf", "Motivo de la consulta:"},
        {4, "NE0001.pdf", "DATOS CLÍNICOS Y DIAGNÓSTICOS"},
        {5, "NE0001.pdf", "DATOS CLÍNICOS Y DIAGNÓSTICOS"}, // psychology: the general layout
        {6, "NE0001.pdf", "DATOS CLÍNICOS Y DIAGNÓSTICOS"},
        {7, nullptr, nullptr},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.specialty);
        const QString treatment = QStringLiteral("Reposo %1").arg(item.specialty);
        printNote(item.specialty, {{QStringLiteral("ne_nota_indicaciones"), treatment}});
        EXPECT_EQ(storedNote(1).value(QStringLiteral("ne_nota_indicaciones")).toString(), treatment);
        for (const QString& name : Printouts)
            EXPECT_EQ(QFile::exists(printedFile(name)), item.file && name == QLatin1String(item.file)) << name.toStdString();
        if (!item.file)
            continue;
        const PdfReadBack pdf(printedFile(QLatin1String(item.file)));
        ASSERT_EQ(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.pageSize(0), QSizeF(612, 792));
        EXPECT_TRUE(pdf.text(0).contains(QString::fromUtf8(item.marker)));
        EXPECT_EQ(pdf.info(QStringLiteral("Title")), QStringLiteral("Sanvora"));
        EXPECT_EQ(pdf.info(QStringLiteral("Subject")), QStringLiteral("Sanvora"));
        EXPECT_EQ(pdf.info(QStringLiteral("Producer")), QStringLiteral("Sanvora Solstra"));
        // The note printed stays the one selected, and shown.
        EXPECT_EQ(list().selectedRow(), 0);
        EXPECT_EQ(shown(QStringLiteral("ne_nota_indicaciones")), treatment);
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(NotesPrintTest, WithoutANoteShownThePressDoesNothing)
{
    execute(QStringLiteral("DELETE FROM ne"));
    openNotes(1);
    ASSERT_EQ(shown(QStringLiteral("ne_id")), QString());
    pressPrint();
    for (const QString& name : Printouts)
        EXPECT_FALSE(QFile::exists(printedFile(name))) << name.toStdString();
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(NotesPrintTest, AFailedSaveIsReportedAndNothingIsPrinted)
{
    openNotes(4);
    QTest::keyClicks(find<QWidget>(QStringLiteral("ne_nota_medica")), QStringLiteral("Paciente estable"));
    execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON ne BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    pressPrint();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: bloqueado")});
    for (const QString& name : Printouts)
        EXPECT_FALSE(QFile::exists(printedFile(name))) << name.toStdString();
    EXPECT_EQ(shown(QStringLiteral("ne_nota_medica")), QStringLiteral("Paciente estable"));
    EXPECT_EQ(list().selectedRow(), 0);
}

TEST_F(NotesPrintTest, TheGeneralNoteFirstPage)
{
    const PdfReadBack pdf = printNote(1, {{QStringLiteral("ne_ta1"), QStringLiteral("120")},
                                          {QStringLiteral("ne_ta2"), QStringLiteral("80")},
                                          {QStringLiteral("ne_temp"), QStringLiteral("36.5")},
                                          {QStringLiteral("ne_nota_medica"), QStringLiteral("Cefalea leve")},
                                          {QStringLiteral("ne_nota_indicaciones"), QStringLiteral("Paracetamol")},
                                          {QStringLiteral("ne_motivo"), QStringLiteral("Control")}});
    const struct {
        double y;
        double left;
        double right;
        const char* row;
    } rows[] = {
        {107, 0, 612, "Paciente Fecha"},
        {115, 0, 612, "Luna Ana 15/3/2026"},
        {145, 0, 430, "DATOS CLÍNICOS Y DIAGNÓSTICOS"},
        {160, 0, 430, "NOTA MEDICA"},
        {155, 420, 612, "TRATAMIENTO, SELLO Y FIRMA DEL"},
        {180, 0, 612, "TA: 120/80 Temp: 36.5"},
        {200, 0, 410, "Cefalea leve"},
        {200, 420, 612, "Paracetamol"},
        {700, 0, 612, "Nombre y Firma del Médico"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(pdf.rowAt(0, row.y, row.left, row.right), QString::fromUtf8(row.row)) << row.row;
    // "Fecha" and the date end at 45 and 72 points plus the logo box's 512.
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Fecha")).right(), 557, 1);
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("15/3/2026")).right(), 584, 1);
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Control")));
    EXPECT_TRUE(pdf.fontNames().join(QLatin1Char(' ')).contains(QStringLiteral("Bold")));
    EXPECT_EQ(pdf.fontNames().filter(QStringLiteral("Sans")).size(), 1) << pdf.fontNames().join(QLatin1Char(' ')).toStdString();
}

TEST_F(NotesPrintTest, ThePregnancyLineFollowsTheSexInGynaecologyOnly)
{
    const Typed pregnancy{{QStringLiteral("ne_gestacion"), QStringLiteral("6 semanas")},
                          {QStringLiteral("ne_trimestre"), QStringLiteral("Primer Trimestre")}};
    const struct {
        const char* sex;
        int specialty;
        bool line;
    } cases[] = {{"Femenino", 1, true}, {"", 1, true}, {"Masculino", 1, false}, {"Femenino", 4, false},
                 {"Femenino", 6, false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::Message() << item.sex << " " << item.specialty);
        execute(QStringLiteral("UPDATE paciente SET paciente_genero=? WHERE paciente_ID=?"),
                {QString::fromUtf8(item.sex), PatientId});
        const PdfReadBack pdf = printNote(item.specialty, pregnancy);
        EXPECT_EQ(pdf.rowAt(0, 670), item.line ? QStringLiteral("Embarazo. FUR: Edad de Gestación: 6 semanas Fecha "
                                                                "probable de Parto: Trimestre: Primer Trimestre")
                                               : QString());
    }
}

TEST_F(NotesPrintTest, TheDiagnosesBlockStandsWhenAnyDiagnosisIsGiven)
{
    const struct {
        const char* third;
        bool block;
    } cases[] = {{"", false}, {"Colitis", true}, {" ", true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.third);
        const PdfReadBack pdf = printNote(4, {{QStringLiteral("ne_dx3"), QString::fromUtf8(item.third)}});
        EXPECT_EQ(pdf.rowAt(0, 600) == QStringLiteral("Diagnósticos:"), item.block);
        EXPECT_EQ(pdf.rowAt(0, 635), QString::fromUtf8(item.third).trimmed());
        EXPECT_EQ(pdf.textIn(0, QRectF(0, 610, 612, 50)), QString::fromUtf8(item.third).trimmed());
    }
}

TEST_F(NotesPrintTest, TheSecondPageComesWithAnExplorationOrLaboratoryTextAndHasNoFrame)
{
    setPractice();
    const struct {
        const char* exploration;
        const char* laboratory;
        int pages;
    } cases[] = {{"", "", 1}, {"Abdomen blando", "", 2}, {"", "Biometría normal", 2}, {" ", "", 2}};
    for (const char* mode : {"C", "NM"}) {
        Variables::cen_membretado = QLatin1String(mode);
        for (const auto& item : cases) {
            SCOPED_TRACE(testing::Message() << mode << " " << item.exploration << "|" << item.laboratory);
            const PdfReadBack pdf = printNote(1, {{QStringLiteral("ne_ef"), QString::fromUtf8(item.exploration)},
                                                 {QStringLiteral("ne_exa_lab"), QString::fromUtf8(item.laboratory)}});
            ASSERT_EQ(pdf.pageCount(), item.pages);
            if (item.pages == 1)
                continue;
            EXPECT_EQ(pdf.pageSize(1), QSizeF(612, 792));
            EXPECT_EQ(pdf.rowAt(1, 20), QStringLiteral("Paciente Fecha"));
            EXPECT_EQ(pdf.rowAt(1, 28), QStringLiteral("Luna Ana 15/3/2026"));
            EXPECT_EQ(pdf.rowAt(1, 50), QStringLiteral("Exploración Física:"));
            EXPECT_EQ(pdf.rowAt(1, 70), QString::fromUtf8(item.exploration).trimmed());
            EXPECT_EQ(pdf.rowAt(1, 600), QStringLiteral("Estudios de Laboratorio y Gabinete:"));
            EXPECT_EQ(pdf.rowAt(1, 620), QString::fromUtf8(item.laboratory));
            const QImage second = pdf.render(1);
            EXPECT_TRUE(isWhite(second, 300, 100));
            EXPECT_TRUE(isWhite(second, 300, 728));
            EXPECT_FALSE(pdf.text(1).contains(QStringLiteral("Sanvora")));
            EXPECT_FALSE(pdf.text(1).contains(QStringLiteral("Reforma")));
        }
    }
}

// Practice lines only in mode "C"; the footer texts in "C", or in every mode for paediatrics;
// logos and rules in every mode.
TEST_F(NotesPrintTest, TheLetterheadFollowsTheModeAndTheLayout)
{
    setPractice();
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    Variables::log2 = logo;
    const struct {
        int specialty;
        bool footerInEveryMode;
    } layouts[] = {{1, false}, {2, false}, {3, true}, {4, false}};
    for (const char* mode : {"C", "M", "NM", "X"}) {
        for (const auto& layout : layouts) {
            SCOPED_TRACE(testing::Message() << mode << " " << layout.specialty);
            Variables::cen_membretado = QLatin1String(mode);
            const PdfReadBack pdf = printNote(layout.specialty);
            const bool c = QLatin1String(mode) == QStringLiteral("C");
            EXPECT_EQ(pdf.rowAt(0, 10), c ? QStringLiteral("Clínica Sanvora") : QString());
            EXPECT_EQ(pdf.rowAt(0, 25), c ? QStringLiteral("Salud para todos") : QString());
            const bool footer = c || layout.footerInEveryMode;
            EXPECT_EQ(pdf.rowAt(0, 730), footer ? QStringLiteral("Av. Reforma 123") : QString());
            EXPECT_EQ(pdf.rowAt(0, 740),
                      footer ? QStringLiteral("Teléfonos: 555 1234 | E-mail: | Horarios: | Sitio Web:") : QString());
            const QImage first = pdf.render(0);
            EXPECT_FALSE(isWhite(first, 300, 100));
            EXPECT_FALSE(isWhite(first, 300, 728));
            EXPECT_FALSE(isWhite(first, 500, 50)); // the right-hand logo
            EXPECT_TRUE(isWhite(first, 100, 50));  // no left-hand logo
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(NotesPrintTest, TheOphthalmologyNote)
{
    const PdfReadBack pdf = printNote(2, {{QStringLiteral("ne_ofta_av1"), QStringLiteral("20/20")},
                                          {QStringLiteral("ne_ofta_refraccion2"), QStringLiteral("-1.25")},
                                          {QStringLiteral("ne_ofta_acomodacion"), QStringLiteral("normal")},
                                          {QStringLiteral("ne_ofta_mo1"), QStringLiteral("conservados")},
                                          {QStringLiteral("ne_fc"), QStringLiteral("72")},
                                          {QStringLiteral("ne_nota_medica"), QStringLiteral("No se imprime")}});
    const struct {
        double y;
        double left;
        const char* row;
    } rows[] = {
        {115, 0, "Luna Ana 15/3/2026"},
        {140, 0, "FC: 72"},
        {150, 0, "Exploración oftalmológica."},
        {240, 0, "Av. AVCC. Refracción."},
        {250, 0, "OD: 20/20 OD: OD:"},
        {260, 0, "OI: OI: OI: -1.25"},
        {280, 0, "Reflejos pupilares."},
        {290, 0, "Acomodación: normal Fotomotor:"},
        {310, 0, "OD OI"},
        {320, 0, "Anexos oculares."},
        {420, 0, "Reborde palpebral."},
        {620, 0, "Movimientos Oculares."},
        {630, 310, "conservados"},
        {700, 0, "Nombre y Firma del Médico"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(pdf.rowAt(0, row.y, row.left), QString::fromUtf8(row.row)) << row.row;
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("15/3/2026")).right(), 584, 1);
    EXPECT_TRUE(pdf.rowAt(0, 125).startsWith(QStringLiteral("EDAD :")));
    EXPECT_TRUE(pdf.rowAt(0, 125).endsWith(QStringLiteral("SEXO: Femenino DOMICILIO: Calle 5 TELÉFONOS: 555 9876")));
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("imprime")));
}

TEST_F(NotesPrintTest, ThePaediatricNote)
{
    const PdfReadBack pdf = printNote(3, {{QStringLiteral("nep_peso"), QStringLiteral("12.5")},
                                          {QStringLiteral("nep_temperatura"), QStringLiteral("36.8")},
                                          {QStringLiteral("nep_motivo"), QStringLiteral("Tos")},
                                          {QStringLiteral("nep_digestico"), QStringLiteral("Faringe hiperémica")},
                                          {QStringLiteral("ne_dx6"), QStringLiteral("Faringitis")},
                                          {QStringLiteral("nep_musculo_esqueletico"), QStringLiteral("Control")}});
    const struct {
        double y;
        const char* row;
    } rows[] = {
        {107, "Paciente Fecha"},
        {115, "Luna Ana 15/3/2026"},
        {135.5, "Peso: 12.5 Temp: 36.8"},
        {150, "Motivo de la consulta:"},
        {160, "Tos"},
        {500, "Exploracion Física:"},
        {510, "Faringe hiperémica"},
        {590, "Diagnóstico:"},
        {600, "Faringitis"},
        {620, "Observaciones:"},
        {630, "Control"},
        {700, "Nombre y Firma del Médico"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(pdf.rowAt(0, row.y), QString::fromUtf8(row.row)) << row.row;
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("15/3/2026")).right(), 575, 1);
    EXPECT_TRUE(pdf.rowAt(0, 125).endsWith(QStringLiteral("SEXO: Femenino DOMICILIO: Calle 5 TELÉFONOS: 555 9876")));
}

TEST_F(NotesPrintTest, ARecordDateThatNamesNoDatePrintsNothingOnAnyPage)
{
    openNotes(1);
    type(QStringLiteral("ne_ef"), QStringLiteral("Sin hallazgos"));
    Variables::ne_creacion = QStringLiteral("2026-02-30");
    pressPrint();
    const PdfReadBack pdf(printedFile(QStringLiteral("NE0001.pdf")));
    EXPECT_EQ(pdf.rowAt(0, 115), QStringLiteral("Luna Ana"));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.rowAt(1, 28), QStringLiteral("Luna Ana"));
}

TEST_F(NotesPrintTest, UntidyTextsArePrintedWithinThePage)
{
    const QString longNote = QStringLiteral("Evolución favorable, ñandú\u00a0sin fiebre. ").repeated(500); // 20,000
    const PdfReadBack pdf = printNote(4, {{QStringLiteral("ne_nota_medica"), longNote},
                                          {QStringLiteral("ne_nota_indicaciones"), QStringLiteral("uno\rdos\r\ntres\ncuatro")},
                                          {QStringLiteral("ne_exa_lab"), QStringLiteral("Laboratorio ").repeated(2000)}});
    ASSERT_GT(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.textIn(0, QRectF(420, 199, 170, 50)), QStringLiteral("uno dos tres cuatro"));
    EXPECT_TRUE(pdf.rowAt(0, 200, 0, 410).startsWith(QStringLiteral("Evolución favorable, ñandú")));
    for (int page = 0; page < pdf.pageCount(); ++page) {
        for (const PdfReadBack::Word& word : pdf.words(page))
            EXPECT_LE(word.box.bottom(), 792) << word.text.toStdString();
    }
    // Every word of both long texts is printed somewhere.
    const QString all = pdf.allText();
    EXPECT_EQ(all.count(QStringLiteral("ñandú")), 500);
    EXPECT_EQ(all.count(QStringLiteral("Laboratorio")), 2000 + 1); // and the heading
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// Symbols the text fonts lack print from a font that has them or as a visible mark, never as
// nothing: the stethoscope and the thumb with its skin tone are in no font of a plain machine.
TEST_F(NotesPrintTest, SymbolsTheFontsLackAreNeverDroppedSilently)
{
    const PdfReadBack pdf = printNote(4, {{QStringLiteral("ne_nota_indicaciones"),
                                           QStringLiteral("Estetoscopio 🩺 pulgar 👍🏽 cara 😀 fin")}});
    const QString printed = pdf.textIn(0, QRectF(420, 199, 170, 50));
    const QRegularExpression expected(QStringLiteral("^Estetoscopio (🩺|\uFFFD) pulgar (👍 ?🏽|\uFFFD) cara "));
    EXPECT_TRUE(expected.match(printed).hasMatch()) << printed.toStdString();
    // Whatever each symbol printed as, it left ink between the words around it.
    const QImage page = pdf.render(0);
    const QStringList words{QStringLiteral("Estetoscopio"), QStringLiteral("pulgar"), QStringLiteral("cara"),
                            QStringLiteral("fin")};
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        SCOPED_TRACE(words[i].toStdString());
        const QRectF before = pdf.boxOf(0, words[i]);
        const QRectF after = pdf.boxOf(0, words[i + 1]);
        ASSERT_FALSE(before.isEmpty() || after.isEmpty());
        int ink = 0;
        for (int x = int(before.right()) + 2; x < int(after.left()) - 1; ++x) {
            for (int y = int(before.top()); y < int(before.bottom()); ++y)
                ink += isWhite(page, x, y) ? 0 : 1;
        }
        EXPECT_GT(ink, 4);
    }
}

// A note of 75 numbered lines beside a treatment of 60, with diagnoses, the pregnancy line and an
// exploration: the texts fill page 1 down to the footer rule, past the diagnoses' place, their rest
// follows on pages that begin with the second page's heading, before the second page itself, and
// the diagnoses follow their end.
TEST_F(NotesPrintTest, LongTextsContinueOnFurtherPagesInsteadOfRunningOverTheBlocksBelow)
{
    setPractice();
    QStringList note;
    for (int line = 1; line <= 75; ++line)
        note << QStringLiteral("renglón%1 de la nota").arg(line, 2, 10, QLatin1Char('0'));
    QStringList treatment;
    for (int line = 1; line <= 60; ++line)
        treatment << QStringLiteral("toma%1").arg(line, 2, 10, QLatin1Char('0'));
    const PdfReadBack pdf = printNote(1, {{QStringLiteral("ne_nota_medica"), note.join(QLatin1Char('\n'))},
                                          {QStringLiteral("ne_nota_indicaciones"), treatment.join(QLatin1Char('\n'))},
                                          {QStringLiteral("ne_dx1"), QStringLiteral("Cefalea tensional")},
                                          {QStringLiteral("ne_gestacion"), QStringLiteral("6 semanas")},
                                          {QStringLiteral("ne_ef"), QStringLiteral("Abdomen blando")}});
    ASSERT_EQ(pdf.pageCount(), 3);
    // Page 1 filled, the texts ending above the footer rule at 728.
    EXPECT_EQ(pdf.rowAt(0, 200, 0, 410), QStringLiteral("renglón01 de la nota"));
    EXPECT_EQ(pdf.rowAt(0, 200, 420), QStringLiteral("toma01"));
    EXPECT_EQ(pdf.rowAt(0, 730), QStringLiteral("Av. Reforma 123"));
    double firstPageEnd = 0;
    for (const PdfReadBack::Word& word : pdf.words(0)) {
        if (word.text.startsWith(QStringLiteral("renglón")) || word.text.startsWith(QStringLiteral("toma"))) {
            EXPECT_LT(word.box.bottom(), 728) << word.text.toStdString();
            firstPageEnd = std::max(firstPageEnd, word.box.bottom());
        }
    }
    EXPECT_GT(firstPageEnd, 728 - 12);
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Cefalea")));
    EXPECT_GT(pdf.boxOf(1, QStringLiteral("Cefalea")).top(), pdf.boxOf(1, note.last().section(QLatin1Char(' '), 0, 0)).bottom());
    // Page 2 continues both columns under the second page's heading; page 3 is the second page.
    EXPECT_EQ(pdf.rowAt(1, 20), QStringLiteral("Paciente Fecha"));
    EXPECT_EQ(pdf.rowAt(1, 28), QStringLiteral("Luna Ana 15/3/2026"));
    EXPECT_TRUE(pdf.rowAt(1, 50, 0, 410).startsWith(QStringLiteral("renglón")));
    EXPECT_TRUE(pdf.rowAt(1, 50, 420).startsWith(QStringLiteral("toma")));
    EXPECT_EQ(pdf.rowAt(2, 50), QStringLiteral("Exploración Física:"));
    EXPECT_EQ(pdf.rowAt(2, 70), QStringLiteral("Abdomen blando"));
    // Every line once, in order.
    QStringList printed;
    for (int page = 0; page < pdf.pageCount(); ++page)
        printed += pdf.wordsInRows(page);
    QStringList noteLines;
    QStringList treatmentLines;
    for (const QString& row : std::as_const(printed)) {
        for (const QString& word : row.split(QLatin1Char(' '))) {
            if (word.startsWith(QStringLiteral("renglón")))
                noteLines << word + QStringLiteral(" de la nota");
            if (word.startsWith(QStringLiteral("toma")))
                treatmentLines << word;
        }
    }
    EXPECT_EQ(noteLines, note);
    EXPECT_EQ(treatmentLines, treatment);
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// A long exploration goes on past its page before the laboratory heading and its text come: read
// in order, every line of the exploration stands before "Estudios de Laboratorio y Gabinete:",
// which stands on the page of the exploration's end with the first line of its own text, and
// every page after the first names the patient.
TEST_F(NotesPrintTest, AHeadingNeverStandsBetweenATextAndItsContinuation)
{
    const QString heading = QStringLiteral("Estudios de Laboratorio y Gabinete:");
    const QStringList laboratory{QStringLiteral("biometria"), QStringLiteral("glucosa")};
    const struct {
        int specialty;
        int lines;
        bool laboratory;
    } cases[] = {{1, 65, true}, {4, 65, true}, {5, 65, true}, {4, 120, true}, {4, 120, false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::Message() << item.specialty << " " << item.lines << " " << item.laboratory);
        const QStringList exploration = numbered(QStringLiteral("hallazgo"), item.lines);
        const QString studies = item.laboratory ? laboratory.join(QLatin1Char('\n')) : QString();
        const PdfReadBack pdf = printNote(item.specialty, {{QStringLiteral("ne_ef"), exploration.join(QLatin1Char('\n'))},
                                                           {QStringLiteral("ne_exa_lab"), studies}});
        ASSERT_GE(pdf.pageCount(), 3);
        QStringList words;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            EXPECT_TRUE(pdf.text(page).contains(QStringLiteral("Luna"))) << "page " << page;
            const QString read = pdf.wordsInRows(page).join(QLatin1Char(' '));
            // The heading follows the exploration's end, its text's first line right after it.
            if (read.contains(heading)) {
                EXPECT_TRUE(read.contains(exploration.last() + QLatin1Char(' ') + heading)) << read.toStdString();
                EXPECT_TRUE(read.endsWith(item.laboratory ? heading + QLatin1Char(' ') + laboratory.first() : heading)
                            || read.endsWith(heading + QLatin1Char(' ') + laboratory.join(QLatin1Char(' '))))
                    << read.toStdString();
            }
            words += pdf.wordsInRows(page);
        }
        EXPECT_EQ(words.filter(QStringLiteral("hallazgo")), exploration);
        EXPECT_EQ(pdf.allText().count(heading), 1);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// The print icon hands the note to the default printer, which receives the PDF as written; with
// no print server running the user is told so and where a copy of the PDF was kept.
TEST_F(NotesPrintTest, ThePrintIconPutsTheNoteOnTheDefaultPrinterOrSaysWhereThePdfIs)
{
    const auto toldOnce = [this] {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !scriptedDialogs().messages().isEmpty(); }, 20'000));
        return scriptedDialogs().messages().value(0);
    };
    const PdfReadBack pdf = printNote(4);
    EXPECT_EQ(pdf.pageCount(), 1);
    const QString notTaken = toldOnce();
    static const QRegularExpression kept(
        QStringLiteral("^No se imprimió nada: el servidor de impresión de este equipo no está en marcha\\. "
                       "El PDF se guardó en (.+/NE0001-\\w+\\.pdf)\\.$"));
    const QRegularExpressionMatch where = kept.match(notTaken);
    ASSERT_TRUE(where.hasMatch()) << notTaken.toStdString();
    EXPECT_EQ(PdfReadBack(where.captured(1)).text(0), pdf.text(0));
    scriptedDialogs().clearMessages();

    PrivatePrintServer server;
    ASSERT_EQ(server.errorString(), QString());
    ASSERT_TRUE(server.addPrinter(QStringLiteral("Consultorio"), PrivatePrintServer::Device::Catching));
    ASSERT_TRUE(server.setDefault(QStringLiteral("Consultorio")));
    pressPrint();
    EXPECT_TRUE(toldOnce().startsWith(QStringLiteral("El sistema de impresión recibió el trabajo Consultorio-")));
    ASSERT_TRUE(server.waitForCaughtJobs(1));
    expectJobIsThePrintout(server.caughtJobs().first(), printedFile(QStringLiteral("NE0001.pdf")));
}

TEST_F(NotesPrintTest, TheTickedPrintDialogComesFirstAndCancellingKeepsTheFile)
{
    find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(true);
    scriptedDialogs().expectPrintDialog(false);
    const PdfReadBack pdf = printNote(2);
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(NotesPrintTest, AnOutputFolderThatCannotBeWrittenPrintsNothing)
{
    openNotes(1);
    const QString folder = platform::folders().privateTemporary();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile planted(folder);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    scriptedDialogs().expectConfirm(Answer::Action); // the PDF layer's error
    pressPrint();
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << "the PDF layer said why, once";
}

// A name or an identification line that wraps moves what the layout put below it down, on the
// first page, the continuation pages and the second page: nothing of the head is written over
// the rows that follow, and the whole name prints on every page.
TEST_F(NotesPrintTest, AHeadLineThatWrapsMovesTheRowsBelowIt)
{
    const QStringList surnames = numbered(QStringLiteral("Apellido"), 10);
    const QStringList names = numbered(QStringLiteral("Nombre"), 10);
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=?, paciente_direccion=?, "
                           "paciente_telefonos='123456789012' WHERE paciente_ID=?"),
            {surnames.join(QLatin1Char(' ')), names.join(QLatin1Char(' ')),
             QStringLiteral("Avenida de los Insurgentes Sur 1234 interior 5, Colonia del Valle Centro, Benito Juárez"),
             PatientId});
    const QStringList name = surnames + names;
    const Typed vitals{{QStringLiteral("ne_ta1"), QStringLiteral("110")}, {QStringLiteral("ne_ta2"), QStringLiteral("70")}};
    const struct {
        int specialty;
        Typed typed;
        const char* below; // a row the name's or the identification's wrap would run into
        int pages;
    } cases[] = {
        {4, {{QStringLiteral("ne_nota_medica"), numbered(QStringLiteral("nota"), 50).join(QLatin1Char('\n'))},
             {QStringLiteral("ne_ef"), QStringLiteral("Abdomen blando")}},
         "Exploración Física:", 3},
        // The rows moved down still leave the signature room above the footer rule.
        {2, vitals, "TA: 110/70", 1},
        {3, {{QStringLiteral("nep_motivo"), QStringLiteral("Tos")}}, "Motivo de la consulta:", 1},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.specialty);
        const PdfReadBack pdf = printNote(item.specialty, item.typed);
        ASSERT_EQ(pdf.pageCount(), item.pages);
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QStringList words = pdf.wordsInRows(page).join(QLatin1Char(' ')).split(QLatin1Char(' '));
            EXPECT_EQ(words.filter(QRegularExpression(QStringLiteral("^(Apellido|Nombre)\\d+$"))), name) << "page " << page;
        }
        EXPECT_TRUE(pdf.allText().contains(QString::fromUtf8(item.below)));
        EXPECT_TRUE(pdf.allText().contains(QStringLiteral("123456789012")) || item.specialty == 4);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
    }
}

// A character the text's face lacks but a font on the machine has prints at the end of the name
// in every head, light as the name is: the head shows ink where the smiley stands.
TEST_F(NotesPrintTest, ASymbolAtTheEndOfTheNamePrintsInTheHead)
{
    const struct {
        int specialty;
        int page;
        double nameTop;
    } heads[] = {{1, 0, 115}, {1, 1, 28}, {2, 0, 115}, {3, 0, 115}};
    for (const auto& head : heads) {
        SCOPED_TRACE(testing::Message() << head.specialty << " page " << head.page);
        const Typed typed{{QStringLiteral("ne_ef"), QStringLiteral("Abdomen blando")}};
        execute(QStringLiteral("UPDATE paciente SET paciente_nombre='Ana del Carmen' WHERE paciente_ID=?"), {PatientId});
        const double plainEnd = printNote(head.specialty, typed).boxOf(head.page, QStringLiteral("Carmen")).right();
        ASSERT_GT(plainEnd, 0);
        execute(QStringLiteral("UPDATE paciente SET paciente_nombre='Ana del Carmen😀' WHERE paciente_ID=?"), {PatientId});
        const PdfReadBack pdf = printNote(head.specialty, typed);
        // No mark: the smiley is drawn, and reads back as nothing, since the PDF writer maps glyphs
        // back to text only within the Basic Multilingual Plane.
        EXPECT_EQ(pdf.rowAt(head.page, head.nameTop, 0, 300), QStringLiteral("Luna Ana del Carmen"));
        // Where the name without the smiley ends, the smiley leaves ink.
        const QImage page = pdf.render(head.page);
        int ink = 0;
        for (int x = int(plainEnd) + 1; x < int(plainEnd) + 11; ++x) {
            for (int y = int(head.nameTop); y < int(head.nameTop) + 10; ++y)
                ink += isWhite(page, x, y) ? 0 : 1;
        }
        EXPECT_GT(ink, 4);
    }
}

// Where a text goes on past its page, what closes it (the diagnoses, the pregnancy line, the
// signature) follows its end, in the layout's order, and stands on no page before it.
TEST_F(NotesPrintTest, TheClosingRowsFollowTheEndOfALongText)
{
    const QStringList lines = numbered(QStringLiteral("linea"), 75);
    const struct {
        int specialty;
        const char* control;
        QStringList closing;
    } cases[] = {
        {1, "ne_nota_medica",
         {QStringLiteral("Diagnósticos:"), QStringLiteral("Cefalea tensional"), QStringLiteral("Embarazo."),
          QStringLiteral("Nombre y Firma del Médico")}},
        {2, "ne_ofta_mo1", {QStringLiteral("Nombre y Firma del Médico")}},
        {3, "nep_musculo_esqueletico", {QStringLiteral("Nombre y Firma del Médico")}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.control);
        const PdfReadBack pdf = printNote(item.specialty, {{QLatin1String(item.control), lines.join(QLatin1Char('\n'))},
                                                           {QStringLiteral("ne_dx1"), QStringLiteral("Cefalea tensional")},
                                                           {QStringLiteral("ne_gestacion"), QStringLiteral("6 semanas")}});
        const int last = pdf.pageCount() - 1;
        ASSERT_GE(last, 1);
        for (int page = 0; page < last; ++page)
            EXPECT_FALSE(pdf.text(page).contains(item.closing.first())) << "page " << page;
        const QString read = pdf.wordsInRows(last).join(QLatin1Char(' '));
        qsizetype at = read.indexOf(lines.last());
        ASSERT_GE(at, 0) << read.toStdString();
        for (const QString& row : item.closing) {
            const qsizetype next = read.indexOf(row, at);
            EXPECT_GT(next, at) << row.toStdString() << ": " << read.toStdString();
            at = std::max(at, next);
        }
        QStringList printed;
        for (int page = 0; page < pdf.pageCount(); ++page)
            printed += pdf.wordsInRows(page).join(QLatin1Char(' ')).split(QLatin1Char(' '));
        EXPECT_EQ(printed.filter(QRegularExpression(QStringLiteral("^linea\\d+$"))), lines);
        EXPECT_EQ(pdf.allText().count(QStringLiteral("Nombre y Firma del Médico")), 1);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// A first diagnosis that wraps moves the diagnoses below it down, each after the end of the one
// above, and the pregnancy line and the signature after the last: all on page 1, which has the
// room. Diagnoses that keep to one line each stand on their lines, 10 points apart.
TEST_F(NotesPrintTest, EachDiagnosisFollowsTheOneAboveAndTheClosingRowsFollowTheLast)
{
    const QStringList later{QStringLiteral("Colitis"), QStringLiteral("Gastritis"), QStringLiteral("Anemia"),
                            QStringLiteral("Migraña")};
    const struct {
        int specialty;
        int firstWords; // of the first diagnosis: 1 keeps to its line, 40 take three
        bool pregnancy;
    } cases[] = {{1, 40, true}, {4, 40, false}, {5, 40, false}, {1, 1, true}, {4, 1, false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::Message() << item.specialty << " " << item.firstWords);
        const QStringList first = numbered(QStringLiteral("dxuno"), item.firstWords);
        const PdfReadBack pdf = printNote(item.specialty, {{QStringLiteral("ne_dx1"), first.join(QLatin1Char(' '))},
                                                           {QStringLiteral("ne_dx2"), later[0]},
                                                           {QStringLiteral("ne_dx3"), later[1]},
                                                           {QStringLiteral("ne_dx4"), later[2]},
                                                           {QStringLiteral("ne_dx5"), later[3]},
                                                           {QStringLiteral("ne_gestacion"), QStringLiteral("6 semanas")}});
        ASSERT_EQ(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.rowAt(0, 600), QStringLiteral("Diagnósticos:"));
        QStringList printedFirst;
        double end = 0; // the bottom of the first diagnosis's last line
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text.startsWith(QStringLiteral("dxuno"))) {
                printedFirst << word.text;
                end = std::max(end, word.box.bottom());
            }
        }
        EXPECT_EQ(printedFirst, first);
        QStringList below = later;
        if (item.pregnancy)
            below << QStringLiteral("Embarazo.");
        below << QStringLiteral("Firma");
        for (const QString& word : below) {
            const QRectF box = pdf.boxOf(0, word);
            ASSERT_FALSE(box.isEmpty()) << word.toStdString();
            EXPECT_GE(box.top(), end - 0.5) << word.toStdString();
            end = box.bottom();
        }
        if (item.firstWords == 1) {
            for (int line = 0; line < later.size(); ++line)
                EXPECT_EQ(pdf.rowAt(0, 625 + 10 * line), later[line]);
            EXPECT_EQ(pdf.rowAt(0, 700), QStringLiteral("Nombre y Firma del Médico"));
        }
        if (item.pregnancy && item.firstWords == 1) {
            EXPECT_TRUE(pdf.rowAt(0, 670).startsWith(QStringLiteral("Embarazo.")));
        }
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// Page 1 writes the note's date day/month/year; the pages after it, the second page and those on
// which long texts go on, write it the same way.
TEST_F(NotesPrintTest, EveryPageWritesTheDateAsPageOneDoes)
{
    const QString longNote = numbered(QStringLiteral("nota"), 60).join(QLatin1Char('\n'));
    const struct {
        int specialty;
        const char* control;
        QString text;
    } cases[] = {
        {1, "ne_ef", QStringLiteral("Abdomen blando")},
        {4, "ne_exa_lab", QStringLiteral("Biometría normal")},
        {5, "ne_nota_medica", longNote},
        {1, "ne_nota_indicaciones", longNote},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::Message() << item.specialty << " " << item.control);
        const PdfReadBack pdf = printNote(item.specialty, {{QLatin1String(item.control), item.text}});
        ASSERT_GE(pdf.pageCount(), 2);
        EXPECT_EQ(pdf.rowAt(0, 115), QStringLiteral("Luna Ana 15/3/2026"));
        for (int page = 1; page < pdf.pageCount(); ++page)
            EXPECT_EQ(pdf.rowAt(page, 28), QStringLiteral("Luna Ana 15/3/2026")) << "page " << page;
    }
}

// Below the examination text of an ophthalmology note, each row begins after the end of what
// stands above it: a value that wraps moves the rows below it, a long text takes the rows below it
// along to the page where it ends, and the eyes' captions stay above the findings they name.
TEST_F(NotesPrintTest, OphthalmologyRowsFollowTheEndOfWhatStandsAboveThem)
{
    // The fields from the examination down, each with its tag; the areas take lines, the one-line
    // fields words.
    const struct {
        const char* control;
        const char* tag;
        bool area;
    } fields[] = {
        {"ne_ofta_exp", "expo", true},          {"ne_ofta_av1", "avod", false},
        {"ne_ofta_avcc1", "ccod", false},       {"ne_ofta_refraccion1", "rfod", false},
        {"ne_ofta_av2", "avoi", false},         {"ne_ofta_avcc2", "ccoi", false},
        {"ne_ofta_refraccion2", "rfoi", false}, {"ne_ofta_acomodacion", "acom", false},
        {"ne_ofta_fotomotor", "foto", false},   {"ne_ofta_anexos", "anod", true},
        {"ne_ofta_anexos1", "anoi", true},      {"ne_ofta_orbi", "orod", true},
        {"ne_ofta_orbi1", "oroi", true},
    };
    const struct {
        const char* name;
        const char* control; // the one field typed long
        int words;           // of the long field; the others get one each
    } cases[] = {
        {"an examination longer than the page", "ne_ofta_exp", 70},
        {"a wrapped acuity", "ne_ofta_avcc1", 60},
        {"a wrapped accommodation", "ne_ofta_acomodacion", 60},
        {"ocular annexes longer than the page", "ne_ofta_anexos1", 70},
    };
    // Each field (or caption) begins after the end of every field named with it.
    const struct {
        const char* word;
        const char* after[3];
    } order[] = {
        {"avod", {"expo"}}, {"ccod", {"expo"}}, {"rfod", {"expo"}},
        {"avoi", {"avod", "ccod", "rfod"}}, {"ccoi", {"avod", "ccod", "rfod"}}, {"rfoi", {"avod", "ccod", "rfod"}},
        {"acom", {"avoi", "ccoi", "rfoi"}}, {"foto", {"avoi", "ccoi", "rfoi"}},
        {"OD", {"acom", "foto"}}, {"OI", {"acom", "foto"}},
        {"anod", {"acom", "foto"}}, {"anoi", {"acom", "foto"}},
        {"orod", {"anod", "anoi"}}, {"oroi", {"anod", "anoi"}},
    };
    using Placed = PdfReadBack::PlacedWord;
    // The words that are a tag and its number, or the word itself, in reading order.
    const auto found = [](const PdfReadBack& pdf, const QString& word) {
        const QRegularExpression own(QStringLiteral("^%1(\\d\\d)?$").arg(word));
        QList<Placed> places = pdf.wordsInReadingOrder();
        places.removeIf([&](const Placed& placed) { return !own.match(placed.word.text).hasMatch(); });
        return places;
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        Typed typed;
        for (const auto& field : fields) {
            const int words = qstrcmp(field.control, item.control) == 0 ? item.words : 1;
            typed[QLatin1String(field.control)] =
                numbered(QLatin1String(field.tag), words).join(field.area ? QLatin1Char('\n') : QLatin1Char(' '));
        }
        const PdfReadBack pdf = printNote(2, typed);
        ASSERT_TRUE(pdf.isValid());
        for (const auto& field : fields) {
            const int words = qstrcmp(field.control, item.control) == 0 ? item.words : 1;
            EXPECT_EQ(found(pdf, QLatin1String(field.tag)).size(), words) << field.tag;
        }
        for (const auto& row : order) {
            const QList<Placed> start = found(pdf, QLatin1String(row.word));
            ASSERT_FALSE(start.isEmpty()) << row.word;
            for (const char* above : row.after) {
                if (!above)
                    continue;
                const Placed end = found(pdf, QLatin1String(above)).constLast();
                const Placed begin = start.first();
                EXPECT_TRUE(end.page < begin.page
                            || (end.page == begin.page && end.word.box.bottom() <= begin.word.box.top() + 0.5))
                    << row.word << " begins on page " << begin.page + 1 << " at " << begin.word.box.top()
                    << " before " << above << " ends on page " << end.page + 1 << " at " << end.word.box.bottom();
            }
        }
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
    }
}

// A text that runs past its place but fits on its page moves the sections below it down instead of
// going on on a further page: the record keeps to its pages, read in the layout's order.
TEST_F(NotesPrintTest, ASectionFollowsTheEndOfTheTextAboveIt)
{
    const auto lines = [](const char* tag, int count) { return numbered(QLatin1String(tag), count).join(QLatin1Char('\n')); };
    const struct {
        const char* name;
        int specialty;
        Typed typed;
        int pages;
        QStringList order; // each begins after the end of the one before it
    } cases[] = {
        {"a paediatric diagnosis of three lines", 3,
         {{QStringLiteral("ne_dx6"), lines("dxsx", 3)}, {QStringLiteral("nep_musculo_esqueletico"), lines("obsv", 2)}},
         1, {QStringLiteral("dxsx"), QStringLiteral("Observaciones:"), QStringLiteral("obsv")}},
        {"a paediatric examination of ten lines", 3,
         {{QStringLiteral("nep_digestico"), lines("expl", 10)}, {QStringLiteral("ne_dx6"), lines("dxsx", 1)},
          {QStringLiteral("nep_musculo_esqueletico"), QString()}},
         1, {QStringLiteral("expl"), QStringLiteral("Diagnóstico:"), QStringLiteral("dxsx")}},
        {"a general examination of fifty-five lines", 1,
         {{QStringLiteral("ne_ef"), lines("expl", 55)}, {QStringLiteral("ne_exa_lab"), lines("labo", 2)}},
         2, {QStringLiteral("expl"), QStringLiteral("Gabinete:"), QStringLiteral("labo")}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const PdfReadBack pdf = printNote(item.specialty, item.typed);
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.pageCount(), item.pages);
        const QList<PdfReadBack::PlacedWord> read = pdf.wordsInReadingOrder();
        qsizetype lastEnd = -1;
        for (const QString& part : item.order) {
            const auto matches = [&](const PdfReadBack::PlacedWord& placed) { return placed.word.text.startsWith(part); };
            const auto first = std::find_if(read.cbegin(), read.cend(), matches);
            const auto last = std::find_if(read.crbegin(), read.crend(), matches);
            ASSERT_NE(first, read.cend()) << part.toStdString();
            EXPECT_GT(first - read.cbegin(), lastEnd) << part.toStdString() << " begins before what stands above it ends";
            lastEnd = read.crend() - last - 1;
        }
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

} // namespace

// The words of the practice's footer, below its rule at 728 (setPractice, mode "C").
const QStringList Footer{QStringLiteral("Av."), QStringLiteral("Reforma"), QStringLiteral("123"),
                         QStringLiteral("Teléfonos:"), QStringLiteral("555"), QStringLiteral("1234"),
                         QStringLiteral("|"), QStringLiteral("E-mail:"), QStringLiteral("|"),
                         QStringLiteral("Horarios:"), QStringLiteral("|"), QStringLiteral("Sitio"),
                         QStringLiteral("Web:")};

QStringList wordsBelowTheFooterRule(const PdfReadBack& pdf, int page)
{
    QStringList below;
    for (const PdfReadBack::Word& word : pdf.words(page)) {
        if (word.box.bottom() > 728)
            below << word.text;
    }
    return below;
}

// A name that takes three head lines moves the rows below it down; what it moves past the footer
// rule at 728 goes on to the next page under the continuation heading, so that nothing but the
// footer stands below the rule, the signature once, after the rows it closes.
TEST_F(NotesPrintTest, WhatAThreeLineNameMovesPastTheFooterRuleGoesOnTheNextPage)
{
    setPractice();
    QStringList name;
    while (name.join(QLatin1Char(' ')).size() < 250)
        name << QStringLiteral("Nombre%1").arg(name.size() + 1, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {name.mid(0, 10).join(QLatin1Char(' ')), name.mid(10).join(QLatin1Char(' ')), PatientId});
    const struct {
        int specialty;
        const char* lastRow; // the last row the signature closes
    } cases[] = {{2, "conservados"}, {3, "Control"}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.specialty);
        const PdfReadBack pdf = printNote(item.specialty, {{QStringLiteral("ne_ofta_mo1"), QStringLiteral("conservados")},
                                                           {QStringLiteral("nep_musculo_esqueletico"), QStringLiteral("Control")}});
        QSet<int> nameLines;
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text.startsWith(QStringLiteral("Nombre")) && word.box.top() < 200)
                nameLines.insert(qRound(word.box.top()));
        }
        EXPECT_EQ(nameLines.size(), 3);
        for (int page = 0; page < pdf.pageCount(); ++page) {
            EXPECT_EQ(wordsBelowTheFooterRule(pdf, page), Footer) << "page " << page;
            const QStringList words = pdf.wordsInRows(page).join(QLatin1Char(' ')).split(QLatin1Char(' '));
            EXPECT_EQ(words.filter(QRegularExpression(QStringLiteral("^Nombre\\d+$"))), name) << "page " << page;
        }
        const QString read = pdf.allText();
        EXPECT_EQ(read.count(QStringLiteral("Nombre y Firma del Médico")), 1);
        EXPECT_GT(read.indexOf(QStringLiteral("Nombre y Firma del Médico")), read.indexOf(QString::fromUtf8(item.lastRow)));
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

