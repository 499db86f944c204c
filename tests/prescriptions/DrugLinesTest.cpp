/*
 * Drives the prescription panel through key clicks, ticks and button presses, then checks that the
 * drug grid, the two print lists, the drug picker and the database agree. Records are stored first
 * and openFromPatientPage then loads them into the panel. Results are read from the widgets and
 * also from the database, where storedLines gives a line as name and directions joined by a bar.
 * Lines written to the database after opening need the prescription to be selected again.
 */
#include "PrescriptionsTest.h"

#include "prescriptions/DrugLineGrid.h"
#include "prescriptions/PrintList.h"
#include "widgets/RecordList.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

class DrugLinesTest : public PrescriptionsTest {
protected:
    // Stores one prescription without lines before each test. The early return matters because a
    // fatal failure in the base SetUp leaves only that function, and storing would otherwise go on
    // against a fixture that is not ready.
    void SetUp() override
    {
        PrescriptionsTest::SetUp();
        if (HasFatalFailure())
            return;
        storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    }
};

TEST_F(DrugLinesTest, ANewLineIsTypedLetterByLetterWithTheCellOpen)
{
    openFromPatientPage();
    press("Canvas97");
    press("Canvas97");
    ASSERT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().cellText(1, DrugLineGrid::Number), QStringLiteral("2"));
    // Nothing here clicks the cell or presses a key to open it, so adding the line must itself
    // open the name cell and make it current.
    auto* editor = qobject_cast<QLineEdit*>(grid().indexWidget(grid().model()->index(1, DrugLineGrid::Nombre)));
    ASSERT_TRUE(editor);
    EXPECT_EQ(grid().currentIndex().row(), 1);
    EXPECT_EQ(grid().currentIndex().column(), int(DrugLineGrid::Nombre));

    const QString name = QStringLiteral("Paracetamol 500");
    // Each keystroke must reach the database without Return or a change of focus: after three keys
    // the row reads "Par|". The same editor pointer takes all the keys, so saving must not rebuild
    // the cell.
    for (int typed = 1; typed <= name.size(); ++typed) {
        QTest::keyClick(editor, name.at(typed - 1).toLatin1());
        EXPECT_EQ(storedLines(1).value(1), name.left(typed) + QLatin1Char('|'));
    }
    EXPECT_TRUE(editor->isVisible()); // the cell never closed
    EXPECT_EQ(page().ListboxReceta().cellText(1, 2), name);
    EXPECT_EQ(page().ListboxRecetas2().cellText(1, 1), name + QLatin1Char('\r'));
    EXPECT_EQ(storedLines(1).value(0), QStringLiteral("|"));
}

TEST_F(DrugLinesTest, NoLineWithoutAPrescriptionShown)
{
    openFromPatientPage();
    // Clearing the page leaves prescription 1 stored but not shown. The count covers the whole
    // table, so a line saved under another prescription would be noticed too.
    page().RecetasLimpiar();
    press("Canvas97");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM detalles_recetas")), QStringLiteral("0"));
    EXPECT_EQ(grid().rowCount(), 0);
}

TEST_F(DrugLinesTest, TickedLinesAreDeletedTogether)
{
    // Rows count from zero, so ticking 1 and 2 removes B and C and leaves A and D.
    const struct {
        const char* name;
        QList<int> ticked; // -1: the tick-all box
        QStringList left;
    } cases[] = {
        {"adjacent", {1, 2}, {"A|a", "D|d"}},
        {"all", {-1}, {}},
        {"none", {}, {"A|a", "B|b", "C|c", "D|d"}},
    };
    openFromPatientPage();
    panel().show(); // the heading's boxes have their places once shown
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    for (const auto& tickCase : cases) {
        execute(QStringLiteral("DELETE FROM detalles_recetas"));
        for (const char* line : {"A", "B", "C", "D"})
            storeLine(1, QLatin1String(line), QString::fromLatin1(line).toLower());
        // The lines were just replaced directly in the database. Dropping the selection and
        // choosing row 0 again makes the grid load them instead of keeping the previous case's
        // rows.
        prescriptions().selectRow(-1);
        prescriptions().selectRow(0);
        for (int row : tickCase.ticked) {
            if (row < 0) {
                auto* header = grid().horizontalHeader();
                // The click lands 3 pixels inside the first section, on the tick-all box, and goes
                // to the viewport because that is where a Qt header view receives mouse events.
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(0) + 3, header->height() / 2));
            } else {
                grid().setTicked(row, true);
            }
        }
        press("BotonEliminarMedicamento");
        EXPECT_EQ(storedLines(1), tickCase.left) << tickCase.name;
        EXPECT_EQ(grid().rowCount(), tickCase.left.size()) << tickCase.name;
        EXPECT_EQ(page().ListboxReceta().rowCount(), tickCase.left.size()) << tickCase.name;
        EXPECT_FALSE(grid().allTicked());
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(DrugLinesTest, ADeleteFailingPartWayDeletesNothing)
{
    for (const char* line : {"A", "B", "C"})
        storeLine(1, QLatin1String(line), QString());
    // The trigger refuses only line B. SQLite's ABORT undoes the failing statement but keeps
    // earlier ones of the same transaction, so A survives only if both go in one statement or the
    // whole transaction is rolled back.
    execute(QStringLiteral("CREATE TRIGGER keep_b BEFORE DELETE ON detalles_recetas WHEN old.med = 'B' "
                           "BEGIN SELECT RAISE(ABORT, 'protegida'); END"));
    openFromPatientPage();
    grid().setTicked(0, true);
    grid().setTicked(1, true);
    press("BotonEliminarMedicamento");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("DB Error: protegida"));
    EXPECT_EQ(storedLines(1), (QStringList{"A|", "B|", "C|"}));
    EXPECT_EQ(grid().rowCount(), 3);
}

TEST_F(DrugLinesTest, PrintListsFollowTheirContract)
{
    // Outer blanks and both kinds of line break must reach the lists untouched. The second line is
    // wholly empty yet still takes a row and a number.
    storeLine(1, QStringLiteral(" Amoxicilina\n500 "), QStringLiteral("cada 8 h\r\nx 7 días"));
    storeLine(1, QString(), QString());
    for (int line = 3; line <= 10; ++line)
        storeLine(1, QStringLiteral("M%1").arg(line), QStringLiteral("P%1").arg(line));
    // A line of another prescription, which the row counts of 10 below show is kept out.
    storePrescription(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    storeLine(2, QStringLiteral("otra"), QString());
    openFromPatientPage();

    PrintList& first = page().ListboxReceta();
    PrintList& second = page().ListboxRecetas2();
    EXPECT_EQ(first.objectName(), QStringLiteral("ListboxReceta"));
    EXPECT_EQ(first.columnCount(), 4);
    EXPECT_EQ(first.columnWidths(), QStringLiteral("4%, 3%, 43%, 40%"));
    EXPECT_EQ(first.printWidth(), 777);
    EXPECT_EQ(second.columnCount(), 2);
    EXPECT_EQ(second.columnWidths(), QStringLiteral("20%, 80%"));
    EXPECT_EQ(second.printWidth(), 538);
    ASSERT_EQ(first.rowCount(), 10);
    ASSERT_EQ(second.rowCount(), 10);

    const struct {
        int row;
        const char* number;
        const char* med;
        const char* pres;
    } rows[] = {
        {0, "1.-", " Amoxicilina\n500 ", "cada 8 h\r\nx 7 días"},
        {1, "2.-", "", ""},
        {9, "10.-", "M10", "P10"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(first.cellText(row.row, 0), QString());
        EXPECT_EQ(first.cellText(row.row, 1), QLatin1String(row.number));
        EXPECT_EQ(first.cellText(row.row, 2), QString::fromUtf8(row.med));
        EXPECT_EQ(first.cellText(row.row, 3), QString::fromUtf8(row.pres));
        EXPECT_EQ(second.cellText(row.row, 0), QLatin1String(row.number));
        EXPECT_EQ(second.cellText(row.row, 1), QString::fromUtf8(row.med) + QLatin1Char('\r') + QString::fromUtf8(row.pres));
        EXPECT_EQ(first.rowTag(row.row), second.rowTag(row.row));
    }
    EXPECT_EQ(first.rowTag(0).toLongLong(), *grid().rowTag(0));

    // With no prescription shown both lists are empty, keeping their columns.
    page().RecetasLimpiar();
    page().RecetasListaDetalle();
    page().RecetasListaDetalle1();
    EXPECT_EQ(first.rowCount(), 0);
    EXPECT_EQ(first.columnCount(), 4);
    EXPECT_EQ(second.rowCount(), 0);
    EXPECT_EQ(second.columnCount(), 2);
}

TEST_F(DrugLinesTest, ThePickerFiltersByNameOrCategoryBeginning)
{
    storeDrug(QStringLiteral("Oca"), QStringLiteral("o"));
    storeDrug(QStringLiteral("Ácido fólico"), QStringLiteral("f"));
    storeDrug(QStringLiteral("Ñame"), QStringLiteral("ñ"));
    storeDrug(QStringLiteral("ñandú"), QStringLiteral("n"));
    storeDrug(QStringLiteral("Nabo"), QStringLiteral("n"), QStringLiteral("Antiácidos"));
    storeDrug(QStringLiteral("aspirina"), QStringLiteral("a"));
    storeDrug(QStringLiteral("100% algodón"), QStringLiteral("x"));
    storeDrug(QStringLiteral("O'Brien"), QStringLiteral("q"));
    openFromPatientPage();
    // "A" finds Nabo through its category Antiácidos, but "acido" does not, because there the text
    // is inside the word and not at its start. As a wildcard "_c" would match both Ácido fólico
    // and Oca, so its empty result proves it is taken literally.
    const struct {
        const char* filter;
        QStringList listed;
    } cases[] = {
        {"0", {}},
        {"A", {"Ácido fólico", "aspirina", "Nabo"}},
        {"acido", {"Ácido fólico"}}, // neither case nor accents count, on either side
        {"ÁCIDO F", {"Ácido fólico"}},
        {"N", {"Nabo", "Ñame", "ñandú"}},
        {"ñ", {"Nabo", "Ñame", "ñandú"}},
        {"", {"100% algodón", "Ácido fólico", "aspirina", "Nabo", "Ñame", "ñandú", "O'Brien", "Oca"}},
        {"O'", {"O'Brien"}},
        {"_c", {}}, // "_" and "%" are the user's text, not wildcards
        {"1%", {}},
        {"100%", {"100% algodón"}},
        {"' OR 1=1 --", {}},
    };
    for (const auto& filterCase : cases) {
        find<QLineEdit>(QStringLiteral("ComboBoxCategoriaMed"))->setText(QString::fromUtf8(filterCase.filter));
        QStringList listed;
        for (int row = 0; row < drugs().rowCount(); ++row)
            listed << drugs().cellText(row, 0);
        EXPECT_EQ(listed, filterCase.listed) << filterCase.filter;
        EXPECT_EQ(panel().state().mCurrentCatalogoFiltro, QString::fromUtf8(filterCase.filter));
    }
    QTest::mouseMove(find<QWidget>(QStringLiteral("Canvas13")));
    // The last filter left the list empty, so the three rows must come from entering Canvas13.
    // Ñame in row 1 tells the "N" result from the "A" result, which also has three rows. sendEvent
    // delivers the event before it returns.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(find<QWidget>(QStringLiteral("Canvas13")), &enter);
    ASSERT_EQ(drugs().rowCount(), 3);
    EXPECT_EQ(drugs().cellText(1, 0), QStringLiteral("Ñame"));
}

TEST_F(DrugLinesTest, APickedDrugBecomesALineAndTheSameAgain)
{
    // A day older than prescription 1, so it sits in row 1 of the list, which runs from newest to
    // oldest.
    storePrescription(2, 2, QStringLiteral("2026-03-14 10:00:00"));
    storeDrug(QStringLiteral("Amoxicilina 500 mg"), QStringLiteral("Una cada 8 h"));
    openFromPatientPage();
    prescriptions().selectRow(1);
    find<QLineEdit>(QStringLiteral("ComboBoxCategoriaMed"))->setText(QStringLiteral("A"));
    // The test never saves this text itself, yet it must be in the database once the drugs have
    // been picked.
    field("re_dx").setText(QStringLiteral("Otitis"));

    // Nothing chosen: nothing added.
    QTest::keyClick(drugs().focusProxy(), Qt::Key_Return);
    EXPECT_TRUE(storedLines(2).isEmpty());

    // A row is chosen again before each pick, so nothing depends on the choice surviving a reload.
    // Double-click and Return add one line each and the letter A adds none, leaving two equal
    // lines that are not merged.
    drugs().selectRow(0);
    emit drugs().rowDoubleClicked(0);
    drugs().selectRow(0);
    QTest::keyClick(drugs().focusProxy(), Qt::Key_Return);
    drugs().selectRow(0);
    QTest::keyClick(drugs().focusProxy(), Qt::Key_A);
    EXPECT_EQ(storedLines(2), (QStringList{"Amoxicilina 500 mg|Una cada 8 h", "Amoxicilina 500 mg|Una cada 8 h"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT re_dx AS value FROM receta WHERE re_ID=2")), QStringLiteral("Otitis"));
    EXPECT_EQ(prescriptions().rowTag(prescriptions().selectedRow()).toInt(), 2);
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(page().ListboxRecetas2().rowCount(), 2);
}
