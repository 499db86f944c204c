/*
 * Checks the prenatal checklist window: loading it from the patient's row, saving it on the way
 * out, and printing it to a PDF. The tests open the window from the clinical history or the notes,
 * change its ticks, answers and texts, then compare the stored columns or the words read back from
 * the printed file. What the window holds and what is stored are separate until it is saved, and
 * printing uses the former. A printed sheet is checked by the position of its words, so the layout
 * counts as well as the text.
 */
#include "MissingTemplate.h"
#include "CaughtJob.h"
#include "PdfReadBack.h"
#include "PdfTestFiles.h"
#include "PregnancyTest.h"
#include "SecondaryWindows.h"

#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "patients/PacientesPage.h"
#include "platform/Folders.h"
#include "pregnancy/ControlPrenatal.h"
#include "pregnancy/PrenatalChecklist.h"
#include "widgets/IconButton.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Answer = platform::Dialogs::Answer;

// Reaches the window's controls by object name; the patient and the page steps come from the base
// class.
class PrenatalChecklistTest : public PregnancyTest {
protected:
    // Gives null when no window opened, after recording a failure, so callers that go on to use
    // the window assert it first or rely on its being there.
    ControlPrenatal* openFromHistory()
    {
        openPage(PageIndex::HistoriaClinica);
        QTest::mouseClick(find<QPushButton>(QStringLiteral("PushButton2")), Qt::LeftButton);
        const QList<ControlPrenatal*> windows = SecondaryWindows::open<ControlPrenatal>(QStringLiteral("ControlPrenatal"));
        EXPECT_EQ(windows.size(), 1);
        return windows.value(0);
    }
    // The ticks are numbered from 1 to 14, in step with the columns that storedChecklist lists
    // first.
    static QCheckBox* check(ControlPrenatal* window, int n)
    {
        return window->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n));
    }
    // Button 0 ("Si") or 1 ("No") of a risk set.
    static QRadioButton* risk(ControlPrenatal* window, const char* set, int index)
    {
        // The two buttons of a set share one object name and are told apart by their order among
        // the window's children.
        return window->findChildren<QRadioButton*>(QLatin1String(set)).value(index);
    }
    static void press(ControlPrenatal* window, const char* icon)
    {
        QTest::mousePress(window->findChild<IconButton*>(QLatin1String(icon)), Qt::LeftButton);
    }
    // Joins the 14 tick columns and then the four others with "|". quote() writes NULL as NULL and
    // an empty text as '', so a column never written can be told from one saved empty.
    QString storedChecklist()
    {
        QStringList columns;
        for (const auto& item : PrenatalChecklist::checks())
            columns << QStringLiteral("quote(%1)").arg(QLatin1String(item.column));
        for (const char* column : {PrenatalChecklist::PretermColumn, PrenatalChecklist::PreeclampsiaColumn,
                                   PrenatalChecklist::EmpColumn, PrenatalChecklist::GestationalAgeColumn})
            columns << QStringLiteral("quote(%1)").arg(QLatin1String(column));
        return scalar(QStringLiteral("SELECT %1 AS value FROM paciente WHERE paciente_ID=?")
                          .arg(columns.join(QStringLiteral(" || '|' || "))),
                      {PatientId});
    }
    // Prints with the print dialog cancelled and reads back what was written.
    PdfReadBack print(ControlPrenatal* window)
    {
        const QString file = QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("CP0001.pdf"));
        // The same file name is used for each print, so an earlier sheet is removed lest it be
        // read as the new one.
        QFile::remove(file);
        // Cancelling the dialog only keeps the sheet from a printer; the file is still written and
        // can be read.
        scriptedDialogs().expectPrintDialog(false);
        press(window, "Canvas1");
        return PdfReadBack(file);
    }
};

TEST_F(PrenatalChecklistTest, AnEmptyChecklistIsStoredAsEmptyTexts)
{
    // Closing may delete the window. The guarded pointer then turns null, which is why the later
    // checks accept either a null or a hidden window, and why the final delete can do nothing.
    QPointer<ControlPrenatal> window = openFromHistory();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    for (int n = 1; n <= 14; ++n)
        EXPECT_FALSE(check(window, n)->isChecked()) << n;
    // Neither "Si" nor "No" is selected, since an unanswered risk is a state of its own.
    for (const char* set : {"RadioButtonRPP", "RadioButtonRP2"}) {
        EXPECT_FALSE(risk(window, set, 0)->isChecked());
        EXPECT_FALSE(risk(window, set, 1)->isChecked());
    }
    press(window, "Canvas2");
    EXPECT_TRUE(!window || !window->isVisible());
    QStringList empty;
    // 18 columns, 14 ticks and four texts, all saved as '' where they were NULL before.
    for (int column = 0; column < 18; ++column)
        empty << QStringLiteral("''");
    EXPECT_EQ(storedChecklist(), empty.join(QLatin1Char('|')));
    delete window;
}

// Ticks and answers reach the window's working copy at once; values the window does not know
// are carried through load, save and print unchanged until the user changes them.
TEST_F(PrenatalChecklistTest, ClicksAreStoredAndUnknownValuesCarriedThrough)
{
    // Only a capital "X" counts as a tick, so the "x" of the second column loads unticked, and
    // "Quizá" selects neither button. Both are left alone below to show that saving does not
    // replace them.
    execute(QStringLiteral("UPDATE paciente SET hc_cp_primert='X', hc_cp_tercert='x', hc_cp_pap='X', "
                           "hc_cp_riesgopartopretermino='Quizá', hc_cp_riesgopreeclampsia='Si', hc_cp_emp='1/4/2026', "
                           "hc_cp_edad_gestacional='20 sdg' WHERE paciente_ID=?"),
            {PatientId});
    QPointer<ControlPrenatal> window = openFromHistory();
    ASSERT_TRUE(window);
    EXPECT_TRUE(check(window, 1)->isChecked());
    EXPECT_FALSE(check(window, 2)->isChecked());
    EXPECT_FALSE(risk(window, "RadioButtonRPP", 0)->isChecked());
    EXPECT_FALSE(risk(window, "RadioButtonRPP", 1)->isChecked());
    EXPECT_TRUE(risk(window, "RadioButtonRP2", 0)->isChecked());
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("hc_cp_emp"))->text(), QStringLiteral("1/4/2026"));

    QTest::mouseClick(check(window, 3), Qt::LeftButton);  // unticks PAP
    QTest::mouseClick(check(window, 14), Qt::LeftButton); // ticks USG
    QTest::mouseClick(risk(window, "RadioButtonRP2", 1), Qt::LeftButton);
    window->findChild<QLineEdit*>(QStringLiteral("hc_cp_edad_gestacional"))->setText(QString());
    press(window, "Canvas2");
    EXPECT_TRUE(!window || !window->isVisible());
    // Columns 1 and 2 are untouched, 3 is emptied by the click and 14 is set. "Quizá" stays, the
    // second risk goes from "Si" to "No", and the gestational age is saved as an empty text.
    EXPECT_EQ(storedChecklist(), QStringLiteral("'X'|'x'|''|''|''|''|''|''|''|''|''|''|''|'X'|'Quizá'|'No'|'1/4/2026'|''"));
    delete window;
}

TEST_F(PrenatalChecklistTest, EveryWayOutWritesAndAFailedWriteKeepsTheWindow)
{
    QPointer<ControlPrenatal> window = openFromHistory();
    QTest::mouseClick(check(window, 1), Qt::LeftButton);
    window->findChild<QLineEdit*>(QStringLiteral("hc_cp_emp"))->setText(QStringLiteral("1/10/2026"));
    // Closing the window saves just as the Canvas2 icon does, with no question asked.
    window->close(); // the title bar's close
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(storedChecklist(), QStringLiteral("'X'|''|''|''|''|''|''|''|''|''|''|''|''|''|''|''|'1/10/2026'|''"));
    // Gets rid of the first window in case it was only hidden, so that the count of open ones
    // below finds just the new one.
    delete window;

    // The notes page's icon opens the current patient's checklist afresh.
    openPage(PageIndex::Notas);
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas76")), Qt::LeftButton);
    QTest::mousePress(find<IconButton>(QStringLiteral("CanvasControlPrenatal")), Qt::LeftButton);
    const QList<ControlPrenatal*> windows = SecondaryWindows::open<ControlPrenatal>(QStringLiteral("ControlPrenatal"));
    ASSERT_EQ(windows.size(), 1);
    window = windows.first();
    // This tick can only have come from the database, as the window is a new one.
    EXPECT_TRUE(check(window, 1)->isChecked());
    QTest::mouseClick(check(window, 5), Qt::LeftButton);
    // Refuses each update of the patient's row, and with it the checklist's save.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON paciente BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    press(window, "Canvas2");
    window->close();
    // One message for each of the two attempts, the icon and the close.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(2, QStringLiteral("Error: bloqueado")));
    // The window has to outlive a failed save, because it holds the only copy of the new tick.
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_TRUE(check(window, 5)->isChecked());
    execute(QStringLiteral("DROP TRIGGER refuse"));
    press(window, "Canvas2");
    // Once the trigger is gone the same window saves normally: ticks 1 and 5 are set, the second
    // one never having been lost.
    EXPECT_TRUE(storedChecklist().startsWith(QStringLiteral("'X'|''|''|''|'X'|")));
    delete window;
}

// The sheet prints what the window holds, saved or not, for the checklist's own patient.
TEST_F(PrenatalChecklistTest, TheSheetPrintsTheWindowAsItStands)
{
    execute(QStringLiteral("UPDATE paciente SET hc_cp_tercert='x', hc_cp_riesgopartopretermino='Quizá' WHERE paciente_ID=?"),
            {PatientId});
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre) VALUES (8, 'Sol', 'Eva')"));
    // The template is a page with one known word, so finding that word in the output shows that
    // the template was used.
    ASSERT_TRUE(PdfTestFiles::writePages(QDir(dataFolder()).filePath(QStringLiteral("formato_media_carta.pdf")),
                                         {QStringLiteral("PLANTILLAMEDIA")}));
    QPointer<ControlPrenatal> window = openFromHistory();
    QTest::mouseClick(check(window, 1), Qt::LeftButton);
    QTest::mouseClick(check(window, 8), Qt::LeftButton);
    QTest::mouseClick(risk(window, "RadioButtonRP2", 0), Qt::LeftButton);
    window->findChild<QLineEdit*>(QStringLiteral("hc_cp_emp"))->setText(QStringLiteral("EMP-22"));
    window->findChild<QLineEdit*>(QStringLiteral("hc_cp_edad_gestacional"))->setText(QStringLiteral("EG-30"));
    // The patient page showing someone else since does not change the name printed.
    panel().pacientes().PacientesMostrarFicha(QStringLiteral("8"));

    // Of these three settings only "M" puts the sheet on the template; the positions checked below
    // are the same for all of them.
    const struct {
        const char* mode;
        bool underTemplate;
    } modes[] = {{"C", false}, {"NM", false}, {"M", true}};
    for (const auto& item : modes) {
        SCOPED_TRACE(item.mode);
        Variables::cen_membretado = QLatin1String(item.mode);
        const PdfReadBack pdf = print(window);
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.pageSize(0), QSizeF(612, 792));
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("PLANTILLAMEDIA")), item.underTemplate);
        // The sheet has three columns, looked up from 0 to 200, from 210 to 400 and from 400 on,
        // each row at its own height.
        EXPECT_EQ(pdf.rowAt(0, 130, 0, 200), QStringLiteral("Paciente"));
        EXPECT_EQ(pdf.rowAt(0, 138, 0, 200), QStringLiteral("Luna Ana"));
        EXPECT_EQ(pdf.rowAt(0, 170, 0, 200), QStringLiteral("Hb 1er Trimestre: X"));
        // The stored "x" is printed as it is, although its box shows no tick.
        EXPECT_EQ(pdf.rowAt(0, 190, 0, 200), QStringLiteral("Hb 3er Trimestre: x"));
        // An item without a tick still prints its label, with nothing after it.
        EXPECT_EQ(pdf.rowAt(0, 290, 0, 200), QStringLiteral("VHC:"));
        EXPECT_EQ(pdf.rowAt(0, 170, 210, 400), QStringLiteral("VDRL: X"));
        EXPECT_EQ(pdf.rowAt(0, 290, 210, 400), QStringLiteral("USG 1er Trim:"));
        EXPECT_EQ(pdf.rowAt(0, 170, 400), QStringLiteral("Riesgo Parto Pretérmino: Quizá"));
        EXPECT_EQ(pdf.rowAt(0, 190, 400), QStringLiteral("Riesgo Preeclampsia: Si"));
        EXPECT_EQ(pdf.rowAt(0, 220, 400), QStringLiteral("EMP:"));
        EXPECT_EQ(pdf.rowAt(0, 230, 400), QStringLiteral("EMP-22"));
        EXPECT_EQ(pdf.rowAt(0, 250, 400), QStringLiteral("Edad gestacional:"));
        EXPECT_EQ(pdf.rowAt(0, 260, 400), QStringLiteral("EG-30"));
    }
    // Printing saved nothing and left the window open.
    EXPECT_TRUE(storedChecklist().startsWith(QStringLiteral("NULL|'x'|")));
    EXPECT_TRUE(window && window->isVisible());
    delete window;
}

// Long EMP and gestational-age values keep the page's right margin and wrap; the EMP's wrapped
// lines push the gestational age down instead of being printed over it.
// The sheet's print icon, with the print dialog, hands the sheet to the printer chosen as written.
TEST_F(PrenatalChecklistTest, ThePrintIconPutsTheSheetOnThePrinterChosen)
{
    CatchingDefaultPrinter printer;
    ASSERT_EQ(printer.errorString(), QString());
    QPointer<ControlPrenatal> window = openFromHistory();
    ASSERT_TRUE(window);
    QTest::mouseClick(check(window, 1), Qt::LeftButton);
    // Accepts the dialog with a named printer, which the print helper cannot do because it always
    // cancels.
    scriptedDialogs().expectPrintDialog(true, {QStringLiteral("Consultorio")});
    press(window, "Canvas1");
    // The job caught has to match the file the sheet was written to, the same one the print helper
    // reads.
    printer.expectNextJobIs(QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("CP0001.pdf")),
                            scriptedDialogs());
}

TEST_F(PrenatalChecklistTest, LongValuesWrapWithinTheMarginAndPushWhatIsBelowDown)
{
    const QString emp = QStringLiteral("Ecografia del 12 de marzo de 2026 por longitud craneocaudal, corregida y "
                                       "revisada en consulta");
    const QString age = QStringLiteral("30 semanas y 2 dias por amenorrea confiable, concordante con la ecografia "
                                       "del primer trimestre");
    QPointer<ControlPrenatal> window = openFromHistory();
    // The values go in through typeKeys here, where other tests set the text directly.
    typeKeys(window->findChild<QLineEdit*>(QStringLiteral("hc_cp_emp")), emp);
    typeKeys(window->findChild<QLineEdit*>(QStringLiteral("hc_cp_edad_gestacional")), age);
    const PdfReadBack pdf = print(window);
    ASSERT_TRUE(pdf.isValid());

    // Reads the right column from x 400 to 612 and y 215 to 415. Both labels and both values must
    // follow one another in full, so a word lost or moved by the wrapping would show.
    const QString column = pdf.textIn(0, QRectF(400, 215, 212, 200));
    EXPECT_EQ(column, QStringLiteral("EMP: ") + emp + QStringLiteral(" Edad gestacional: ") + age);
    for (const PdfReadBack::Word& word : pdf.words(0))
        EXPECT_LE(word.box.right(), 612 - 18) << word.text.toStdString();
    // "consulta" is the last word of the EMP and the label with its colon comes after it, so the
    // label's top must lie below that word's bottom.
    EXPECT_GT(pdf.boxOf(0, QStringLiteral("gestacional:")).top(), pdf.boxOf(0, QStringLiteral("consulta")).bottom());
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
    delete window;
}

// Values of 150 and of 400 words print whole and in order, clear of the page's edges: the
// gestational age moves down below the EMP's end, and what does not fit on the sheet goes on on
// further pages that name the patient.
TEST_F(PrenatalChecklistTest, LongValuesPrintWholeAndGoOnOnFurtherPages)
{
    for (const int words : {150, 400}) {
        SCOPED_TRACE(words);
        QStringList emp;
        QStringList age;
        // Padded numbers make each word unique and show its place, as in "emp007", so a lost,
        // repeated or misplaced word breaks the comparison of the lists.
        for (int n = 1; n <= words; ++n) {
            emp << QStringLiteral("emp%1").arg(n, 3, 10, QLatin1Char('0'));
            age << QStringLiteral("edad%1").arg(n, 3, 10, QLatin1Char('0'));
        }
        QPointer<ControlPrenatal> window = openFromHistory();
        window->findChild<QLineEdit*>(QStringLiteral("hc_cp_emp"))->setText(emp.join(QLatin1Char(' ')));
        window->findChild<QLineEdit*>(QStringLiteral("hc_cp_edad_gestacional"))->setText(age.join(QLatin1Char(' ')));
        const PdfReadBack pdf = print(window);
        ASSERT_TRUE(pdf.isValid());

        QStringList printed;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            if (page > 0) {
                // A further page starts its patient heading at height 20, where the first page has
                // it at 130.
                EXPECT_EQ(pdf.rowAt(page, 20, 0, 200), QStringLiteral("Paciente")) << "page " << page;
                EXPECT_TRUE(pdf.text(page).contains(QStringLiteral("Luna"))) << "page " << page;
            }
            for (const PdfReadBack::Word& word : pdf.words(page)) {
                EXPECT_LE(word.box.bottom(), 792 - 18) << word.text.toStdString();
                EXPECT_LE(word.box.right(), 612 - 18) << word.text.toStdString();
            }
            // Rows are joined and split again into single words, so the comparison does not depend
            // on where lines or pages break.
            printed += pdf.wordsInRows(page).join(QLatin1Char(' ')).split(QLatin1Char(' '));
        }
        const qsizetype label = printed.indexOf(QStringLiteral("gestacional:"));
        // The filter minds capitals, so the labels "EMP:" and "Edad" are not taken for words of
        // the values.
        EXPECT_EQ(printed.filter(QStringLiteral("emp")), emp);
        EXPECT_EQ(printed.filter(QStringLiteral("edad")), age);
        // The label comes after the last EMP word and before the first word of the age, even when
        // these are on different pages.
        EXPECT_GT(label, printed.indexOf(emp.last()));
        EXPECT_LT(label, printed.indexOf(age.first()));
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        // 400 words must need more than one page; for 150 it is enough that a page was printed.
        EXPECT_GT(pdf.pageCount(), words == 400 ? 1 : 0);
        delete window;
    }
}

TEST_F(PrenatalChecklistTest, AMissingTemplateIsReportedAndTheSheetStillPrinted)
{
    // The setting asks for the template while its file is gone, so the sheet has to be laid out
    // without it.
    QFile::remove(QDir(dataFolder()).filePath(QStringLiteral("formato_media_carta.pdf")));
    Variables::cen_membretado = QStringLiteral("M");
    QPointer<ControlPrenatal> window = openFromHistory();
    const PdfReadBack pdf = print(window);
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.rowAt(0, 130, 0, 200), QStringLiteral("Paciente"));
    // Messages about there being no printer are allowed for; besides those, only the missing
    // template may have been reported.
    expectOnlyMissingTemplateSaid(scriptedDialogs(), messagesBesidesNoPrinter(), QStringLiteral("formato_media_carta.pdf"),
                                  dataFolder());
    delete window;
}

} // namespace

// A name that takes three lines moves the checks and the risks below its end, in every mode.
TEST_F(PrenatalChecklistTest, ANameOfThreeLinesMovesTheChecksBelowIt)
{
    // Each numbered word has 8 letters and a space is added between them, so the loop stops at 34
    // words, which make 305 characters. The first 10 go in as surnames and the other 24 as the
    // name, the order in which the sheet prints them.
    QStringList name;
    while (name.join(QLatin1Char(' ')).size() < 300)
        name << QStringLiteral("Nombre%1").arg(name.size() + 1, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {name.mid(0, 10).join(QLatin1Char(' ')), name.mid(10).join(QLatin1Char(' ')), PatientId});
    QPointer<ControlPrenatal> window = openFromHistory();
    // Filled in because the value itself is among the words whose position is checked below.
    window->findChild<QLineEdit*>(QStringLiteral("hc_cp_emp"))->setText(QStringLiteral("EMP-22"));
    for (const char* mode : {"C", "NM"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        const PdfReadBack pdf = print(window);
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.pageCount(), 1);
        // Keeps the lowest edge of the name's words, which is where its last line ends.
        double nameEnd = 0;
        QStringList printed;
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text.startsWith(QStringLiteral("Nombre"))) {
                nameEnd = std::max(nameEnd, word.box.bottom());
                printed << word.text;
            }
        }
        // The name is printed whole and in order, neither cut short nor shrunk to its first line.
        EXPECT_EQ(printed, name);
        // Guards the test itself: with a shorter name the checks below would hold without anything
        // having moved.
        EXPECT_GT(nameEnd, 160) << "the name does not take three lines";
        // One word from each part of the sheet under the name, ticks, risks and EMP, must start at
        // or below the name's end.
        for (const char* below : {"Hb", "VDRL:", "Riesgo", "EMP:", "EMP-22", "USG"})
            EXPECT_GE(pdf.boxOf(0, QString::fromUtf8(below)).top(), nameEnd) << below;
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
    delete window;
}
