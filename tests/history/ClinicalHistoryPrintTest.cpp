/*
 * Prints clinical histories for several specialties and checks the PDFs by reading their words,
 * positions and pixels back. The usual path is to remove earlier printouts, open the patient under
 * a specialty, type into controls or write to the patient's row, press print, and load the file
 * with PdfReadBack. Specialties 1, 4 and 5 share HC0001.pdf, so a file left by one could pass for
 * another's unless it is removed first. The letterhead depends on the practice row and on values
 * in Variables, which the tests set before the press. Page indexes start at zero, and positions
 * are in points from the top left of a 612 by 792 page.
 */
#include "CaughtJob.h"
#include "HistoryPrintTest.h"
#include "ReplacedLogo.h"

#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoryControls.h"
#include "platform/Folders.h"
#include "settings/CentroPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

using Answer = platform::Dialogs::Answer;

// Typed into a control, then compared whole with the stored column and looked for on the second
// page, so it has to stay short enough to print on one row.
const QString Treatment = QStringLiteral("Reposo relativo y dieta blanda");

// Adds the practice set-up, the plain print run and the pixel check that the tests below share.
// Tests that must type between opening and printing spell out the steps of printAs themselves.
class ClinicalHistoryPrintTest : public HistoryPrintTest {
protected:
    // Gives practice 1 a fixed name, address and telephone, which the letterhead tests expect word
    // for word; only the slogan varies, because an empty one changes where the name stands.
    void setPractice(const QString& slogan)
    {
        // An UPDATE that finds no row changes nothing and raises no error, so practice 1 must
        // already exist when this runs.
        execute(QStringLiteral("UPDATE centro SET cen_nombre='Clínica Sanvora', cen_slogan=?, "
                               "cen_direccion='Av. Reforma 123', cen_telefonos='555 1234' WHERE cen_id=1"),
                {slogan});
        // Changing the table alone is not enough for a test that prints afterwards: the practice
        // page is told to show record 1 again once the new values are in.
        panel().centro().CentroMostrar(QStringLiteral("1"));
    }

    // The caller must name the file that belongs to the specialty, for instance HC0001.pdf for 1,
    // 4 and 5. With another name the read-back finds no file, since the old ones have just been
    // removed.
    PdfReadBack printAs(int specialty, const QString& file)
    {
        removePrintouts();
        openPatient(specialty);
        pressPrint();
        return PdfReadBack(printedFile(file));
    }

    // The match is exact, so even a pale tint counts as ink. A point outside the image gives an
    // invalid colour, which also differs from white, so coordinates must lie on the page.
    static bool isWhite(const QImage& page, int x, int y) { return page.pixelColor(x, y) == QColor(Qt::white); }
};

// The print icon hands each specialty's history to the default printer as written.
TEST_F(ClinicalHistoryPrintTest, ThePrintIconPutsTheHistoryOnThePrinter)
{
    // Set up before the first press and kept for the whole loop, as the jobs of all three
    // specialties are expected on this one printer.
    CatchingDefaultPrinter printer;
    ASSERT_EQ(printer.errorString(), QString());
    // These three specialties cover the three file names between them.
    for (const auto& [specialty, file] : {std::pair{1, "HC0001.pdf"}, std::pair{2, "HC0002.pdf"}, std::pair{3, "HC0003.pdf"}}) {
        SCOPED_TRACE(specialty);
        // The read-back is dropped here; the file left on disk is what the printed job is compared
        // with.
        printAs(specialty, QLatin1String(file));
        printer.expectNextJobIs(printedFile(QLatin1String(file)), scriptedDialogs());
    }
}

TEST_F(ClinicalHistoryPrintTest, ThePressSavesThePageThenPrintsTheLayoutOfTheSpecialty)
{
    // The control typed into and the column it is stored in can differ: hc_tx goes to
    // hc_tratamiento, while specialty 3 uses hcp_observaciones for both. Specialty 6 has no
    // printout, so its pointers are null and must not reach the checks after the loop's early
    // continue.
    const struct {
        int specialty;
        const char* control;
        const char* column;
        const char* file;
        const char* title;
    } cases[] = {
        {1, "hc_tx", "hc_tratamiento", "HC0001.pdf", "Historia Clínica"},
        {2, "hc_tx", "hc_tratamiento", "HC0002.pdf", "HISTORIA CLÍNICA OFTALMOLÓGICA"},
        {3, "hcp_observaciones", "hcp_observaciones", "HC0003.pdf", "HISTORIA CLÍNICA PEDRÍATICA"},
        {4, "hc_tx", "hc_tratamiento", "HC0001.pdf", "Historia Clínica"},
        {5, "hc_tx", "hc_tratamiento", "HC0001.pdf", "Historia Clínica"},
        {6, nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.specialty);
        removePrintouts();
        openPatient(item.specialty);
        if (item.control)
            type(QLatin1String(item.control), Treatment);
        pressPrint();

        // Because the printouts were removed at the top of this pass, a file found now could only
        // come from this press. The continue also keeps the null column, file and title from being
        // used.
        if (!item.file) {
            for (const char* name : {"HC0001.pdf", "HC0002.pdf", "HC0003.pdf"})
                EXPECT_FALSE(QFile::exists(printedFile(QLatin1String(name))));
            continue;
        }
        // Nothing but the press has stored the text, so finding it in the column shows that
        // printing saves the page.
        EXPECT_EQ(storedRow().value(QLatin1String(item.column)).toString(), Treatment);
        const PdfReadBack pdf(printedFile(QLatin1String(item.file)));
        // An ASSERT leaves the whole test, so the specialties after a PDF that cannot be read are
        // not tried.
        ASSERT_TRUE(pdf.isValid());
        ASSERT_EQ(pdf.pageCount(), 2);
        // 612 by 792 points is US Letter, 8.5 by 11 inches at 72 points to the inch.
        EXPECT_EQ(pdf.pageSize(0), QSizeF(612, 792));
        EXPECT_EQ(pdf.pageSize(1), QSizeF(612, 792));
        // The titles hold accented letters, which take two bytes each in UTF-8; read as Latin-1
        // they would become two wrong characters and never match.
        EXPECT_TRUE(pdf.text(0).contains(QString::fromUtf8(item.title)));
        EXPECT_TRUE(pdf.text(1).contains(Treatment));
        // The second page repeats the patient's name under its label, so that a loose sheet can
        // still be told apart.
        EXPECT_EQ(pdf.rowAt(1, 20), QStringLiteral("Paciente"));
        EXPECT_EQ(pdf.rowAt(1, 30), QStringLiteral("Pérez López Ana"));
    }
    // Checked once after the loop, so it covers the messages of all six specialties, the one
    // without a printout included.
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(ClinicalHistoryPrintTest, WithoutAPatientThePressDoesNothing)
{
    openPatient(1);
    type(QStringLiteral("hc_tx"), Treatment);
    // Cleared only after the text is typed, so the page holds something that a press could wrongly
    // save or print.
    Variables::mCurrentPacienteID.clear();
    pressPrint();
    EXPECT_FALSE(QFile::exists(printedFile(QStringLiteral("HC0001.pdf"))));
    // The column is still NULL rather than empty text, which shows that no save ran at all.
    EXPECT_TRUE(storedRow().value(QStringLiteral("hc_tratamiento")).isNull());
}

TEST_F(ClinicalHistoryPrintTest, AFailedSaveIsReportedAndNothingIsPrinted)
{
    openPatient(4);
    QTest::keyClicks(page().findChild<QWidget*>(QStringLiteral("hc_tx")), Treatment);
    // From here on an update of any patient row aborts with the text 'bloqueado', which is what
    // must follow "Error: " in the one message expected below.
    execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON paciente BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    removePrintouts();
    pressPrint();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: bloqueado")});
    EXPECT_FALSE(QFile::exists(printedFile(QStringLiteral("HC0001.pdf"))));
    // The failed save must leave the typed treatment in its control, or the user would lose the
    // text that was never stored.
    EXPECT_EQ(HistoryControls::text(page().findChild<QWidget*>(QStringLiteral("hc_tx"))), Treatment);
}

TEST_F(ClinicalHistoryPrintTest, PageOneHeaderRecordDateAndTitle)
{
    const PdfReadBack pdf = printAs(1, QStringLiteral("HC0001.pdf"));
    // A row is read across the full width, so the label at the left and the one at the right come
    // back as one string.
    EXPECT_EQ(pdf.rowAt(0, 107), QStringLiteral("Paciente Fecha"));
    EXPECT_EQ(pdf.rowAt(0, 115), QStringLiteral("Pérez López Ana 15/3/2026"));
    // "Fecha" ends at 557 and the date at 582 with a logo box 512 wide.
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Fecha")).right(), 557, 1);
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("15/3/2026")).right(), 582, 1);
    EXPECT_EQ(pdf.rowAt(0, 130), QStringLiteral("Historia Clínica"));
    // The signature stands at 710, just above the footer rule at 728; the tests with long texts
    // check what happens when that place is already taken.
    EXPECT_EQ(pdf.rowAt(0, 710), QStringLiteral("Nombre y Firma del Médico"));
}

TEST_F(ClinicalHistoryPrintTest, ARecordDateThatNamesNoDatePrintsNothing)
{
    openPatient(1);
    // Set after the patient is opened and just before the press. February has no 30th, so the text
    // has the shape of a date but names none, and row 115 keeps the name without a date after it.
    Variables::pcreacion = QStringLiteral("2024-02-30");
    pressPrint();
    EXPECT_EQ(PdfReadBack(printedFile(QStringLiteral("HC0001.pdf"))).rowAt(0, 115), QStringLiteral("Pérez López Ana"));
}

// Practice lines only in mode "C"; logos and rules in every mode; the footer texts in "C", or in
// every mode for psychology; page two bare in every layout.
TEST_F(ClinicalHistoryPrintTest, TheLetterheadFollowsTheModeAndPageTwoIsBare)
{
    // The slogan must not be empty here: with one the practice name stands at 10 and the slogan at
    // 25, without one the name moves to 17.
    setPractice(QStringLiteral("Salud para todos"));
    const struct {
        int specialty;
        const char* file;
        bool footerInEveryMode;
    } layouts[] = {{1, "HC0001.pdf", false}, {2, "HC0002.pdf", false}, {3, "HC0003.pdf", false},
                   {4, "HC0001.pdf", false}, {5, "HC0001.pdf", true}};
    // Three modes by five layouts make fifteen printouts, and printAs removes the previous one
    // each time, so a layout that printed nothing cannot be judged by its neighbour's file.
    for (const char* mode : {"C", "M", "NM"}) {
        for (const auto& layout : layouts) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(mode)).arg(layout.specialty).toStdString());
            Variables::cen_membretado = QLatin1String(mode);
            const PdfReadBack pdf = printAs(layout.specialty, QLatin1String(layout.file));
            const bool c = QLatin1String(mode) == QStringLiteral("C");
            EXPECT_EQ(pdf.rowAt(0, 10), c ? QStringLiteral("Clínica Sanvora") : QString());
            EXPECT_EQ(pdf.rowAt(0, 25), c ? QStringLiteral("Salud para todos") : QString());
            // For specialty 5 in mode "M", c is false and footer is true: rows 10 and 25 must be
            // empty while the address still stands at 730.
            const bool footer = c || layout.footerInEveryMode;
            EXPECT_EQ(pdf.rowAt(0, 730), footer ? QStringLiteral("Av. Reforma 123") : QString());
            // The labels of the contact line are printed even when nothing follows them, as
            // setPractice fills in the telephone but no e-mail, hours or web site.
            EXPECT_EQ(pdf.rowAt(0, 740),
                      footer ? QStringLiteral("Teléfonos: 555 1234 | E-mail: | Horarios: | Sitio Web:") : QString());
            const QImage first = pdf.render(0);
            // The two points lie on the header and footer rules of the first page. They need ink
            // in every mode, and the same points must be blank on the second page.
            EXPECT_FALSE(isWhite(first, 300, 100));
            EXPECT_FALSE(isWhite(first, 300, 728));
            const QImage second = pdf.render(1);
            EXPECT_TRUE(isWhite(second, 300, 100));
            EXPECT_TRUE(isWhite(second, 300, 728));
            // Pixels at two points would miss a letterhead printed elsewhere on the page, so the
            // practice's name and address are also looked for in the text.
            EXPECT_FALSE(pdf.text(1).contains(QStringLiteral("Sanvora")));
            EXPECT_FALSE(pdf.text(1).contains(QStringLiteral("Reforma")));
        }
    }
}

TEST_F(ClinicalHistoryPrintTest, AnEmptySloganMovesThePracticeNameDown)
{
    setPractice(QString());
    // The practice lines are printed only in this mode; in another one row 17 would be empty
    // whatever the slogan.
    Variables::cen_membretado = QStringLiteral("C");
    const PdfReadBack pdf = printAs(1, QStringLiteral("HC0001.pdf"));
    // Row 10 is checked as well, so a name printed at both heights does not pass.
    EXPECT_EQ(pdf.rowAt(0, 10), QString());
    EXPECT_EQ(pdf.rowAt(0, 17), QStringLiteral("Clínica Sanvora"));
}

TEST_F(ClinicalHistoryPrintTest, BlocksStandWhereEachLayoutPlacesThem)
{
    // The numbers are row heights in points. Layouts 1 and 4 share the pathological heading at 277
    // but part after it, as the gynaecological block at 407 pushes the systems of layout 1 down to
    // 640. In layout 5 the pathological heading stands 56 points lower, at 333.
    const struct {
        int specialty;
        double pathological;
        double systems;
        bool gynaecology;
        bool substanceUse;
    } layouts[] = {{1, 277, 640, true, false},
                   {4, 277, 440, false, false},
                   // The second row of habits and what follows it stand below the first row's five lines.
                   {5, 333, 446, false, true}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.specialty);
        const PdfReadBack pdf = printAs(layout.specialty, QStringLiteral("HC0001.pdf"));
        EXPECT_EQ(pdf.rowAt(0, 147), QStringLiteral("Antecedentes Heredofamiliares."));
        EXPECT_EQ(pdf.rowAt(0, 207), QStringLiteral("Personales no Patológicos."));
        EXPECT_EQ(pdf.rowAt(0, layout.pathological), QStringLiteral("Personales Patológicos."));
        EXPECT_EQ(pdf.rowAt(0, layout.systems), QStringLiteral("Interrogatorio por Aparatos y Sistemas."));
        // The first entry stands 13 points below its heading, at 653 for layout 1. The limits 0 to
        // 300 keep the right-hand column out of the row.
        EXPECT_EQ(pdf.rowAt(0, layout.systems + 13, 0, 300), QStringLiteral("Piel y Anexos:"));
        // Comparing with the flag checks both ways: layout 1 must have the heading at 407, and
        // layouts 4 and 5 must not.
        EXPECT_EQ(pdf.rowAt(0, 407) == QStringLiteral("Gineco Obstétricos."), layout.gynaecology);
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("Cannabis:")), layout.substanceUse);
        // From here the heights are constants, as the second page is laid out alike for the three
        // specialties.
        EXPECT_EQ(pdf.rowAt(1, 60), QStringLiteral("Padecimiento Actual."));
        EXPECT_EQ(pdf.rowAt(1, 315), QStringLiteral("Exploración Física."));
        EXPECT_EQ(pdf.rowAt(1, 430), QStringLiteral("Estudios de Laboratorio y Gabinete."));
        EXPECT_EQ(pdf.rowAt(1, 615), QStringLiteral("Tratamiento."));
    }
}

// The psychology layout's second row of habits starts below the longest column of the first row,
// and the blocks below move down with it: on an empty record and when the origin wraps.
TEST_F(ClinicalHistoryPrintTest, ThePsychologySecondRowStartsBelowTheFirstAndTheRestFollows)
{
    for (const QString& origin : {QString(), QStringLiteral("San Pedro Tlaquepaque, Jalisco, México, colonia Centro")}) {
        SCOPED_TRACE(origin.toStdString());
        removePrintouts();
        openPatient(5);
        // The empty origin is typed too, so the first pass does not depend on what the row held.
        type(QStringLiteral("hc_origen"), origin);
        pressPrint();
        const PdfReadBack pdf(printedFile(QStringLiteral("HC0001.pdf")));
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        // The bottom of this label is the limit that the heads of all three columns in the second
        // row must keep below.
        const QRectF nationality = pdf.boxOf(0, QStringLiteral("Nacionalidad:"));
        EXPECT_LE(nationality.bottom(), pdf.boxOf(0, QStringLiteral("Habitación:")).top());
        EXPECT_LE(nationality.bottom(), pdf.boxOf(0, QStringLiteral("Alucinantes:")).top());
        EXPECT_LE(nationality.bottom(), pdf.boxOf(0, QStringLiteral("Benzodiacepinas:")).top());
        // The heading below the second row stands under its lowest line.
        double secondRowBottom = 0;
        double pathologicalTop = 0;
        // Each of the three labels belongs to one column of the second row, and the largest bottom
        // among them is where that row ends.
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text == QLatin1String("Inmunizaciones:") || word.text == QLatin1String("Inhalantes:")
                || word.text == QLatin1String("física:"))
                secondRowBottom = std::max(secondRowBottom, word.box.bottom());
            // Two headings begin with this word. "Personales no Patológicos." stands at 207, so
            // only a top beyond 300 can be the pathological one.
            if (word.text == QLatin1String("Personales") && word.box.top() > 300)
                pathologicalTop = word.box.top();
        }
        // If the heading is not found its top stays 0 and the check fails, as it should.
        EXPECT_GT(pathologicalTop, secondRowBottom);
        if (!origin.isEmpty()) {
            // A wrapped origin must be neither lost nor printed again on its next line.
            EXPECT_EQ(pdf.text(0).count(QStringLiteral("Tlaquepaque")), 1);
        }
    }
}

TEST_F(ClinicalHistoryPrintTest, NonPathologicalLabelsStandAloneAndFrequencyTextsGoBelowTheirAnswer)
{
    // Written to the row before printAs opens the patient, so the values reach the printout
    // through the page.
    storeValues({{QStringLiteral("hc_alcoholismo"), QStringLiteral("Si")},
                 {QStringLiteral("hc_alcoholismotx"), QStringLiteral("Semanal")}});
    const PdfReadBack pdf = printAs(4, QStringLiteral("HC0001.pdf"));
    // The right edge at 140 leaves out the answer and the neighbouring columns, so a label that
    // had run into them would show.
    EXPECT_EQ(pdf.rowAt(0, 220, 0, 140), QStringLiteral("Lugar de Origen:"));
    // The words come back in reading order, so "Semanal" between "Si" and "Tabaquismo:" shows the
    // frequency below its own answer and above the next label.
    EXPECT_EQ(pdf.textIn(0, QRectF(290, 219, 90, 40)), QStringLiteral("Alcoholismo: Si Semanal Tabaquismo:"));
}

TEST_F(ClinicalHistoryPrintTest, AnEmptyPathologicalFieldLeavesItsLineEmptyLabelAndAll)
{
    storeValues({{QStringLiteral("hc_infecciosos"), QStringLiteral("Hepatitis A")}});
    const PdfReadBack pdf = printAs(1, QStringLiteral("HC0001.pdf"));
    // The rectangle takes in the left half of the block over several lines. Only the field with a
    // value may appear in it, so the labels of the empty ones must be missing.
    EXPECT_EQ(pdf.textIn(0, QRectF(20, 289, 280, 45)), QStringLiteral("Infeccios: Hepatitis A"));
    EXPECT_GT(pdf.boxOf(0, QStringLiteral("Infeccios:")).top(), 295); // on the second line
    EXPECT_EQ(pdf.textIn(0, QRectF(310, 289, 280, 45)), QString());
}

TEST_F(ClinicalHistoryPrintTest, TheVitalSignsLineDropsEachEmptyMeasureWithItsLabel)
{
    // The two pressure readings count as one measure: 120 without a second value prints no "TA:"
    // at all, while 120 and 80 print "TA: 120/80".
    const struct {
        QMap<QString, QString> typed;
        const char* line;
    } cases[] = {
        {{}, ""},
        {{{QStringLiteral("hc_ta1"), QStringLiteral("120")}, {QStringLiteral("hc_fc"), QStringLiteral("72")}}, "FC: 72"},
        {{{QStringLiteral("hc_ta1"), QStringLiteral("120")},
          {QStringLiteral("hc_ta2"), QStringLiteral("80")},
          {QStringLiteral("hc_fc"), QStringLiteral("72")},
          {QStringLiteral("hc_icc"), QStringLiteral("0.9")}},
         "TA: 120/80 FC: 72 ICC: 0.9"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.line);
        removePrintouts();
        openPatient(1);
        // All four controls are typed in every case. A name missing from the map gives an empty
        // string, which clears what the case before had typed and saved.
        for (const QString& name : {QStringLiteral("hc_ta1"), QStringLiteral("hc_ta2"), QStringLiteral("hc_fc"),
                                    QStringLiteral("hc_icc")})
            type(name, item.typed.value(name));
        pressPrint();
        EXPECT_EQ(PdfReadBack(printedFile(QStringLiteral("HC0001.pdf"))).rowAt(1, 330),
                  QString::fromUtf8(item.line));
    }
}

TEST_F(ClinicalHistoryPrintTest, TheDiagnosesBlockIsPrintedOnlyWhenADiagnosisIsGiven)
{
    // A single space counts as a diagnosis given: the heading is printed while the line at 575
    // reads as empty, which is why the expected text is trimmed.
    const struct {
        const char* third;
        bool block;
    } cases[] = {{"", false}, {"Colitis", true}, {" ", true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.third);
        removePrintouts();
        openPatient(2);
        type(QStringLiteral("hc_dx3"), QString::fromUtf8(item.third));
        pressPrint();
        const PdfReadBack pdf(printedFile(QStringLiteral("HC0002.pdf")));
        EXPECT_EQ(pdf.rowAt(1, 540) == QStringLiteral("Diagnósticos:"), item.block);
        EXPECT_EQ(pdf.rowAt(1, 575), QString::fromUtf8(item.third).trimmed());
        // The area runs from 550 to 610, between the heading and the treatment, so it also shows
        // that the diagnoses left empty print nothing.
        EXPECT_EQ(pdf.textIn(1, QRectF(0, 550, 612, 60)), QString::fromUtf8(item.third).trimmed());
        // The treatment keeps its place whether or not the block above it is printed.
        EXPECT_EQ(pdf.rowAt(1, 615), QStringLiteral("Tratamiento."));
    }
}

// A first diagnosis that wraps moves the diagnoses below it down, each after the end of the one
// above, and the treatment after the last, all on the second page, which has the room; diagnoses
// that keep to one line each stand on their lines, 10 points apart, the treatment at its place.
TEST_F(ClinicalHistoryPrintTest, EachDiagnosisFollowsTheOneAboveAndTheTreatmentFollowsTheLast)
{
    // One word each, so that boxOf can find a diagnosis by its whole text.
    const QStringList later{QStringLiteral("Colitis"), QStringLiteral("Gastritis"), QStringLiteral("Anemia"),
                            QStringLiteral("Migraña")};
    const struct {
        int specialty;
        const char* file;
        int firstWords; // of the first diagnosis: 1 keeps to its line, 40 take three
    } cases[] = {{1, "HC0001.pdf", 40}, {4, "HC0001.pdf", 40}, {5, "HC0001.pdf", 40},
                 {2, "HC0002.pdf", 40}, {4, "HC0001.pdf", 1}};
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::Message() << item.specialty << " " << item.firstWords);
        // The words run from dxuno01 to dxuno40; numbered and padded, they show any word that is
        // lost, repeated or out of order where the line wraps.
        QStringList first;
        for (int word = 1; word <= item.firstWords; ++word)
            first << QStringLiteral("dxuno%1").arg(word, 2, 10, QLatin1Char('0'));
        removePrintouts();
        openPatient(item.specialty);
        type(QStringLiteral("hc_dx1"), first.join(QLatin1Char(' ')));
        for (int line = 0; line < later.size(); ++line)
            type(QStringLiteral("hc_dx%1").arg(line + 2), later[line]);
        type(QStringLiteral("hc_tx"), Treatment);
        pressPrint();
        const PdfReadBack pdf(printedFile(QLatin1String(item.file)));
        ASSERT_EQ(pdf.pageCount(), 2);
        EXPECT_EQ(pdf.rowAt(1, 540), QStringLiteral("Diagnósticos:"));
        QStringList printedFirst;
        double end = 0; // the bottom of the first diagnosis's last line
        for (const PdfReadBack::Word& word : pdf.words(1)) {
            if (word.text.startsWith(QStringLiteral("dxuno"))) {
                printedFirst << word.text;
                end = std::max(end, word.box.bottom());
            }
        }
        EXPECT_EQ(printedFirst, first);
        // Walks down the page in the expected order, each word having to start below the end of
        // the one before. The order of this list is therefore part of the check.
        for (const QString& word : later + QStringList{QStringLiteral("Tratamiento."), QStringLiteral("Reposo")}) {
            const QRectF box = pdf.boxOf(1, word);
            // An empty box means the word was not found, and its position would say nothing.
            ASSERT_FALSE(box.isEmpty()) << word.toStdString();
            // Half a point of slack allows for boxes of neighbouring lines that touch.
            EXPECT_GE(box.top(), end - 0.5) << word.toStdString();
            end = box.bottom();
        }
        if (item.firstWords == 1) {
            // The rows are 565, 575, 585 and 595, so the five lines end well above the treatment
            // heading at 615.
            for (int line = 0; line < later.size(); ++line)
                EXPECT_EQ(pdf.rowAt(1, 565 + 10 * line), later[line]);
            EXPECT_EQ(pdf.rowAt(1, 615), QStringLiteral("Tratamiento."));
            EXPECT_EQ(pdf.rowAt(1, 630), Treatment);
        }
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

TEST_F(ClinicalHistoryPrintTest, GynaecologicalStudiesComeFromThePatientsRow)
{
    // The values go straight into the patient's row, and nothing is typed on the page before the
    // print.
    storeValues({{QStringLiteral("hc_mastografia_realizado"), QStringLiteral("Si")},
                 {QStringLiteral("hc_colpo_realizado"), QStringLiteral("Si")},
                 {QStringLiteral("hc_infecciones"), QStringLiteral("Candidiasis")}});
    const PdfReadBack pdf = printAs(1, QStringLiteral("HC0001.pdf"));
    // Study dates and results never stored (NULL) leave their labels alone.
    EXPECT_EQ(pdf.textIn(0, QRectF(20, 529, 187, 25)), QStringLiteral("Mastografía. Realizado: Si Fecha: Resultado:"));
    EXPECT_TRUE(pdf.textIn(0, QRectF(404, 529, 190, 45)).contains(QStringLiteral("Colposcopía realizado:Si Fecha:")));
    EXPECT_EQ(pdf.rowAt(0, 620), QStringLiteral("Infecciones frecuentes: Candidiasis"));
    // With no value stored the labels stay, down to the empty brackets after the age.
    EXPECT_EQ(pdf.rowAt(0, 630), QStringLiteral("Menopausia: Edad: () Infertilidad: Etapa: Tratamiento:"));
    EXPECT_EQ(pdf.rowAt(0, 500), QStringLiteral("Estudios de Colposcopia y Papanicolaou:"));

    // The general layout reads none of it.
    EXPECT_FALSE(printAs(4, QStringLiteral("HC0001.pdf")).text(0).contains(QStringLiteral("Candidiasis")));
}

TEST_F(ClinicalHistoryPrintTest, APatientRowThatIsGoneStillGivesThePrintout)
{
    openPatient(1);
    type(QStringLiteral("hc_tx"), Treatment);
    // Deleted after the page is filled and before the press, so the save finds no row to update,
    // which SQL does not treat as an error.
    execute(QStringLiteral("DELETE FROM paciente WHERE paciente_ID=?"), {QLatin1String(PatientId)});
    pressPrint();
    const PdfReadBack pdf(printedFile(QStringLiteral("HC0001.pdf")));
    ASSERT_EQ(pdf.pageCount(), 2);
    // The studies come from the row, so only their label is left, whereas the treatment below
    // comes from the page and is still printed.
    EXPECT_EQ(pdf.rowAt(0, 620), QStringLiteral("Infecciones frecuentes:"));
    EXPECT_TRUE(pdf.text(1).contains(Treatment));
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(ClinicalHistoryPrintTest, PatientLinesOfTheOphthalmologyAndPaediatricLayouts)
{
    execute(QStringLiteral("UPDATE paciente SET paciente_genero='Masculino', paciente_telefonos='555 9876', "
                           "paciente_direccion='Calle 5', hc_grupo='AB+', hcp_papa='Luis' WHERE paciente_ID=?"),
            {QLatin1String(PatientId)});
    const PdfReadBack ophthalmology = printAs(2, QStringLiteral("HC0002.pdf"));
    // Only the start and end of the row are compared; the age between them is left out, as its
    // value is not fixed by this test.
    EXPECT_TRUE(ophthalmology.rowAt(0, 125).startsWith(QStringLiteral("EDAD :")));
    EXPECT_TRUE(ophthalmology.rowAt(0, 125).endsWith(
        QStringLiteral("SEXO: Masculino DOMICILIO: Calle 5 TELÉFONOS: 555 9876")));

    const PdfReadBack paediatrics = printAs(3, QStringLiteral("HC0003.pdf"));
    // The blood group is the patient page's: the paediatric history has no box of its own.
    EXPECT_TRUE(paediatrics.rowAt(0, 115, 0, 400).startsWith(QStringLiteral("Pérez López Ana Edad:")));
    // The right edge at 400 keeps the date, printed near the same height, out of the row.
    EXPECT_TRUE(paediatrics.rowAt(0, 115, 0, 400).endsWith(QStringLiteral("Sexo: Masculino Grupo sanguíneo y Rh: AB+")));
    EXPECT_EQ(paediatrics.rowAt(0, 125), QStringLiteral("Nombre del papa: Luis Edad: Profesión:"));
    EXPECT_EQ(paediatrics.rowAt(0, 145), QStringLiteral("Domicilio: Calle 5 Teléfonos: 555 9876"));
    // The label and its date stand two points apart in height, so each is measured by its own box
    // rather than read as one row.
    EXPECT_NEAR(paediatrics.boxOf(0, QStringLiteral("Fecha:")).top(), 107, 0.5);
    EXPECT_NEAR(paediatrics.boxOf(0, QStringLiteral("15/3/2026")).top(), 105, 0.5);
}

TEST_F(ClinicalHistoryPrintTest, ThePaediatricExaminationLineDropsEmptyMeasures)
{
    storeValues({{QStringLiteral("hcp_exfpeso"), QStringLiteral("12")},
                 {QStringLiteral("hcp_exftemperatura"), QStringLiteral("36.5")}});
    const PdfReadBack pdf = printAs(3, QStringLiteral("HC0003.pdf"));
    EXPECT_EQ(pdf.rowAt(1, 225), QStringLiteral("Peso: 12 Temp: 36.5"));
    // The food labels are printed without an answer, unlike the empty measures at 225, which go
    // together with their labels.
    EXPECT_EQ(pdf.rowAt(1, 60.5), QStringLiteral("Huevo: Leche entera: Cítricos: Chocolate: Fresa: Pescado: Otros:"));
    EXPECT_EQ(pdf.rowAt(1, 210), QStringLiteral("Exploración Física."));
    EXPECT_EQ(pdf.rowAt(1, 240.5), QStringLiteral("Observaciones."));
}

TEST_F(ClinicalHistoryPrintTest, CameraSizedLogosArePrintedAtPrintResolution)
{
    // The pattern changes from pixel to pixel and so compresses badly; a plain photo could give a
    // small file even at full size and prove nothing.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        // Format_RGB32 keeps each pixel as one 32-bit value, which is what lets the bytes of a
        // scan line be written as QRgb.
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256);
    }
    Variables::log1 = photo;
    Variables::log2 = photo;
    const PdfReadBack pdf = printAs(1, QStringLiteral("HC0001.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    // Ink in both logo places shows that the file is not small merely because the logos were left
    // out.
    EXPECT_FALSE(isWhite(pdf.render(0), 100, 50));
    EXPECT_FALSE(isWhite(pdf.render(0), 500, 50));
    // 36 MB of pixels as taken; two logo boxes at 300 dpi need about 3.
    EXPECT_LT(QFileInfo(printedFile(QStringLiteral("HC0001.pdf"))).size(), 5'000'000);
}

// A long exploration ends above the laboratory block and continues, whole, on pages headed by the
// patient like page 2, the laboratory block following its end; a long family history prints whole
// on page 1 and moves the blocks below it, those it moved past the signature going on on a page
// of their own before page 2.
TEST_F(ClinicalHistoryPrintTest, UntidyTextsArePrintedWholeWithNothingOverAnother)
{
    openPatient(1);
    QStringList family;
    for (int line = 1; line <= 12; ++line)
        family << QStringLiteral("familiar%1").arg(line, 2, 10, QLatin1Char('0'));
    type(QStringLiteral("hc_otros"), family.join(QLatin1Char('\n')));
    // Mixes a lone carriage return, a Windows line end, a line feed and a tab. The row at 75 must
    // read "uno" alone, so the lone return has to break the line too.
    type(QStringLiteral("hc_pa"), QStringLiteral("uno\rdos\r\ntres\ncuatro\tcinco"));
    // The emoji takes two UTF-16 units, so a break that counted units could cut it in half. The
    // word ñandú closes each repeat and serves as the counter below.
    type(QStringLiteral("hc_ef"), QStringLiteral("Exploración 🙂 ñandú ").repeated(1000)); // 20,000 characters
    type(QStringLiteral("hc_exa_lab"), QStringLiteral("Biometría normal"));
    type(QStringLiteral("hc_tx"), QStringLiteral("   "));
    pressPrint();
    const PdfReadBack pdf(printedFile(QStringLiteral("HC0001.pdf")));
    // At least four pages: the first, the one for the moved blocks, the usual second page and the
    // rest of the exploration. The indexes used below rely on it.
    ASSERT_GT(pdf.pageCount(), 3);
    // The blocks the family history moved on a page of their own, then page 2 as always, then the
    // exploration's rest.
    EXPECT_TRUE(pdf.text(0).contains(family.last()));
    EXPECT_EQ(pdf.rowAt(1, 20), QStringLiteral("Paciente"));
    EXPECT_FALSE(pdf.text(1).contains(QStringLiteral("familiar")));
    EXPECT_TRUE(pdf.text(1).contains(QStringLiteral("Interrogatorio por Aparatos y Sistemas.")));
    EXPECT_EQ(pdf.rowAt(2, 75), QStringLiteral("uno"));
    EXPECT_EQ(pdf.textIn(2, QRectF(20, 74, 570, 40)), QStringLiteral("uno dos tres cuatro cinco"));
    EXPECT_TRUE(pdf.rowAt(2, 340).startsWith(QStringLiteral("Exploración")));
    // The laboratory block may not stay at its usual place once the exploration above it runs on
    // to another page.
    EXPECT_FALSE(pdf.text(2).contains(QStringLiteral("Biometría")));
    QStringList words;
    for (int page = 3; page < pdf.pageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(pdf.rowAt(page, 20), QStringLiteral("Paciente"));
        EXPECT_TRUE(pdf.rowAt(page, 50).contains(QStringLiteral("ñandú")));
        // Gathers the continuation pages into one run of words, so that the order can be checked
        // across page breaks.
        words += pdf.wordsInRows(page);
    }
    const QString read = words.join(QLatin1Char(' '));
    // The match begins with the last word of the exploration, so the heading must follow its end
    // directly, with the laboratory text after it.
    const qsizetype laboratory = read.indexOf(QStringLiteral("ñandú Estudios de Laboratorio y Gabinete. Biometría normal"));
    EXPECT_GT(laboratory, 0) << read.right(300).toStdString();
    // The offset of 6 skips the "ñandú " that opens the match; a later one would be exploration
    // text printed after the laboratory block.
    EXPECT_EQ(read.indexOf(QStringLiteral("ñandú"), laboratory + 6), -1);
    const QString all = pdf.allText();
    // One for each repeat: fewer would mean text lost at a page break, more that some was printed
    // twice.
    EXPECT_EQ(all.count(QStringLiteral("ñandú")), 1000);
    for (const QString& line : family)
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// The signature closes the first page's texts: with a family history of 150 lines it follows
// their end, on the page where they end, instead of standing on page 1 before pages of their text.
TEST_F(ClinicalHistoryPrintTest, TheSignatureFollowsTheEndOfTheFirstPagesTexts)
{
    // Three digits keep the numbers of equal length, so that no line's text is the beginning of
    // another's.
    QStringList family;
    for (int line = 1; line <= 150; ++line)
        family << QStringLiteral("familiar%1").arg(line, 3, 10, QLatin1Char('0'));
    const struct {
        int specialty;
        const char* control;
        const char* file;
    } cases[] = {
        {1, "hc_ahf(0)", "HC0001.pdf"}, {2, "hc_ahf(1)", "HC0002.pdf"}, {3, "hcp_edndocrinos", "HC0003.pdf"},
        {4, "hc_ahf(0)", "HC0001.pdf"}, {5, "hc_ahf(0)", "HC0001.pdf"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.specialty);
        removePrintouts();
        openPatient(item.specialty);
        type(QLatin1String(item.control), family.join(QLatin1Char('\n')));
        pressPrint();
        const PdfReadBack pdf(printedFile(QLatin1String(item.file)));
        ASSERT_TRUE(pdf.isValid());
        // The trailing underscore is needed because signed is a keyword. Both indexes start at -1,
        // meaning not found.
        int signed_ = -1;
        int familyEnd = -1;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            if (pdf.text(page).contains(QStringLiteral("Nombre y Firma del Médico"))) {
                EXPECT_EQ(signed_, -1) << "signed again on page " << page + 1;
                signed_ = page;
            }
            if (pdf.text(page).contains(family.last()))
                familyEnd = page;
        }
        // The text has to leave the first page, or the case would not test what it is for.
        ASSERT_GT(familyEnd, 0);
        // As familyEnd is above 0, this also rules out a signature that was never found, before
        // the index is used to read a page.
        ASSERT_GE(signed_, familyEnd);
        // On the page where the family history ends the signature must stand below its last line;
        // on a later page any height will do.
        EXPECT_GT(pdf.boxOf(signed_, QStringLiteral("Firma")).top(),
                  signed_ == familyEnd ? pdf.boxOf(familyEnd, family.last()).bottom() : 0);
        // What follows the signature is the second page's, never more of the first page's texts.
        for (int page = signed_ + 1; page < pdf.pageCount(); ++page)
            EXPECT_FALSE(pdf.text(page).contains(QStringLiteral(" familiar"))) << page;
        // The pattern keeps only the word with digits after it, dropping labels that begin alike.
        // Comparing whole lists then checks number and order at once.
        EXPECT_EQ(pdf.wordsStartingWith(QStringLiteral("familiar")).filter(QRegularExpression(QStringLiteral("^familiar\\d+$"))),
                  family);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(ClinicalHistoryPrintTest, TheTickedPrintDialogComesFirstAndCancellingKeepsTheFile)
{
    find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(true);
    // The cancel is scripted before printAs, since the dialog is answered during the press.
    scriptedDialogs().expectPrintDialog(false);
    const PdfReadBack pdf = printAs(5, QStringLiteral("HC0001.pdf"));
    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(ClinicalHistoryPrintTest, AnOutputFolderThatCannotBeWrittenPrintsNothing)
{
    const QString folder = platform::folders().privateTemporary();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // A plain file put at the folder's own path makes every write below it fail, and the folder
    // cannot simply be made again.
    QFile planted(folder);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    // The answer has to be ready before the press, which is when the error is shown.
    scriptedDialogs().expectConfirm(Answer::Action); // the PDF layer's error
    openPatient(1);
    pressPrint();
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << "the PDF layer said why, once";
}

} // namespace

// A name that takes three head lines, in the narrow boxes of a logo taller than wide, moves page
// 1's rows down; what it moves past the footer rule at 728 goes on to the next page, so that
// nothing but the footer stands below the rule.
TEST_F(ClinicalHistoryPrintTest, WhatAThreeLineNameMovesPastTheFooterRuleGoesOnTheNextPage)
{
    setPractice(QStringLiteral("Salud"));
    // Twice as tall as wide, and held until the test ends so that it is in place when the page is
    // printed.
    const ReplacedLogo narrow(QSize(200, 400));
    QStringList name;
    // Each word has 8 letters and a space goes between them, so 27 words give 242 characters and
    // the loop stops at 28, with 251.
    while (name.join(QLatin1Char(' ')).size() < 250)
        name << QStringLiteral("Nombre%1").arg(name.size() + 1, 2, 10, QLatin1Char('0'));
    // Ten words go to the surnames and the other eighteen to the first name, before the patient is
    // opened.
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {name.mid(0, 10).join(QLatin1Char(' ')), name.mid(10).join(QLatin1Char(' ')), QLatin1String(PatientId)});
    removePrintouts();
    openPatient(1);
    // Rows of a dozen words each, which wrap in the narrow boxes.
    for (const char* control : {"hc_menarca", "hc_ritmo", "hc_eumo", "hc_disme", "hc_ivsa", "hc_parejas_sexuales",
                                "hc_planificacion", "hc_gestas", "hc_partos", "hc_cesareas", "hc_abortos", "hc_gotros",
                                "hc_menopausia_edad", "hc_inf_etapa", "hc_inf_tratamiento"}) {
        // Each word carries its control's name and a number, such as hc_ritmo_3, so a failure
        // tells which row it came from.
        QStringList words;
        for (int word = 1; word <= 12; ++word)
            words << QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(word);
        type(QLatin1String(control), words.join(QLatin1Char(' ')));
    }
    pressPrint();
    const PdfReadBack pdf(printedFile(QStringLiteral("HC0001.pdf")));
    ASSERT_TRUE(pdf.isValid());
    QStringList belowTheRule;
    for (const PdfReadBack::Word& word : pdf.words(0)) {
        // Judged by the bottom edge, so a word that only crosses the rule is caught as well.
        if (word.box.bottom() > 728)
            belowTheRule << word.text;
    }
    // The full list in order: the address and contact line of the footer and nothing else.
    EXPECT_EQ(belowTheRule, (QStringList{QStringLiteral("Av."), QStringLiteral("Reforma"), QStringLiteral("123"),
                                         QStringLiteral("Teléfonos:"), QStringLiteral("555"), QStringLiteral("1234"),
                                         QStringLiteral("|"), QStringLiteral("E-mail:"), QStringLiteral("|"),
                                         QStringLiteral("Horarios:"), QStringLiteral("|"), QStringLiteral("Sitio"),
                                         QStringLiteral("Web:")}));
    // Rows moved past the rule must turn up on some page; without this check, dropping them would
    // satisfy the list above.
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("Menopausia:")));
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
}
