#include "BackgroundWork.h"
#include "MissingTemplate.h"
#include "CaughtJob.h"
#include "PdfReadBack.h"
#include "PdfTestFiles.h"
#include "PrescriptionsTest.h"
#include "SlowDisk.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "output/Print.h"
#include "output/TextFlow.h"
#include "platform/Folders.h"
#include "prescriptions/FormPrescription.h"
#include "settings/CentroPage.h"
#include "settings/ConfigurarImpresion.h"
#include "settings/DefaultPrintLayout.h"
#include "widgets/SegmentedControl.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

namespace {

const QString Drug = QStringLiteral("Amoxicilina");
const QString Directions = QStringLiteral("Una cápsula cada ocho horas");
// How far a word's box may stand from the place its text box was given.
constexpr double Near = 4;

// What the print function was handed, instead of a printer.
struct PrintCall {
    QString file;
    bool showDialog;
};
QList<PrintCall> printCalls;
void recordPrint(const QString& file, bool showDialog)
{
    printCalls.append({file, showDialog});
}

// Patient Luna Ana, 34 años, with prescription 1 of 5 March 2024 (one drug line, blood pressure,
// heart rate, a diagnosis, a next appointment and a treatment text) in a practice whose details
// are filled in; printed without the print dialog.
class PrescriptionPrintTest : public PrescriptionsTest {
protected:
    void SetUp() override
    {
        PrescriptionsTest::SetUp();
        if (HasFatalFailure())
            return;
        printCalls.clear();
        replacedPrint_ = Printing::installPrintFunction(recordPrint);
        execute(QStringLiteral("UPDATE centro SET cen_nombre='Clínica Sanvora', cen_slogan='Salud', "
                               "cen_direccion='Av. Reforma 123', cen_telefonos='555 1234' WHERE cen_id=1"));
        panel().centro().CentroMostrar(QStringLiteral("1"));
        find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        QString fontProblem;
        ASSERT_TRUE(FontInstaller::install(&fontProblem)) << fontProblem.toStdString();
        ASSERT_TRUE(PdfTestFiles::writePages(QDir(dataFolder()).filePath(QStringLiteral("receta.pdf")),
                                             {QStringLiteral("PLANTILLARECETA")}));
        Variables::cen_membretado = QStringLiteral("C");
        app().ImpresionReceta_nombre = QStringLiteral("REC0001");
        storePrescription(1, 1, QStringLiteral("2024-03-05 09:00:00"), QStringLiteral("120/80"));
        execute(QStringLiteral("UPDATE receta SET re_fc='70', re_dx='Faringitis', cita='Lunes', "
                               "re_tratamiento='Reposo relativo' WHERE re_ID=1"));
        storeLine(1, Drug, Directions);
    }

    void TearDown() override
    {
        Printing::installPrintFunction(replacedPrint_);
        QFile::remove(FormPrescription::formFile());
        PrescriptionsTest::TearDown();
    }

    // The prescription page of the patient with prescription 1 shown.
    void openShown()
    {
        openFromPatientPage();
        Variables::pedad2 = QStringLiteral("34 años");
        prescriptions().selectRowByTag(QVariant(qint64(1)));
        ASSERT_EQ(page().shownPrescription(), QStringLiteral("1"));
    }

    void choosePaper(int segment)
    {
        QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlRecetasImp"))->segment(segment),
                          Qt::LeftButton);
    }
    void chooseTreatment()
    {
        QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlRecetas"))->segment(1), Qt::LeftButton);
    }

    // Gives prescription 1 eleven drug lines after its own, "Fármaco2" on, and gives the drugs.
    QStringList storeTwelveDrugs()
    {
        QStringList drugs{Drug};
        for (int line = 2; line <= 12; ++line) {
            drugs << QStringLiteral("Fármaco%1").arg(line);
            storeLine(1, drugs.last(), QStringLiteral("Indicación %1").arg(line));
        }
        return drugs;
    }

    // Presses the print icon and reads back what it wrote.
    PdfReadBack pressPrint()
    {
        QFile::remove(printed());
        printCalls.clear();
        press("Canvas86");
        return PdfReadBack(printed());
    }

    static QString printed(const QString& name = QStringLiteral("REC0001.pdf"))
    {
        return QDir(platform::folders().privateTemporary()).filePath(name);
    }

private:
    Printing::PrintFunction replacedPrint_ = nullptr;
};

// The top-left corner of a word's box.
QPointF at(const PdfReadBack& pdf, int page, const QString& word)
{
    return pdf.boxOf(page, word).topLeft();
}

// The box of the word standing in the row at y on the first page; empty when there is none.
QRectF boxInRow(const PdfReadBack& pdf, const QString& word, double y)
{
    for (const PdfReadBack::Word& found : pdf.words(0)) {
        if (found.text == word && std::abs(found.box.top() - y) <= Near)
            return found.box;
    }
    return {};
}

// Whether the page's head (above the vital signs) holds the prescription's year, as any layout
// writes its date: "5/3/2024", "5.3.24", or the year alone beside the day and month.
bool namesTheYear(const PdfReadBack& pdf, int page)
{
    for (const PdfReadBack::Word& word : pdf.words(page)) {
        if (word.box.top() < 135 && word.text.endsWith(QStringLiteral("24")))
            return true;
    }
    return false;
}

void expectNear(QPointF found, QPointF expected, const char* what)
{
    EXPECT_NEAR(found.x(), expected.x(), Near) << what;
    EXPECT_NEAR(found.y(), expected.y(), Near) << what;
}

TEST_F(PrescriptionPrintTest, TheLayoutCodeAndThePaperChooseTheLayout)
{
    execute(QStringLiteral("UPDATE config SET receta_tx_imprimir='Si', receta_ef_personalizar='Fecha' WHERE ID=1"));
    openShown();
    enum Layout { Half, Full, WithAge, Pad, Coordinate, CoordinateWithAge, Form, None };
    const struct {
        const char* code;
        int paper;
        Layout layout;
    } cases[] = {
        {"REC0001", 0, Half},       {"REC0010", 0, Pad},  {"REC0011", 0, WithAge},
        {"REC0012", 0, Coordinate}, {"REC0013", 0, CoordinateWithAge},
        {"REC0014", 0, Form},       {"REC9999", 0, None}, {"", 0, None},
        {"REC0001", 1, Full},       {"REC0010", 1, Full}, {"REC0011", 1, Full},
        {"REC0012", 1, Full},       {"REC0013", 1, Full}, {"REC0014", 1, Full},
        {"REC9999", 1, Full},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.code) + (item.paper ? " Carta" : " Default"));
        choosePaper(item.paper);
        app().ImpresionReceta_nombre = QLatin1String(item.code);
        const int messagesBefore = int(scriptedDialogs().messages().size());
        const PdfReadBack pdf = pressPrint();
        if (item.layout == None || item.layout == Form) {
            EXPECT_FALSE(pdf.isValid());
            EXPECT_TRUE(printCalls.isEmpty());
            EXPECT_EQ(scriptedDialogs().messages().size(), messagesBefore + (item.layout == Form ? 1 : 0));
            continue;
        }
        ASSERT_TRUE(pdf.isValid());
        ASSERT_EQ(printCalls.size(), 1);
        EXPECT_EQ(printCalls[0].file, printed());
        EXPECT_FALSE(printCalls[0].showDialog);
        EXPECT_EQ(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.pageSize(0), QSizeF(612, 792));
        EXPECT_TRUE(pdf.text(0).contains(Drug));
        const QString text = pdf.text(0);
        switch (item.layout) {
        case Half: EXPECT_NEAR(at(pdf, 0, QStringLiteral("Reforma")).y(), 350, Near); break;
        case Full: EXPECT_NEAR(at(pdf, 0, QStringLiteral("Reforma")).y(), 730, Near); break;
        case WithAge: EXPECT_TRUE(text.contains(QStringLiteral("suspender"))); break;
        case Pad: expectNear(at(pdf, 0, QStringLiteral("Luna")), {80, 35}, "patient name"); break;
        case Coordinate: EXPECT_EQ(text.count(QStringLiteral("años")), 1); break;
        case CoordinateWithAge: EXPECT_EQ(text.count(QStringLiteral("años")), 2); break;
        case Form:
        case None: break;
        }
    }
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
}

// The print icon hands the prescription, on either paper, to the default printer as written.
TEST_F(PrescriptionPrintTest, ThePrintIconPutsThePrescriptionOnThePrinterOnEitherPaper)
{
    CatchingDefaultPrinter printer;
    ASSERT_EQ(printer.errorString(), QString());
    const Printing::PrintFunction recording = Printing::installPrintFunction(Printing::print);
    openShown();
    for (const int paper : {0, 1}) {
        SCOPED_TRACE(paper);
        choosePaper(paper);
        press("Canvas86");
        printer.expectNextJobIs(printed(), scriptedDialogs());
    }
    Printing::installPrintFunction(recording);
}

// A long name (compound surnames, several given names: 111 characters) wraps before the date and
// the age beside it instead of running over them, in the pad and the coordinate layouts.
// A long name wraps before the date beside it, and where it wraps it takes the place of the line
// below it (the diagnosis, the vital signs): what stands below the name moves down by its further
// lines, in every layout and letterhead mode.
TEST_F(PrescriptionPrintTest, ALongPatientNameWrapsBeforeTheDateAndMovesWhatStandsBelowItDown)
{
    const QString surnames = QStringLiteral("Fernández de la Concepción Villaseñor Montes de Oca Altamirano Santisteban");
    const QString givenNames = QStringLiteral("María Guadalupe Josefina Esperanza del Rosario Inmaculada Concepción de "
                                              "los Ángeles Remedios y Soledad del Carmen");
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {surnames, givenNames, QString::fromLatin1(PatientId)});
    execute(QStringLiteral("UPDATE config SET receta_tx_imprimir='Si', receta_ef_personalizar='TITULOS Fecha TA' "
                           "WHERE ID=1"));
    openShown();
    const QStringList name = (surnames + QLatin1Char(' ') + givenNames).split(QLatin1Char(' '));
    for (const char* mode : {"C", "NM"}) {
        Variables::cen_membretado = QLatin1String(mode);
        for (const char* code : {"REC0001", "REC0010", "REC0011", "REC0012", "REC0013"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(code), QLatin1String(mode)).toStdString());
            app().ImpresionReceta_nombre = QLatin1String(code);
            const PdfReadBack pdf = pressPrint();
            ASSERT_TRUE(pdf.isValid());
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
            EXPECT_EQ(pdf.text(0).count(QStringLiteral("Villaseñor")), 1);
            EXPECT_EQ(pdf.text(0).count(QStringLiteral("Carmen")), 1);
            const QRectF nameEnd = pdf.boxOf(0, QStringLiteral("Carmen"));
            EXPECT_GT(nameEnd.top(), pdf.boxOf(0, QStringLiteral("Villaseñor")).bottom()); // it wrapped
            EXPECT_GT(pdf.boxOf(0, QStringLiteral("TA:")).top(), nameEnd.bottom());
            EXPECT_GT(pdf.boxOf(0, Drug).top(), nameEnd.bottom());
            // Poppler's word boxes of lines set one under the other touch.
            const QRectF diagnosis = pdf.boxOf(0, QStringLiteral("Faringitis"));
            if (!diagnosis.isEmpty()) {
                EXPECT_GT(diagnosis.top(), nameEnd.bottom() - 0.5);
            }
            // The name's words on the date's line stand left of the date (a date in one piece).
            const QRectF date = pdf.boxOf(0, QStringLiteral("5/3/2024"));
            for (const PdfReadBack::Word& word : pdf.words(0)) {
                if (!date.isEmpty() && name.contains(word.text) && word.box.top() < date.bottom()) {
                    EXPECT_LT(word.box.right(), date.left()) << word.text.toStdString();
                }
            }
        }
    }
}

TEST_F(PrescriptionPrintTest, RefusalsPrintNothing)
{
    // No prescription shown: nothing saved, printed or said.
    execute(QStringLiteral("DELETE FROM detalles_recetas"));
    execute(QStringLiteral("DELETE FROM receta"));
    openFromPatientPage();
    ASSERT_TRUE(page().shownPrescription().isEmpty());
    pressPrint();
    EXPECT_FALSE(QFile::exists(printed()));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());

    // Drug-list mode without drug lines.
    storePrescription(2, 1, QStringLiteral("2024-03-06 09:00:00"));
    execute(QStringLiteral("UPDATE receta SET re_tratamiento='Dieta blanda' WHERE re_ID=2"));
    page().RecetasLista(QLatin1String(PatientId), QString());
    prescriptions().selectRowByTag(QVariant(qint64(2)));
    ASSERT_EQ(page().shownPrescription(), QStringLiteral("2"));
    pressPrint();
    EXPECT_FALSE(QFile::exists(printed()));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("No hay medicamentos agregados en la receta.")});
    EXPECT_TRUE(printCalls.isEmpty());

    // Treatment mode prints the text without any line.
    chooseTreatment();
    const PdfReadBack treatment = pressPrint();
    ASSERT_TRUE(treatment.isValid());
    EXPECT_TRUE(treatment.text(0).contains(QStringLiteral("Dieta blanda")));
    EXPECT_EQ(printCalls.size(), 1);
}
// The print of the prescription on a disk slow to take its store, background work that CI repeats.
class PrescriptionPrintOnASlowDiskTest : public PrescriptionPrintTest {};
BACKGROUND_WORK_SUITE(PrescriptionPrintOnASlowDiskTest);

// A disk slow to take the store never holds the window: the prescription goes to the disk while
// the window draws itself, and prints once it is there.
TEST_F(PrescriptionPrintOnASlowDiskTest, HoldsNoFrameWhileThePrescriptionIsStoredBeforeItPrints)
{
    openShown();
    QTest::keyClicks(&field("re_dx"), QStringLiteral(" aguda"));
    std::optional<PdfReadBack> pdf;
    const double stall = longestStallOnSlowDisk(database().FilePath(), testKey(), [&] { pdf.emplace(pressPrint()); });
    EXPECT_LT(stall, WaitedForTheDisk) << "the window waited for the disk";
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_dx AS value FROM receta WHERE re_ID=1")), QStringLiteral("Faringitis aguda"));
    EXPECT_TRUE(pdf->isValid());
    EXPECT_EQ(printCalls.size(), 1);
}

TEST_F(PrescriptionPrintTest, AFailedSaveIsReportedAndNothingIsPrinted)
{
    openShown();
    QTest::keyClicks(&field("re_dx"), QStringLiteral(" aguda"));
    execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON receta BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    EXPECT_FALSE(pressPrint().isValid());
    EXPECT_TRUE(printCalls.isEmpty());
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: bloqueado")});
    EXPECT_EQ(field("re_dx").text(), QStringLiteral("Faringitis aguda"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_dx AS value FROM receta WHERE re_ID=1")), QStringLiteral("Faringitis"));
}

TEST_F(PrescriptionPrintTest, AFailedDrugLineQueryStopsThePrint)
{
    openShown();
    execute(QStringLiteral("ALTER TABLE detalles_recetas RENAME TO detalles_apartados"));
    pressPrint();
    EXPECT_FALSE(QFile::exists(printed()));
    ASSERT_FALSE(scriptedDialogs().messages().isEmpty());
    EXPECT_TRUE(scriptedDialogs().messages().last().startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(printCalls.isEmpty());
}

TEST_F(PrescriptionPrintTest, HalfPageItemsStandWhereEachLetterheadModePutsThem)
{
    openShown();
    // C: the system's letterhead; NM: a blank page for printed stationery; M: the template under it.
    for (const char* mode : {"C", "NM", "M"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        const QString text = pdf.text(0);
        const bool own = QLatin1String(mode) == QLatin1String("C");
        EXPECT_EQ(text.contains(QStringLiteral("Clínica")), own);
        EXPECT_EQ(text.contains(QStringLiteral("Reforma")), own);
        EXPECT_EQ(text.contains(QStringLiteral("Faringitis")), !own);
        EXPECT_EQ(text.contains(QStringLiteral("PLANTILLARECETA")), QLatin1String(mode) == QLatin1String("M"));
        if (own) {
            expectNear(at(pdf, 0, QStringLiteral("Paciente")), {20, 107}, "patient label");
            expectNear(at(pdf, 0, QStringLiteral("Luna")), {20, 115}, "patient name");
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("5/3/2024")).right(), 72 + 512, Near);
            expectNear(at(pdf, 0, QStringLiteral("TA:")), {20, 140}, "vital signs");
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Lunes")).right(), 20 + 570, Near);
            EXPECT_NEAR(at(pdf, 0, QStringLiteral("Teléfonos:")).y(), 360, Near);
        } else {
            expectNear(at(pdf, 0, QStringLiteral("Luna")), {20, 118}, "compact name");
            expectNear(at(pdf, 0, QStringLiteral("Faringitis")), {67, 125}, "diagnosis");
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("5.3.24")).right(), 50 + 512, Near);
            expectNear(at(pdf, 0, QStringLiteral("TA:")), {67, 140}, "vital signs");
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Lunes")).right(), 560, Near);
        }
        EXPECT_EQ(pdf.rowAt(0, 140, 0, 400), QStringLiteral("TA: 120/80 FC: 70 Peso: 60"));
        expectNear(at(pdf, 0, Drug), {42 + 1 + 15, 150}, "drug table");
    }
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
}

TEST_F(PrescriptionPrintTest, AMissingTemplateIsSaidOnceAndTheItemsStillPrint)
{
    QFile::remove(QDir(dataFolder()).filePath(QStringLiteral("receta.pdf")));
    openShown();
    Variables::cen_membretado = QStringLiteral("M");
    const PdfReadBack pdf = pressPrint();
    ASSERT_TRUE(pdf.isValid());
    expectOnlyMissingTemplateSaid(scriptedDialogs(), messagesBesidesNoPrinter(), QStringLiteral("receta.pdf"),
                                  dataFolder());
    EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("Faringitis")));
    EXPECT_TRUE(pdf.text(0).contains(Drug));
}

TEST_F(PrescriptionPrintTest, FullPageAndHalfPageWithAgeSplitTheDate)
{
    openShown();
    Variables::cen_membretado = QStringLiteral("NM");
    // Full page ("Carta").
    choosePaper(1);
    const PdfReadBack full = pressPrint();
    ASSERT_TRUE(full.isValid());
    expectNear(at(full, 0, QStringLiteral("Luna")), {67, 113}, "compact name");
    EXPECT_FALSE(full.text(0).contains(QStringLiteral("5.3.24")));
    for (const auto& [field, x] : QList<QPair<QString, double>>{{"5", 37}, {"3", 57}, {"24", 81}}) {
        EXPECT_NEAR(full.boxOf(0, field).right(), x + 512, Near) << field.toStdString();
        EXPECT_NEAR(full.boxOf(0, field).top(), 118, Near) << field.toStdString();
    }

    // Half page with age: the age after the name, the date fields with the time under the year,
    // the notice and the appointment under its label.
    choosePaper(0);
    app().ImpresionReceta_nombre = QStringLiteral("REC0011");
    const PdfReadBack pdf = pressPrint();
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.rowAt(0, 113, 0, 300), QStringLiteral("Luna Ana Edad 34 años"));
    for (const auto& [field, x] : QList<QPair<QString, double>>{{"5", 29}, {"3", 46}, {"24", 63}})
        EXPECT_NEAR(pdf.boxOf(0, field).right(), x + 512, Near) << field.toStdString();
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("9:00")).right(), 63 + 512, Near);
    EXPECT_NEAR(at(pdf, 0, QStringLiteral("9:00")).y(), 127.5, Near);
    expectNear(at(pdf, 0, QStringLiteral("**")), {50, 305}, "notice");
    EXPECT_NEAR(at(pdf, 0, QStringLiteral("Próxima")).x(), 440, Near);
    EXPECT_NEAR(at(pdf, 0, QStringLiteral("Próxima")).y(), 295, Near);
    EXPECT_GT(at(pdf, 0, QStringLiteral("Lunes")).y(), 300);
    expectNear(at(pdf, 0, Drug), {42 + 5 + 15, 170}, "drug table");
}

// Line 5's directions are taller than any page's room: they are split over pages, every step
// printed once and in order.
TEST_F(PrescriptionPrintTest, ALongTableRunsOnWithoutCoveringWhatFollowsIt)
{
    QStringList steps;
    for (int step = 1; step <= 80; ++step)
        steps << QStringLiteral("Paso%1").arg(step);
    for (int line = 2; line <= 200; ++line)
        storeLine(1, QStringLiteral("Fármaco%1").arg(line),
                  line == 5 ? steps.join(QLatin1Char('\n')) : QStringLiteral("Indicación %1").arg(line));
    openShown();
    const struct {
        const char* code;
        double keepAbove; // nothing of the table on or under this line
        const char* everyPageWord; // the footer
    } cases[] = {
        {"REC0001", 350, "Reforma"},
        {"REC0011", 350, nullptr},
        {"REC0010", 340, nullptr},
        {"REC0012", 792, nullptr},
    };
    // The footer of the letterhead goes on every page, under the table's rows.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.code);
        app().ImpresionReceta_nombre = QLatin1String(item.code);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        EXPECT_GT(pdf.pageCount(), 1);
        int rows = 0;
        QStringList stepsPrinted;
        QStringList numbers;
        static const QRegularExpression numberPiece(QStringLiteral("^(\\d+\\.-?|\\d*\\.?-)$"));
        for (int page = 0; page < pdf.pageCount(); ++page) {
            for (const PdfReadBack::Word& word : pdf.words(page)) {
                if (word.text.startsWith(QStringLiteral("Paso")))
                    stepsPrinted << word.text;
                if (numberPiece.match(word.text).hasMatch() && word.box.left() < 160)
                    numbers << word.text;
                if (!word.text.startsWith(QStringLiteral("Fármaco")) && !word.text.startsWith(QStringLiteral("Indicación"))
                    && !word.text.startsWith(QStringLiteral("Paso")))
                    continue;
                EXPECT_LT(word.box.bottom(), item.keepAbove) << word.text.toStdString() << " on page " << page;
                if (word.text.startsWith(QStringLiteral("Fármaco"))) {
                    EXPECT_EQ(word.text, QStringLiteral("Fármaco%1").arg(2 + rows++));
                }
            }
            if (item.everyPageWord) {
                EXPECT_TRUE(pdf.text(page).contains(QLatin1String(item.everyPageWord))) << page;
            }
        }
        EXPECT_EQ(rows, 199);
        EXPECT_EQ(stepsPrinted, steps);
        // Every line number whole: "10.-" and "102.-" never break in their narrow column.
        QStringList expectedNumbers;
        for (int line = 1; line <= 200; ++line)
            expectedNumbers << QStringLiteral("%1.-").arg(line);
        EXPECT_EQ(numbers, expectedNumbers);
    }
}

// A drug name without blanks, wider than its cell, breaks inside the cell and goes on in it: every
// character prints, in every layout of the drug table.
TEST_F(PrescriptionPrintTest, ADrugNameWiderThanItsCellPrintsWhole)
{
    QString word;
    for (int i = 0; word.size() < 400; ++i)
        word += QChar(u'a' + i % 26);
    storeLine(1, word, QStringLiteral("Indicación"));
    openShown();
    for (const char* code : {"REC0001", "REC0010", "REC0011", "REC0012"}) {
        SCOPED_TRACE(code);
        app().ImpresionReceta_nombre = QLatin1String(code);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        QString printed;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            for (const PdfReadBack::Word& found : pdf.words(page)) {
                // The word's pieces, each going on where the one before ended.
                if (word.mid(printed.size()).startsWith(found.text) && (found.text.size() > 3 || !printed.isEmpty()))
                    printed += found.text;
            }
        }
        EXPECT_EQ(printed, word);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// Odd stored values print as what they are, or as nothing, in every layout: never a stop.
TEST_F(PrescriptionPrintTest, UnusualValuesPrintInEveryLayout)
{
    const QString longText = QStringLiteral("Reposo\rrelativo\ncon\r\nagua ") + QStringLiteral("x").repeated(3000);
    execute(QStringLiteral("UPDATE receta SET re_fecha='2024-13-40', re_tratamiento=?, re_dx='Gripe\r\nleve' "
                           "WHERE re_ID=1"),
            {longText});
    execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (1, NULL, NULL)"));
    // The default layout as the print layout window saves it, with positions at and beyond the page's edge.
    for (const DefaultPrintLayout::Value& value : DefaultPrintLayout::values())
        execute(QStringLiteral("UPDATE config SET %1=? WHERE ID=1").arg(QLatin1String(value.column)), {value.text});
    execute(QStringLiteral("UPDATE config SET receta_tx_imprimir='Si', receta_ef_personalizar='TITULOS FechaHora DX', "
                           "receta_paciente_left='0', receta_paciente_top='-1', receta_med_left='-2' WHERE ID=1"));
    openShown();
    Variables::pedad2.clear();
    Variables::cen_membretado = QStringLiteral("NM");
    for (const bool treatment : {false, true}) {
        if (treatment)
            chooseTreatment();
        for (const char* code : {"REC0001", "REC0010", "REC0011", "REC0012", "REC0013"}) {
            SCOPED_TRACE(std::string(code) + (treatment ? " treatment" : " drugs"));
            app().ImpresionReceta_nombre = QLatin1String(code);
            const PdfReadBack pdf = pressPrint();
            ASSERT_TRUE(pdf.isValid());
            EXPECT_GE(pdf.pageCount(), 1);
            EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("2024")));
            EXPECT_EQ(pdf.text(0).contains(QStringLiteral("Reposo")), treatment);
            EXPECT_EQ(pdf.text(0).contains(Drug), !treatment);
        }
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A treatment of 90 numbered lines prints every line once, in order, in every layout: what does not
// fit above the items below it continues on further pages, and nothing is printed over another.
TEST_F(PrescriptionPrintTest, ALongTreatmentContinuesOnFurtherPagesInEveryLayout)
{
    QStringList lines;
    for (int line = 1; line <= 90; ++line)
        lines << QStringLiteral("indicación%1 cada ocho horas").arg(line, 2, 10, QLatin1Char('0'));
    // Without a diagnosis: the half-page layout's own places set it 5 points above the treatment.
    execute(QStringLiteral("UPDATE receta SET re_tratamiento=?, re_dx='' WHERE re_ID=1"), {lines.join(QLatin1Char('\n'))});
    openShown();
    chooseTreatment();
    for (const char* mode : {"C", "NM"}) {
        Variables::cen_membretado = QLatin1String(mode);
        for (const char* code : {"REC0001", "REC0010", "REC0011", "REC0012", "REC0013"}) {
            SCOPED_TRACE(std::string(mode) + " " + code);
            app().ImpresionReceta_nombre = QLatin1String(code);
            const PdfReadBack pdf = pressPrint();
            ASSERT_TRUE(pdf.isValid());
            ASSERT_GE(pdf.pageCount(), 2);
            QStringList printed;
            for (int page = 0; page < pdf.pageCount(); ++page) {
                for (const QString& word : pdf.wordsInRows(page)) {
                    if (word.startsWith(QStringLiteral("indicación")))
                        printed << word + QStringLiteral(" cada ocho horas");
                }
                // Further pages carry the patient wherever the first page does.
                EXPECT_EQ(pdf.text(page).contains(QStringLiteral("Luna")), pdf.text(0).contains(QStringLiteral("Luna")))
                    << page;
            }
            EXPECT_EQ(printed, lines);
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
        }
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Every page of a long drug table names the patient and the date, in every layout and letterhead
// mode: a loose page of a prescription is never left without its patient. The rows print once, in
// order, and nothing prints over anything else.
TEST_F(PrescriptionPrintTest, ALongDrugTableContinuesUnderThePatientLineInEveryLayout)
{
    for (int line = 2; line <= 120; ++line)
        storeLine(1, QStringLiteral("Fármaco%1").arg(line), QStringLiteral("Indicación %1").arg(line));
    openShown();
    const struct {
        const char* code;
        int paper;
    } layouts[] = {{"REC0001", 0}, {"REC0001", 1}, {"REC0011", 0}, {"REC0010", 0}, {"REC0012", 0}, {"REC0013", 0}};
    for (const char* mode : {"C", "NM"}) {
        Variables::cen_membretado = QLatin1String(mode);
        for (const auto& layout : layouts) {
            SCOPED_TRACE(std::string(mode) + " " + layout.code + (layout.paper ? " Carta" : ""));
            choosePaper(layout.paper);
            app().ImpresionReceta_nombre = QLatin1String(layout.code);
            const PdfReadBack pdf = pressPrint();
            ASSERT_TRUE(pdf.isValid());
            ASSERT_GE(pdf.pageCount(), 2);
            QStringList drugs;
            for (int page = 0; page < pdf.pageCount(); ++page) {
                EXPECT_TRUE(pdf.text(page).contains(QStringLiteral("Luna"))) << "page " << page;
                EXPECT_TRUE(namesTheYear(pdf, page)) << "page " << page;
                for (const QString& word : pdf.wordsInRows(page)) {
                    if (word.startsWith(QStringLiteral("Fármaco")) || word == Drug)
                        drugs << word;
                }
            }
            QStringList expected{Drug};
            for (int line = 2; line <= 120; ++line)
                expected << QStringLiteral("Fármaco%1").arg(line);
            EXPECT_EQ(drugs, expected);
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
        }
    }
    choosePaper(0);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// On sheets with a printed letterhead (modes "M" and "NM") the letter layouts print a diagnosis of
// 150 words once, on page 1, and move the vital signs, the appointment and the treatment or the
// drug table below it; further pages carry the patient's line only. A long appointment wraps
// inside the margins, and a half-sheet layout keeps its treatment or table on the half sheet on
// every page, as with the system's letterhead.
TEST_F(PrescriptionPrintTest, ALongDiagnosisPrintsOnceAndWhatFollowsKeepsToItsSheetInThePrintedLetterheadModes)
{
    QStringList diagnosis;
    for (int word = 1; word <= 150; ++word)
        diagnosis << QStringLiteral("dx%1").arg(word, 3, 10, QLatin1Char('0'));
    QStringList treatment;
    for (int line = 1; line <= 90; ++line)
        treatment << QStringLiteral("indicación%1").arg(line, 2, 10, QLatin1Char('0'));
    const QString appointment = QStringLiteral("cita ").repeated(60).trimmed();
    execute(QStringLiteral("UPDATE receta SET re_dx=?, cita=?, re_tratamiento=? WHERE re_ID=1"),
            {diagnosis.join(QLatin1Char(' ')), appointment, treatment.join(QStringLiteral(" cada ocho horas\n"))});
    QStringList drugs{Drug};
    for (int line = 2; line <= 40; ++line) {
        drugs << QStringLiteral("Fármaco%1").arg(line);
        storeLine(1, drugs.last(), QStringLiteral("Indicación %1").arg(line));
    }
    openShown();
    const struct {
        const char* code;
        int paper;
        double sheetBottom; // nothing of the treatment or the table reaches below it, on any page
    } layouts[] = {{"REC0001", 0, 350}, {"REC0011", 0, 350}, {"REC0001", 1, 728}, {"REC0010", 1, 728},
                   {"REC0011", 1, 728}};
    for (const bool drugLines : {true, false}) {
        if (!drugLines)
            chooseTreatment();
        const QStringList& content = drugLines ? drugs : treatment;
        for (const char* mode : {"M", "NM"}) {
            Variables::cen_membretado = QLatin1String(mode);
            for (const auto& layout : layouts) {
                SCOPED_TRACE(std::string(mode) + " " + layout.code + (layout.paper ? " Carta" : "")
                             + (drugLines ? " drugs" : " treatment"));
                choosePaper(layout.paper);
                app().ImpresionReceta_nombre = QLatin1String(layout.code);
                const PdfReadBack pdf = pressPrint();
                ASSERT_TRUE(pdf.isValid());
                EXPECT_LE(pdf.pageCount(), 10);
                QStringList diagnosisPrinted;
                QStringList contentPrinted;
                for (int page = 0; page < pdf.pageCount(); ++page) {
                    for (const QString& word : pdf.wordsInRows(page)) {
                        if (word.startsWith(QStringLiteral("dx")))
                            diagnosisPrinted << word;
                        if (content.contains(word))
                            contentPrinted << word;
                    }
                    for (const PdfReadBack::Word& word : pdf.words(page)) {
                        EXPECT_GE(word.box.left(), 18 - 0.5) << word.text.toStdString() << " on page " << page;
                        EXPECT_LE(word.box.right(), 612 - 18 + 0.5) << word.text.toStdString() << " on page " << page;
                        if (content.contains(word.text)) {
                            EXPECT_LT(word.box.bottom(), layout.sheetBottom)
                                << word.text.toStdString() << " on page " << page;
                        }
                    }
                    if (page > 0) {
                        EXPECT_FALSE(pdf.text(page).contains(QStringLiteral("dx001"))) << "page " << page;
                    }
                }
                EXPECT_EQ(diagnosisPrinted, diagnosis);
                EXPECT_EQ(contentPrinted, content);
                const QRectF diagnosisEnd = pdf.boxOf(0, diagnosis.last());
                EXPECT_GT(pdf.boxOf(0, QStringLiteral("TA:")).top(), diagnosisEnd.bottom());
                EXPECT_GT(pdf.boxOf(0, content.first()).top(), diagnosisEnd.bottom());
                EXPECT_EQ(pdf.overlappingWords(), QStringList());
            }
        }
    }
    choosePaper(0);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// In the print-settings layouts the physician's name and the signature caption close the
// prescription: a treatment that runs on to further pages is followed by them where it ends.
TEST_F(PrescriptionPrintTest, TheSignatureFollowsALongTreatmentInThePrintSettingsLayouts)
{
    QStringList lines;
    for (int line = 1; line <= 60; ++line)
        lines << QStringLiteral("indicación%1").arg(line, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE receta SET re_tratamiento=? WHERE re_ID=1"), {lines.join(QLatin1Char('\n'))});
    find<QLineEdit>(QStringLiteral("medico_nombre"))->setText(QStringLiteral("Dra. Elena Ruiz"));
    openShown();
    chooseTreatment();
    for (const char* code : {"REC0012", "REC0013"}) {
        SCOPED_TRACE(code);
        app().ImpresionReceta_nombre = QLatin1String(code);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        ASSERT_GE(pdf.pageCount(), 2);
        const int last = pdf.pageCount() - 1;
        QStringList printed;
        for (int page = 0; page <= last; ++page) {
            for (const QString& word : pdf.wordsInRows(page)) {
                if (word.startsWith(QStringLiteral("indicación")))
                    printed << word;
            }
            EXPECT_EQ(pdf.text(page).count(QStringLiteral("Firma")), page == last ? 1 : 0) << "page " << page;
            EXPECT_EQ(pdf.text(page).count(QStringLiteral("Elena")), page == last ? 1 : 0) << "page " << page;
        }
        EXPECT_EQ(printed, lines);
        const QRectF end = pdf.boxOf(last, lines.last());
        ASSERT_FALSE(end.isEmpty());
        EXPECT_GT(pdf.boxOf(last, QStringLiteral("Elena")).top(), end.bottom());
        EXPECT_GT(pdf.boxOf(last, QStringLiteral("Firma")).top(), pdf.boxOf(last, QStringLiteral("Elena")).bottom());
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// In the print-settings layouts a next appointment that runs on past the drug table's place is
// followed by the table where it ends, never read through by it: the table starts below the
// appointment's last line, on the page where it ends, goes on on further pages under the patient
// line, and the physician's name and signature caption follow the table's end.
TEST_F(PrescriptionPrintTest, TheDrugTableFollowsTheEndOfALongAppointmentInThePrintSettingsLayouts)
{
    QStringList appointment;
    for (int line = 1; line <= 80; ++line)
        appointment << QStringLiteral("cita%1").arg(line, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE receta SET cita=? WHERE re_ID=1"), {appointment.join(QLatin1Char('\n'))});
    const QStringList drugs = storeTwelveDrugs();
    find<QLineEdit>(QStringLiteral("medico_nombre"))->setText(QStringLiteral("Dra. Elena Ruiz"));
    openShown();
    for (const char* code : {"REC0012", "REC0013"}) {
        SCOPED_TRACE(code);
        app().ImpresionReceta_nombre = QLatin1String(code);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        QStringList appointmentPrinted;
        QStringList drugsPrinted;
        int appointmentEndPage = -1;
        int tableStartPage = -1;
        int tableEndPage = -1;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            EXPECT_TRUE(pdf.text(page).contains(QStringLiteral("Luna"))) << "page " << page;
            for (const QString& word : pdf.wordsInRows(page)) {
                if (appointment.contains(word)) {
                    appointmentPrinted << word;
                    appointmentEndPage = page;
                }
                if (drugs.contains(word)) {
                    drugsPrinted << word;
                    tableStartPage = tableStartPage < 0 ? page : tableStartPage;
                    tableEndPage = page;
                }
            }
        }
        EXPECT_EQ(appointmentPrinted, appointment);
        EXPECT_EQ(drugsPrinted, drugs);
        ASSERT_GT(appointmentEndPage, 0) << "the appointment was meant to run on";
        EXPECT_EQ(tableStartPage, appointmentEndPage);
        EXPECT_GT(pdf.boxOf(tableStartPage, Drug).top(), pdf.boxOf(appointmentEndPage, appointment.last()).bottom());
        ASSERT_GT(tableEndPage, tableStartPage) << "the table was meant to run on";
        EXPECT_EQ(pdf.pageCount(), tableEndPage + 1);
        for (int page = 0; page < tableEndPage; ++page) {
            EXPECT_FALSE(pdf.text(page).contains(QStringLiteral("Elena"))) << "page " << page;
        }
        EXPECT_GT(pdf.boxOf(tableEndPage, QStringLiteral("Elena")).top(),
                  pdf.boxOf(tableEndPage, drugs.last()).bottom());
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// However far a longer next appointment pushes the drug table down, the physician's name and the
// signature caption follow the table's last row and keep the margin from the page's foot, on the
// table's last page: where no room is left below the table, its last rows go on to the next page
// with them.
TEST_F(PrescriptionPrintTest, TheSignatureUnderThePushedDownTableStaysOnThePageInThePrintSettingsLayouts)
{
    const QStringList drugs = storeTwelveDrugs();
    find<QLineEdit>(QStringLiteral("medico_nombre"))->setText(QStringLiteral("Dra. Elena Ruiz"));
    openShown();
    constexpr double LowestBottom = 792 - 18;
    QStringList appointment;
    for (int lines = 1; lines <= 36; ++lines) {
        appointment << QStringLiteral("cita%1").arg(lines, 2, 10, QLatin1Char('0'));
        execute(QStringLiteral("UPDATE receta SET cita=? WHERE re_ID=1"), {appointment.join(QLatin1Char('\n'))});
        for (const char* code : {"REC0012", "REC0013"}) {
            SCOPED_TRACE(QStringLiteral("%1, %2 appointment lines").arg(QLatin1String(code)).arg(lines).toStdString());
            app().ImpresionReceta_nombre = QLatin1String(code);
            const PdfReadBack pdf = pressPrint();
            ASSERT_TRUE(pdf.isValid());
            const int last = pdf.pageCount() - 1;
            const QRectF name = pdf.boxOf(last, QStringLiteral("Elena"));
            const QRectF caption = pdf.boxOf(last, QStringLiteral("Firma"));
            ASSERT_FALSE(name.isEmpty());
            ASSERT_FALSE(caption.isEmpty());
            EXPECT_LE(caption.bottom(), LowestBottom);
            EXPECT_GT(caption.top(), name.bottom());
            int tableEndPage = -1;
            for (int page = 0; page <= last; ++page) {
                if (pdf.wordsInRows(page).contains(drugs.last()))
                    tableEndPage = page;
            }
            ASSERT_EQ(tableEndPage, last) << "the signature stands alone on the last page";
            EXPECT_GT(name.top(), pdf.boxOf(last, drugs.last()).bottom());
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
        }
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// "Diseño 2" closes the treatment or the drug table with its notice and the next appointment: a
// content that reaches their place fills every half sheet down to the footer's place and goes on,
// and the notice and the appointment, side by side, follow its last line, in every letterhead
// mode; nothing of it stands after the notice.
TEST_F(PrescriptionPrintTest, TheWithAgeNoticeFollowsALongContentThatFillsEveryHalfSheet)
{
    constexpr double SheetEnd = 350;
    QStringList treatment;
    for (int line = 1; line <= 150; ++line)
        treatment << QStringLiteral("indicación%1").arg(line, 3, 10, QLatin1Char('0'));
    QStringList drugs{Drug};
    for (int line = 2; line <= 40; ++line) {
        drugs << QStringLiteral("Fármaco%1").arg(line);
        storeLine(1, drugs.last(), QStringLiteral("Indicación %1").arg(line));
    }
    openShown();
    app().ImpresionReceta_nombre = QStringLiteral("REC0011");
    const struct {
        const char* name;
        int treatmentLines; // 0: the drug table
    } cases[] = {{"drug table", 0}, {"40-line treatment", 40}, {"150-line treatment", 150}};
    for (const auto& item : cases) {
        const QStringList content = item.treatmentLines > 0 ? treatment.mid(0, item.treatmentLines) : drugs;
        if (item.treatmentLines > 0) {
            auto* field = find<QPlainTextEdit>(QStringLiteral("re_tratamiento"));
            field->setPlainText(content.join(QLatin1Char('\n')));
            chooseTreatment();
        }
        for (const char* mode : {"C", "M", "NM"}) {
            SCOPED_TRACE(std::string(item.name) + " " + mode);
            Variables::cen_membretado = QLatin1String(mode);
            const PdfReadBack pdf = pressPrint();
            ASSERT_TRUE(pdf.isValid());
            ASSERT_GE(pdf.pageCount(), 2);
            QStringList printed;
            int lastPage = 0;
            QList<double> lowest; // of the pages the content goes on from
            for (int page = 0; page < pdf.pageCount(); ++page) {
                double pageLowest = 0;
                for (const PdfReadBack::Word& word : pdf.words(page)) {
                    if (!content.contains(word.text))
                        continue;
                    pageLowest = std::max(pageLowest, word.box.bottom());
                    lastPage = page;
                    EXPECT_LT(word.box.bottom(), SheetEnd) << word.text.toStdString() << " on page " << page;
                }
                const qsizetype before = printed.size();
                for (const QString& word : pdf.wordsInRows(page)) {
                    if (content.contains(word))
                        printed << word;
                }
                if (printed.size() < content.size() && printed.size() > before)
                    lowest << pageLowest;
            }
            // A page the content goes on from is full: no room for another line of it. Where the
            // notice had no room under the treatment's end, the last two lines at most go along
            // with it: the page before it ends there.
            const qsizetype onLastPage = std::count_if(content.begin(), content.end(), [&](const QString& line) {
                return pdf.text(lastPage).contains(line);
            });
            for (qsizetype page = 0; page < lowest.size(); ++page) {
                const bool keptBack = page == lowest.size() - 1 && item.treatmentLines > 0 && onLastPage <= 2;
                if (!keptBack) {
                    EXPECT_GT(lowest[page], SheetEnd - 25) << "page " << page;
                }
            }
            EXPECT_EQ(printed, content);
            EXPECT_EQ(pdf.allText().count(QStringLiteral("suspender")), 1);
            int noticePage = pdf.pageCount() - 1;
            while (noticePage > 0 && !pdf.text(noticePage).contains(QStringLiteral("suspender")))
                --noticePage;
            // After the content's last line: below it, or on the next page when its page is full.
            ASSERT_GE(noticePage, lastPage);
            const QRectF notice = pdf.boxOf(noticePage, QStringLiteral("suspender"));
            if (noticePage == lastPage) {
                EXPECT_GT(notice.top(), pdf.boxOf(lastPage, content.last()).bottom());
            }
            EXPECT_LT(notice.bottom(), SheetEnd);
            // The appointment beside it, its label where the notice's line starts, its text below.
            const QRectF appointment = pdf.boxOf(noticePage, QStringLiteral("Próxima"));
            ASSERT_FALSE(appointment.isEmpty()) << "the appointment is not beside the notice";
            EXPECT_NEAR(notice.top() - appointment.top(), 10, 1);
            EXPECT_GT(appointment.left(), notice.right());
            EXPECT_GT(pdf.boxOf(noticePage, QStringLiteral("Lunes")).top(), appointment.bottom() - 1);
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
        }
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The half-page treatment starts under the vital-signs and appointment row, where the drug table
// starts, and fills the page down to the footer before it continues.
TEST_F(PrescriptionPrintTest, TheHalfPageTreatmentStartsUnderTheVitalSignsRowAndFillsThePage)
{
    QStringList lines;
    for (int line = 1; line <= 45; ++line)
        lines << QStringLiteral("indicación%1").arg(line, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE receta SET re_tratamiento=? WHERE re_ID=1"), {lines.join(QLatin1Char('\n'))});
    openShown();
    chooseTreatment();
    for (const char* mode : {"C", "NM"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        const QRectF signs = pdf.boxOf(0, QStringLiteral("TA:"));
        ASSERT_FALSE(signs.isEmpty());
        EXPECT_GE(pdf.boxOf(0, QStringLiteral("indicación01")).top(), signs.bottom());
        QStringList printed;
        int firstPageLines = 0;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            for (const QString& word : pdf.wordsInRows(page)) {
                if (word.startsWith(QStringLiteral("indicación"))) {
                    printed << word;
                    firstPageLines += page == 0 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(printed, lines);
        // From 150 down to the footer at 350: about twenty lines of 9 points.
        EXPECT_GE(firstPageLines, 18);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PrescriptionPrintTest, TheListsAreReadAgainSoADeletedLineNeverPrints)
{
    const qint64 second = storeLine(1, QStringLiteral("Ibuprofeno"), QStringLiteral("Cada doce horas"));
    openShown();
    execute(QStringLiteral("DELETE FROM detalles_recetas WHERE id_detalle=?"), {second});
    for (int paper : {0, 1}) {
        choosePaper(paper);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        EXPECT_TRUE(pdf.text(0).contains(Drug));
        EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Ibuprofeno"))) << paper;
    }
}

TEST_F(PrescriptionPrintTest, ThePrintDialogFollowsThePreference)
{
    openShown();
    find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(true);
    pressPrint();
    ASSERT_EQ(printCalls.size(), 1);
    EXPECT_TRUE(printCalls[0].showDialog);
}

// Never saved by the print layout window, the settings place the items by the default layout.
TEST_F(PrescriptionPrintTest, NeverSavedSettingsPlaceTheCoordinateItemsByTheDefaults)
{
    execute(QStringLiteral("UPDATE config SET receta_tx_imprimir='Si', receta_ef_personalizar='TITULOS Fecha DX' "
                           "WHERE ID=1"));
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    openShown();
    const PdfReadBack pdf = pressPrint();
    ASSERT_TRUE(pdf.isValid());
    // 2 cm = 57 points, 5.5 cm = 157, 16 cm = 457; the diagnosis's 2.5 cm = 71 lies on the patient
    // line, which it stands under.
    expectNear(at(pdf, 0, QStringLiteral("Paciente")), {57, 57}, "patient title");
    expectNear(at(pdf, 0, QStringLiteral("Luna")), {57, 67}, "patient line");
    expectNear(at(pdf, 0, QStringLiteral("5/3/2024")), {457, 67}, "date");
    EXPECT_NEAR(at(pdf, 0, QStringLiteral("Faringitis")).x(), 57, Near);
    EXPECT_GE(at(pdf, 0, QStringLiteral("Faringitis")).y(), pdf.boxOf(0, QStringLiteral("Luna")).bottom());
    expectNear(at(pdf, 0, QStringLiteral("1.-")), {57, 157}, "drug table");
    EXPECT_NEAR(at(pdf, 0, Drug).x(), 57 + 105, Near);
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Nombre")));
}

// Whether two words' boxes cover each other, beyond a sliver where neighbouring lines touch.
bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 0.5 && common.height() > 1;
}

// A new practice, whose print settings were never saved, prints a prescription of thirty drug
// lines with the items of the default layout that stand clear of each other (the diagnosis's
// default place lies on the patient line); the table runs past the physician's name's place down
// to where the further pages end and goes on on a second page, which the name and the signature
// caption close. A saved text rules, even an empty one.
TEST_F(PrescriptionPrintTest, ANewPracticePrintsTheDefaultItemsAndTheTableRunsOnBelowThem)
{
    constexpr int Lines = 30;
    for (int line = 2; line <= Lines; ++line)
        storeLine(1, QStringLiteral("Fármaco%1").arg(line), QStringLiteral("Indicación %1").arg(line));
    find<QLineEdit>(QStringLiteral("medico_nombre"))->setText(QStringLiteral("Dra. Elena Ruiz"));
    openShown();
    for (const char* code : {"REC0012", "REC0013"}) {
        SCOPED_TRACE(code);
        app().ImpresionReceta_nombre = QLatin1String(code);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        ASSERT_EQ(pdf.pageCount(), 2);
        // 2 cm = 57 points, 16 cm = 457, 3.5 cm = 99, 4.5 cm = 128, 12 cm = 342.
        expectNear(at(pdf, 0, QStringLiteral("Paciente")), {57, 57}, "patient title");
        expectNear(at(pdf, 0, QStringLiteral("Luna")), {57, 67}, "patient line");
        expectNear(at(pdf, 0, QStringLiteral("Fecha")), {457, 57}, "date title");
        expectNear(at(pdf, 0, QStringLiteral("5/3/2024")), {457, 67}, "date");
        expectNear(at(pdf, 0, QStringLiteral("TA:")), {57, 99}, "vital signs");
        EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("TA: 120/80 FC: 70")));
        expectNear(at(pdf, 0, QStringLiteral("Próxima")), {57, 128}, "next appointment");
        EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Elena")));
        EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("9:00"))) << "the date prints once, without the time";
        EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Faringitis")));

        QStringList drugs;
        for (int page = 0; page < 2; ++page) {
            const QList<PdfReadBack::Word> words = pdf.words(page);
            for (const PdfReadBack::Word& word : words) {
                if (word.text.startsWith(QStringLiteral("Fármaco")) || word.text == Drug)
                    drugs << word.text;
                for (const PdfReadBack::Word& other : words) {
                    if (&word != &other) {
                        EXPECT_FALSE(overlap(word.box, other.box)) << word.text.toStdString() << " over "
                                                                   << other.text.toStdString() << " on page " << page;
                    }
                }
            }
        }
        // The second page names the patient where the first does, and goes on with the table from
        // the table's own top.
        expectNear(at(pdf, 1, QStringLiteral("Luna")), {57, 67}, "patient line on page 2");
        double secondPageTableTop = 792;
        double firstPageTableEnd = 0;
        double tableEnd = 0;
        for (int page = 0; page < 2; ++page) {
            for (const PdfReadBack::Word& word : pdf.words(page)) {
                if (page == 0 && (word.text.startsWith(QStringLiteral("Fármaco")) || word.text == Drug)) {
                    EXPECT_LT(word.box.bottom(), TextFlow::BlankPage.bottom) << word.text.toStdString();
                    firstPageTableEnd = std::max(firstPageTableEnd, word.box.bottom());
                }
                if (page == 1 && word.text.startsWith(QStringLiteral("Fármaco")))
                    secondPageTableTop = std::min(secondPageTableTop, word.box.top());
                if (page == 1 && word.text.startsWith(QStringLiteral("Indicación")))
                    tableEnd = std::max(tableEnd, word.box.bottom());
            }
        }
        EXPECT_GT(firstPageTableEnd, 342);
        EXPECT_NEAR(secondPageTableTop, 157, Near);
        EXPECT_GT(pdf.boxOf(1, QStringLiteral("Elena")).top(), tableEnd);
        EXPECT_GT(pdf.boxOf(1, QStringLiteral("Firma")).top(), pdf.boxOf(1, QStringLiteral("Elena")).bottom());
        QStringList expected{Drug};
        for (int line = 2; line <= Lines; ++line)
            expected << QStringLiteral("Fármaco%1").arg(line);
        EXPECT_EQ(drugs, expected);
    }

    // A saved text rules, even an empty one: the flag, then the tags.
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    execute(QStringLiteral("UPDATE config SET receta_ef_personalizar='' WHERE ID=1"));
    PdfReadBack pdf = pressPrint();
    EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("Luna")));
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Fecha")));
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Elena")));
    execute(QStringLiteral("UPDATE config SET receta_tx_imprimir='' WHERE ID=1"));
    pdf = pressPrint();
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Luna")));
    EXPECT_TRUE(pdf.text(0).contains(Drug));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The settings saved in the print layout window drive the coordinate layouts' next printout.
TEST_F(PrescriptionPrintTest, SettingsSavedInThePrintLayoutWindowDriveTheCoordinateLayouts)
{
    openShown();
    panel().toolbar()->findChild<QAction*>(QStringLiteral("ImpConfig"))->trigger();
    auto* window = panel().findChild<ConfigurarImpresion*>();
    ASSERT_TRUE(window);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PushButton3")), Qt::LeftButton);
    const auto type = [&](const char* column, const char* text) {
        QLineEdit* field = window->findChild<QLineEdit*>(QLatin1String(column));
        ASSERT_TRUE(field) << column;
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(text));
    };
    type("receta_paciente_left", "10");
    type("receta_paciente_top", "5");
    type("receta_fechahora_left", "12");
    type("receta_fechahora_top", "8");
    type("receta_med_top", "12");
    auto* tags = window->findChild<QPlainTextEdit*>(QStringLiteral("receta_ef_personalizar"));
    ASSERT_TRUE(tags);
    tags->setPlainText(QStringLiteral("titulos fecha Medico"));
    auto* printItems = window->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpTx"));
    ASSERT_TRUE(printItems);
    printItems->setChecked(true);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PushButton1")), Qt::LeftButton);

    for (const char* code : {"REC0012", "REC0013"}) {
        SCOPED_TRACE(code);
        app().ImpresionReceta_nombre = QLatin1String(code);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        // 10 cm = 285 points, 5 cm = 142, 12 cm = 342, 8 cm = 228.
        expectNear(at(pdf, 0, QStringLiteral("Paciente")), {285, 142}, "patient title");
        expectNear(at(pdf, 0, QStringLiteral("Luna")), {285, 152}, "patient line");
        expectNear(at(pdf, 0, QStringLiteral("Fecha")), {342, 228}, "date title");
        expectNear(at(pdf, 0, QStringLiteral("5/3/2024")), {342, 238}, "date");
        expectNear(at(pdf, 0, QStringLiteral("1.-")), {57, 342}, "drug table");
        EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("Faringitis")));
        const bool withAge = QLatin1String(code) == QLatin1String("REC0013");
        EXPECT_EQ(pdf.text(0).count(QStringLiteral("años")), withAge ? 2 : 1);
        if (withAge) {
            // The age alone, on the date's line; the patient line carries it too.
            EXPECT_EQ(pdf.rowAt(0, 238, 0, 340), QStringLiteral("34 años"));
            EXPECT_NEAR(boxInRow(pdf, QStringLiteral("34"), 238).left(), 342 - 95, Near);
        }
    }
}

TEST_F(PrescriptionPrintTest, TheFormIsFilledWrittenAndOpened)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(FormPrescription::formFile()).path()));
    std::vector<PdfTestFiles::FormField> fields;
    double top = 100;
    for (const char* name : {"ne_nota_receta", "paciente", "fecha", "edad", "peso", "talla", "temp", "direccion"}) {
        fields.push_back({QLatin1String(name), QRectF(72, top, 400, 40), true});
        top += 60;
    }
    ASSERT_TRUE(PdfTestFiles::writeForm(FormPrescription::formFile(), fields));
    storeLine(1, QStringLiteral("Paracetamol"), QStringLiteral("Cada seis horas"));
    execute(QStringLiteral("UPDATE receta SET re_peso='60', re_talla='1.65', re_temp='36.5' WHERE re_ID=1"));
    app().ImpresionReceta_nombre = QStringLiteral("REC0014");
    openShown();
    pressPrint();
    const QString copy = printed(QStringLiteral("receta_medica.pdf"));
    ASSERT_EQ(desktop().openedFiles(), QStringList{copy});
    EXPECT_TRUE(printCalls.isEmpty());
    const PdfReadBack pdf(copy);
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.fieldText(QStringLiteral("ne_nota_receta")).replace(QLatin1Char('\n'), QLatin1Char('\r')),
              QStringLiteral("\r") + Drug + QStringLiteral("\r") + Directions
                  + QStringLiteral("\r\rParacetamol\rCada seis horas\r"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("paciente")), QStringLiteral("Luna Ana"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("fecha")), QStringLiteral("5/3/2024"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("edad")), QStringLiteral("34 años"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("peso")), QStringLiteral("60"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("talla")), QStringLiteral("1.65"));
    EXPECT_EQ(pdf.fieldText(QStringLiteral("temp")), QStringLiteral("36.5"));
    EXPECT_EQ(pdf.fieldAlignment(QStringLiteral("paciente")), Qt::AlignLeft);
    EXPECT_EQ(pdf.fieldAlignment(QStringLiteral("fecha")), Qt::AlignHCenter);
    EXPECT_EQ(pdf.info(QStringLiteral("Title")), QStringLiteral("Nota Medica"));
    EXPECT_EQ(pdf.info(QStringLiteral("Creator")), QStringLiteral("Sanvora"));

    // Treatment mode writes the treatment text instead.
    chooseTreatment();
    pressPrint();
    EXPECT_EQ(PdfReadBack(copy).fieldText(QStringLiteral("ne_nota_receta")), QStringLiteral("Reposo relativo"));

    // An output that cannot be written is said, and no copy, old or new, is opened.
    QFile::remove(copy);
    ASSERT_TRUE(QDir().mkpath(copy));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    const int opened = int(desktop().openedFiles().size());
    pressPrint();
    EXPECT_EQ(scriptedDialogs().messages().last(),
              QStringLiteral("Make sure that you have write access to the project folder!"));
    EXPECT_EQ(desktop().openedFiles().size(), opened);
    QDir(copy).removeRecursively();
}

TEST_F(PrescriptionPrintTest, AFormThatCannotBeUsedIsReportedAndNothingIsOpened)
{
    app().ImpresionReceta_nombre = QStringLiteral("REC0014");
    openShown();
    const QString missing = QStringLiteral("No se encontró el formulario de receta \"receta_medica.pdf\" en la carpeta %1: no "
                                           "se imprime nada. Para imprimir la receta en el formulario, pon el archivo PDF "
                                           "en esa carpeta.")
                                .arg(QDir::toNativeSeparators(QFileInfo(FormPrescription::formFile()).absolutePath()));
    pressPrint();
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty()) << "a form that is not there is no engine error";
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{missing});
    EXPECT_TRUE(desktop().openedFiles().isEmpty());

    // One that is there but no PDF is the engine's to report, and it alone.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(FormPrescription::formFile()).path()));
    {
        QFile broken(FormPrescription::formFile());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("no es un PDF");
    }
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    pressPrint();
    EXPECT_EQ(scriptedDialogs().confirmations().size(), 1);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{missing});
    EXPECT_TRUE(desktop().openedFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(printed(QStringLiteral("receta_medica.pdf"))));
}

TEST_F(PrescriptionPrintTest, ThePaperChooserFollowsTheLayoutCodeAndKeepsItsChoiceHidden)
{
    openShown();
    auto* chooser = find<SegmentedControl>(QStringLiteral("SegmentedControlRecetasImp"));
    EXPECT_EQ(chooser->selectedIndex(), 0);
    EXPECT_EQ(chooser->caption(0), QStringLiteral("Default"));
    EXPECT_EQ(chooser->caption(1), QStringLiteral("Carta"));
    choosePaper(1);
    emit panel().centro().prescriptionPaperChooserShown(false);
    EXPECT_TRUE(chooser->isHidden());
    app().ImpresionReceta_nombre = QStringLiteral("REC0012");
    const PdfReadBack pdf = pressPrint();
    ASSERT_TRUE(pdf.isValid());
    EXPECT_NEAR(at(pdf, 0, QStringLiteral("Reforma")).y(), 730, Near);
    emit panel().centro().prescriptionPaperChooserShown(true);
    EXPECT_FALSE(chooser->isHidden());
    EXPECT_EQ(chooser->selectedIndex(), 1);
}

} // namespace

// On the print-settings layouts the diagnosis's default place lies on the patient line: a long
// diagnosis stands below the name, the age and the date, prints whole, and moves the vital signs
// and the drug table below its end; with a name of three lines as well.
TEST_F(PrescriptionPrintTest, ALongDiagnosisStandsBelowThePatientLineAndMovesWhatItReaches)
{
    QStringList diagnosis;
    for (int word = 1; word <= 150; ++word)
        diagnosis << QStringLiteral("dx%1").arg(word, 3, 10, QLatin1Char('0'));
    QStringList longName;
    while (longName.join(QLatin1Char(' ')).size() < 300)
        longName << QStringLiteral("Nombre%1").arg(longName.size() + 1, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE config SET receta_tx_imprimir='Si', receta_ef_personalizar='TITULOS Fecha TA DX' "
                           "WHERE ID=1"));
    execute(QStringLiteral("UPDATE receta SET re_dx=? WHERE re_ID=1"), {diagnosis.join(QLatin1Char(' '))});
    for (const bool threeLineName : {false, true}) {
        if (threeLineName)
            execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
                    {longName.mid(0, 10).join(QLatin1Char(' ')), longName.mid(10).join(QLatin1Char(' ')), QString::fromLatin1(PatientId)});
        openShown();
        for (const char* code : {"REC0012", "REC0013"}) {
            SCOPED_TRACE(testing::Message() << code << (threeLineName ? " three-line name" : ""));
            app().ImpresionReceta_nombre = QLatin1String(code);
            const PdfReadBack pdf = pressPrint();
            ASSERT_TRUE(pdf.isValid());
            QStringList printed;
            double headEnd = 0;
            double diagnosisEnd = 0;
            for (const PdfReadBack::Word& word : pdf.words(0)) {
                if (word.text.startsWith(QStringLiteral("dx"))) {
                    printed << word.text;
                    diagnosisEnd = std::max(diagnosisEnd, word.box.bottom());
                } else if (word.box.top() < pdf.boxOf(0, QStringLiteral("dx001")).top()) {
                    headEnd = std::max(headEnd, word.box.bottom());
                }
            }
            EXPECT_EQ(printed, diagnosis);
            EXPECT_GE(pdf.boxOf(0, QStringLiteral("dx001")).top(), pdf.boxOf(0, QStringLiteral("5/3/2024")).bottom() - 0.5);
            EXPECT_GE(pdf.boxOf(0, QStringLiteral("dx001")).top(), headEnd - 0.5);
            EXPECT_GT(pdf.boxOf(0, QStringLiteral("TA:")).top(), diagnosisEnd);
            EXPECT_GT(pdf.boxOf(0, Drug).top(), diagnosisEnd);
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
        }
    }
}

// "Diseño 1" with a drug table that runs over three pages: the pad's next-appointment field keeps
// its place at (120, 340) on the last page, under the room the drug lines take, never right under
// the last drug line where it would read as one more; the table's rows print once, above it.
TEST_F(PrescriptionPrintTest, ThePadsNextAppointmentKeepsItsPlaceOnTheLastPage)
{
    execute(QStringLiteral("UPDATE receta SET cita='Un mes' WHERE re_ID=1"));
    for (int line = 2; line <= 40; ++line)
        storeLine(1, QStringLiteral("Fármaco%1").arg(line), QStringLiteral("Indicación %1").arg(line));
    openShown();
    app().ImpresionReceta_nombre = QStringLiteral("REC0010");
    for (const char* mode : {"C", "NM"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        const PdfReadBack pdf = pressPrint();
        ASSERT_TRUE(pdf.isValid());
        ASSERT_EQ(pdf.pageCount(), 3);
        EXPECT_EQ(pdf.wordsStartingWith(QStringLiteral("Fármaco")).size(), 39);
        // The value alone, on the last page; the first page's row names it beside its label.
        for (int page = 0; page < 2; ++page) {
            for (const PdfReadBack::Word& word : pdf.words(page)) {
                EXPECT_FALSE(word.text == QStringLiteral("Un") && word.box.top() > 100) << "page " << page + 1;
            }
        }
        expectNear(at(pdf, 2, QStringLiteral("Un")), QPointF(120, 340), "next appointment");
        EXPECT_LT(pdf.boxOf(2, QStringLiteral("Fármaco40")).bottom(), 340);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}
