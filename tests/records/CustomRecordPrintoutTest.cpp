/*
 * Checks the printed custom record at two levels: the text runs with their fonts, as
 * CustomRecordPrintout::text builds them, and the finished HC0001.pdf, read back from the private
 * temporary folder. Answers go straight into the tables for patient 7, and the print icon then
 * writes the file. The page tests add rows to the first menu and watch what comes after them move
 * across page ends. The age text used in the heading is tested on its own at the end.
 */
#include "RecordsTest.h"

#include "CaughtJob.h"
#include "PdfReadBack.h"
#include "PrivatePrintServer.h"

#include "app/Variables.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "records/AgeText.h"
#include "records/CustomRecordPrintout.h"

#include <QDir>
#include <QRegularExpression>

#include <poppler-qt6.h>

namespace {

// Adds nothing between the runs, so each \r in the expected strings comes from the runs
// themselves.
QString joined(const QList<pdf::TextRun>& runs)
{
    QString text;
    for (const pdf::TextRun& run : runs)
        text += run.text;
    return text;
}

// The run holding `text`, or an empty run.
pdf::TextRun runOf(const QList<pdf::TextRun>& runs, const QString& text)
{
    for (const pdf::TextRun& run : runs) {
        // The whole run has to match, not a part of it. The tests can therefore tell a caption's
        // run from its answer's.
        if (run.text == text)
            return run;
    }
    // An empty run has no font name, so a text that isn't found shows up as a failed font check
    // and not as a crash.
    return {};
}

// In the order of the categories, menu_01 first and menu_06 last. The order test walks this same
// list.
const QStringList Titles = {"Menu 1", "Menu 2", "Menu 3", "Menu 4", "Signos Vitales | Lab", "DX | Tratamiento"};

} // namespace

class CustomRecordPrintoutTest : public RecordsTest {
protected:
    // Creates the field and then patient 7's answer to it. The statement has five places and the
    // field and category fill two, so values must hold exactly three entries: label, answer and
    // extra value.
    void answer(const QString& category, const QString& nombre, const QString& type, const QVariantList& values)
    {
        const QString field = addField(category, nombre, QStringLiteral("1"), type);
        execute(QStringLiteral("INSERT INTO expediente (paciente_ID, parametro_ID, categoria, valor1, valor2, valor3) "
                               "VALUES (7, ?, ?, ?, ?, ?)"),
                QVariantList{field, category} + values);
    }
    std::unique_ptr<Poppler::Document> printed()
    {
        // Gives a null pointer when the file is absent or unreadable, so a caller has to test it
        // before use.
        return Poppler::Document::load(QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("HC0001.pdf")));
    }
    // The record printed with one more row of the first menu, its `rows`th: the rows sweep what
    // follows them down, page after page.
    PdfReadBack printedWithRow(int rows)
    {
        // Adds one row and keeps those of earlier calls. The record holds as many rows as the
        // number says only if the calls count up from 1 without gaps.
        answer(QStringLiteral("menu_01"), QStringLiteral("Campo %1").arg(rows), {},
               {QStringLiteral("Campo %1").arg(rows), QStringLiteral("Nota del campo %1").arg(rows), {}});
        // No printer is chosen in the dialog, and the file is read back all the same: these tests
        // need the PDF, not a print job.
        scriptedDialogs().expectPrintDialog(false);
        press(&container(), QStringLiteral("Canvas123"));
        return PdfReadBack(QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("HC0001.pdf")));
    }
};

// Covers the text as a whole: the patient's heading, the order of the sections, how the stored
// codes are worded, and stored text that looks like formatting but has to come out as it is.
TEST_F(CustomRecordPrintoutTest, SectionsFollowInMenuOrderWithLabelsAnswersAndLiteralText)
{
    answer(QStringLiteral("menu_01"), QStringLiteral("Cefalea"), {}, {"Cefalea", "\\FT[1]leve", {}});
    // The stored 3 of this type 2 field prints as "Ocacional", and the 14 of the type 4 field
    // below as "Bien". The type 1 field in menu_03 prints its 1 as typed, so the wording depends
    // on the field's type.
    answer(QStringLiteral("menu_02"), QStringLiteral("Fuma"), QStringLiteral("2"), {"Fuma", "3", ""});
    answer(QStringLiteral("menu_02"), QStringLiteral("Trato"), QStringLiteral("4"), {"Trato", "14", {}});
    answer(QStringLiteral("menu_03"), QStringLiteral("Grupo"), QStringLiteral("3"), {"Grupo", "O-", {}});
    answer(QStringLiteral("menu_03"), QStringLiteral("Nota"), QStringLiteral("1"), {"Nota", "1", {}});
    // The answer stays in expediente while its field is removed from menu_valores below. An answer
    // without its field must not be printed.
    const QString deleted = addField(QStringLiteral("menu_06"), QStringLiteral("Borrado"));
    execute(QStringLiteral("INSERT INTO expediente (paciente_ID, parametro_ID, categoria, valor1, valor2) "
                           "VALUES (7, ?, 'menu_06', 'Borrado', 'no sale')"),
            {deleted});
    execute(QStringLiteral("DELETE FROM menu_valores WHERE id = ?"), {deleted});

    const QList<pdf::TextRun> runs = CustomRecordPrintout::text(QLatin1String(PatientId), Titles);
    const QString text = joined(runs);
    // The age is counted from 14/2/1990 to the test's day, 15 March 2026: 36 years, one month and
    // one day.
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Historia Clínica\r\rNombre del paciente: Luna Ana   Fecha de "
                                                  "Nacimiento: 14/2/1990   Edad : 36 años 1 mes 1 día \rTeléfonos: "
                                                  "555 1234 55 9876\r\rMenu 1\r\rCefalea: \\FT[1]leve\r\rMenu 2\r\r")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fuma (Ocacional):  '''' \rTrato (Bien) \r\rMenu 3\r\rGrupo: O- \r\rNota: 1 \r")));
    EXPECT_FALSE(text.contains(QStringLiteral("no sale")));
    // Each search starts after the title found before, so success in turn proves the order. Menus
    // 4 and 5 have no answers at all, so this also shows that a section without rows keeps its
    // heading.
    qsizetype last = -1;
    for (const QString& title : Titles) {
        const qsizetype at = text.indexOf(title + QStringLiteral("\r\r"), last + 1);
        EXPECT_GT(at, last) << title.toStdString();
        last = at;
    }

    struct FontCase {
        const char* text;
        const char* font;
        int weight;
        double size;
        int align;
    };
    // Captions are bold at 12 points and answers regular at 10, both in Times; the title alone is
    // Arial, bold and aligned with 1.
    const FontCase fonts[] = {
        {"Historia Clínica", "Arial", 700, 20, 1},
        {"Nombre del paciente: ", "Times", 700, 12, 0},
        {"Menu 2", "Times", 700, 12, 0},
        {"Trato", "Times", 700, 12, 0},
        {" (Bien) ", "Times", 400, 10, 0},
        {"\\FT[1]leve", "Times", 400, 10, 0},
    };
    for (const FontCase& item : fonts) {
        const pdf::TextRun run = runOf(runs, QString::fromUtf8(item.text));
        EXPECT_EQ(run.fontName, QLatin1String(item.font)) << item.text;
        // The style carries the font weight from bit 20 upwards, and the comparison of the whole
        // value shows that no other style bit is set.
        EXPECT_EQ(run.style, item.weight << 20) << item.text;
        EXPECT_EQ(run.size, item.size) << item.text;
        EXPECT_EQ(run.align, item.align) << item.text;
    }
}

// An answer kept under a field type that takes no answer (the type was changed after it was
// answered) prints as a free-text answer; a spacer prints nothing.
TEST_F(CustomRecordPrintoutTest, AnAnswerUnderAnyOtherFieldTypePrintsAsAFreeText)
{
    const struct {
        const char* type;
        bool printed;
    } cases[] = {{"0", true}, {"", true}, {"7", true}, {"5", false}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.type);
        // Drops the previous case's answer so that each pass prints its own. The earlier fields
        // remain, but without an answer they add no "penicilina" to the text.
        execute(QStringLiteral("DELETE FROM expediente"));
        answer(QStringLiteral("menu_03"), QStringLiteral("Alergias"), QLatin1String(item.type),
               {QStringLiteral("Alergias"), QStringLiteral("penicilina"), {}});
        const QString text = joined(CustomRecordPrintout::text(QLatin1String(PatientId), Titles));
        // Two of the three \r close the heading; the third opens the free-text answer, just as one
        // stands before "Nota" in the test above.
        EXPECT_EQ(text.contains(QStringLiteral("Menu 3\r\r\rAlergias: penicilina \r")), item.printed) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("penicilina")), item.printed);
    }
}

// Follows a record too long for one page from the print icon to a private print server, then opens
// the file that was written.
TEST_F(CustomRecordPrintoutTest, ThePrintIconWritesAndPrintsTheRecordContinuingOnFurtherPages)
{
    for (int n = 0; n < 60; ++n)
        answer(QStringLiteral("menu_01"), QStringLiteral("Campo %1").arg(n), {},
               {QStringLiteral("Campo %1").arg(n), QStringLiteral("Nota larga del campo %1 con \\FT[2] literal").arg(n), {}});
    openRecord();
    // The server and its printer have to exist before the icon is pressed, since the scripted
    // dialog picks the printer by name.
    PrivatePrintServer server;
    ASSERT_EQ(server.errorString(), QString());
    ASSERT_TRUE(server.addPrinter(QStringLiteral("Consultorio"), PrivatePrintServer::Device::Catching));
    scriptedDialogs().expectPrintDialog(true, {QStringLiteral("Consultorio")});
    press(&container(), QStringLiteral("Canvas123"));
    // The job arrives after the press has returned, so the test waits for it before comparing it
    // with the file.
    ASSERT_TRUE(server.waitForCaughtJobs(1));
    expectJobIsThePrintout(server.caughtJobs().first(),
                           QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("HC0001.pdf")));

    std::unique_ptr<Poppler::Document> document = printed();
    ASSERT_TRUE(document);
    ASSERT_GE(document->numPages(), 2);
    // An empty rectangle asks Poppler for the text of the whole page.
    const QString first = document->page(0)->text(QRectF());
    EXPECT_TRUE(first.contains(QString::fromUtf8("Historia Clínica")));
    // The answers contain something that looks like a formatting code, and it must reach the paper
    // letter by letter.
    EXPECT_TRUE(first.contains(QStringLiteral("\\FT[2] literal")));
    const QString second = document->page(1)->text(QRectF());
    EXPECT_TRUE(second.contains(QStringLiteral("DX | Tratamiento")));
    QStringList fonts;
    for (const Poppler::FontInfo& font : document->fonts())
        fonts << font.name();
    // Title and body use different fonts, so a single one would mean that a font was lost on the
    // way to the PDF.
    EXPECT_GE(fonts.size(), 2) << fonts.join(QLatin1Char(',')).toStdString();
}

// Every further page of a long record names the patient and the day it was printed above its
// rows, clear of them, however long the name; every row prints once, in order.
TEST_F(CustomRecordPrintoutTest, FurtherPagesNameThePatient)
{
    QStringList notes;
    for (int n = 1; n <= 90; ++n) {
        // The number is padded to two digits, 1 giving "nota01". Each note is a single word that
        // can be picked out of the pages and compared in order.
        notes << QStringLiteral("nota%1").arg(n, 2, 10, QLatin1Char('0'));
        answer(QStringLiteral("menu_01"), QStringLiteral("Campo %1").arg(n), {}, {QStringLiteral("Campo"), notes.last(), {}});
    }
    // Sixteen times twelve characters is 192; trimming and cutting leave 190. Such a surname needs
    // several lines in the heading, the hard case for the rows below it.
    const QString longSurname = QStringLiteral("Montealegre ").repeated(16).trimmed().left(190);
    for (const QString& surname : {QStringLiteral("Luna"), longSurname}) {
        SCOPED_TRACE(surname.size());
        // Changed before the record is opened again, so that the printout takes the new surname.
        execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=? WHERE paciente_ID=7"), {surname});
        openRecord();
        scriptedDialogs().expectPrintDialog(false);
        press(&container(), QStringLiteral("Canvas123"));
        const PdfReadBack pdf(QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("HC0001.pdf")));
        ASSERT_GE(pdf.pageCount(), 2);
        const QString today = platform::clock().today().toString(QStringLiteral("d/M/yyyy"));
        // Written with single spaces because it is compared with the page's words joined by single
        // spaces, however many lines the heading took.
        const QString heading = QStringLiteral("Paciente: ") + surname + QStringLiteral(" Ana Fecha: ") + today;
        QStringList printed;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QStringList words = pdf.wordsInRows(page);
            if (page > 0) {
                EXPECT_TRUE(words.join(QLatin1Char(' ')).startsWith(heading + QLatin1Char(' '))) << "page " << page;
                // The rows start below the heading's last line, which ends with the day.
                double firstRow = 792;
                // Takes the smallest top among the words that belong to rows, which is the upper
                // edge of the first row on the page.
                for (const PdfReadBack::Word& word : pdf.words(page)) {
                    if (word.text.startsWith(QStringLiteral("nota")) || word.text == QLatin1String("Campo:"))
                        firstRow = std::min(firstRow, word.box.top());
                }
                EXPECT_GT(firstRow, pdf.boxOf(page, today).bottom()) << "page " << page;
            }
            // Gathers the notes of all pages, the first included. Comparing the full list
            // afterwards reveals a row lost at a page's end as well as one printed twice.
            printed += words.filter(QRegularExpression(QStringLiteral("^nota\\d")));
        }
        EXPECT_EQ(printed, notes);
        // A long surname running into the rows would show here, even where the words themselves
        // are all present.
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// However many rows come before it (the rows sweep the heading down over a whole page), the last
// section's heading is never the last line of a page:
// it stands on the page of its first row, right above it. However close to the page's foot that
// last row ends, the line ends after it open no page of their own.
TEST_F(CustomRecordPrintoutTest, ASectionHeadingNeverEndsAPageAlone)
{
    // The single row of the last menu. The rows added to the first menu push it and its heading
    // down together.
    answer(QStringLiteral("menu_06"), QStringLiteral("Diagnóstico"), {},
           {QStringLiteral("Diagnóstico"), QStringLiteral("Migraña sin aura"), {}});
    openRecord();
    const QString heading = QStringLiteral("DX | Tratamiento");
    // Each pass leaves one more row in the record, so the heading meets the page's foot at some
    // point, and the passes can't be reordered or skipped.
    for (int rows = 1; rows <= 75; ++rows) {
        SCOPED_TRACE(rows);
        const PdfReadBack pdf = printedWithRow(rows);
        ASSERT_TRUE(pdf.isValid());
        // Stays at -1 if the word is on no page, so the check for 0 below separates a missing
        // heading from one on the wrong page.
        int headingPage = -1;
        int rowPage = -1;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            if (!pdf.boxOf(page, QStringLiteral("DX")).isEmpty())
                headingPage = page;
            if (!pdf.boxOf(page, QStringLiteral("Migraña")).isEmpty())
                rowPage = page;
        }
        ASSERT_GE(headingPage, 0);
        EXPECT_EQ(headingPage, rowPage);
        const QRectF top = pdf.boxOf(headingPage, QStringLiteral("DX"));
        const QRectF row = pdf.boxOf(rowPage, QStringLiteral("Migraña"));
        EXPECT_GT(row.top(), top.bottom());
        EXPECT_LT(row.top() - top.bottom(), 40); // the heading, a blank line, the row
        // The row added in this pass has to be in the file, which proves that the PDF was written
        // anew and isn't the previous one.
        EXPECT_TRUE(pdf.allText().contains(QStringLiteral("Nota del campo %1").arg(rows)));
        // Nothing follows the last row but line ends, so a page after it would be a blank one.
        EXPECT_EQ(rowPage, pdf.pageCount() - 1) << pdf.pageCount() << " pages";
    }
}

// A caption whose answer starts on the line below it (a word too long to stand beside it) never
// ends a page, however far the rows before it sweep it down: it stands right above its answer,
// under its section's heading.
TEST_F(CustomRecordPrintoutTest, ACaptionNeverEndsAPageApartFromItsAnswer)
{
    // A word of 157 letters without a space can't be wrapped between words, so it has to begin on
    // the line below its caption.
    const QString word = QStringLiteral("Migraña") + QStringLiteral("x").repeated(150);
    answer(QStringLiteral("menu_06"), QStringLiteral("Diagnóstico"), {}, {QStringLiteral("Diagnóstico"), word, {}});
    openRecord();
    for (int rows = 1; rows <= 75; ++rows) {
        SCOPED_TRACE(rows);
        const PdfReadBack pdf = printedWithRow(rows);
        ASSERT_TRUE(pdf.isValid());
        int headingPage = -1;
        int captionPage = -1;
        int answerPage = -1;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            if (!pdf.boxOf(page, QStringLiteral("DX")).isEmpty())
                headingPage = page;
            if (!pdf.boxOf(page, QStringLiteral("Diagnóstico:")).isEmpty())
                captionPage = page;
            // Searches the page's text because "Migraña" is here the start of a much longer word,
            // not a word of its own.
            if (pdf.text(page).contains(QStringLiteral("Migraña")))
                answerPage = page;
        }
        ASSERT_GE(captionPage, 0);
        EXPECT_EQ(captionPage, answerPage);
        // The section's heading goes with its first row, caption and answer both.
        EXPECT_EQ(headingPage, captionPage);
    }
}

TEST(AgeTextTest, BuildsYearsMonthsAndDaysFromADayFirstBirthDate)
{
    // The moment is passed in, so the expected ages don't depend on the day the test runs.
    const QDateTime now(QDate(2026, 3, 15), QTime(10, 30));
    struct Case {
        const char* birth;
        const char* age;
    };
    // From 14/2/2025 it is a year to 14/2/2026, a month to 14/3 and a day to 15/3. One takes the
    // singular and zero the plural, as in "0 meses", and each age ends in a space. A day that
    // doesn't exist, a text that is no date, an empty text and a birth after the given moment all
    // give an empty age.
    const Case cases[] = {
        {"14/2/2025", "1 año 1 mes 1 día "},
        {"14-2-2025", "1 año 1 mes 1 día "},
        {"10/3/2024", "2 años 0 meses 5 días "},
        {"15/3/2026", "0 años 0 meses 0 días "},
        {"31/02/1990", ""},
        {"abc", ""},
        {"", ""},
        {"1/1/2027", ""},
    };
    for (const Case& item : cases)
        EXPECT_EQ(AgeText::Edad(QLatin1String(item.birth), now), QString::fromUtf8(item.age)) << item.birth;
}
