/*
 * Checks that a measure typed with a decimal comma counts as the same number as with a point,
 * first by calling the parser, then through the pages that compute from it. The page test runs
 * once per entry of Pages and, within a run, goes through the rows of Typed: open the page, type
 * four measures, compare the two computed fields, leave, then compare the database row. The passes
 * of a run share one record, so each types over what the last one left.
 */
#include "SignedInTest.h"

#include "app/TypedMeasure.h"
#include "mainwindow/NavigationLabel.h"
#include "widgets/RecordList.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

TEST(TypedMeasureTest, ACommaIsADecimalPointAndWhatFollowsTheNumberIsIgnored)
{
    // Reading starts at the front and stops at the first character that cannot continue the
    // number: "1,2,3" gives 1.2 at its second comma, "9e999" gives 9 because exponents are not
    // read, and "kg 70" gives 0 because no number comes first.
    const struct {
        const char* typed;
        double read;
    } cases[] = {
        {"1,65", 1.65}, {"1.65", 1.65}, {" 70,5 kg", 70.5}, {",5", 0.5}, {".5m", 0.5}, {"-1", -1.0},
        {"163", 163.0}, {"1,2,3", 1.2}, {"kg 70", 0.0}, {"", 0.0}, {"9e999", 9.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TypedMeasure::read(QLatin1String(c.typed)), c.read) << c.typed;
    // 400 nines is about 1e400, past the double limit of about 1.8e308; the result must be 0, not
    // infinity.
    EXPECT_EQ(TypedMeasure::read(QString(400, QLatin1Char('9'))), 0.0) << "beyond a double reads as no number";
}

namespace {

struct Page {
    const char* name;
    const char* openedBy; // label of the patient page
    const char* leftBy;   // label of the page back to the patient page
    const char* prefix;   // of the controls and of the columns
    const char* table;
    const char* key;
    int ratioDecimals;    // of the waist-hip ratio
};

const Page Pages[] = {
    {"ClinicalHistory", "MenuHC", "MenuPacientes2", "hc", "paciente", "paciente_ID", 1},
    {"ProgressNote", "MenuNE", "MenuPacientes3", "ne", "ne", "ne_ID", 2},
    {"Prescription", "MenuRecetas", "MenuPacientes4", "re", "receta", "re_ID", 2},
};

struct Measures {
    const char* weight;
    const char* height;
    const char* waist;
    const char* hip;
    const char* index;
    const char* ratio1; // one decimal: the clinical history
    const char* ratio2; // two decimals: notes and prescriptions
};

const Measures Typed[] = {
    {"70", "1,65", "0,85", "1,05", "25.71", "0.8", "0.81"},
    {"70", "1.65", "0.85", "1.05", "25.71", "0.8", "0.81"},
    {"70,5", "165", "85", "105", "25.9", "0.8", "0.81"},
};

} // namespace

// The body-mass index and the waist-hip ratio of the three pages that compute them read a
// decimal comma as a decimal point; the measures are stored as typed, beside what they gave.
class TypedMeasuresOnThePagesTest : public SignedInTest, public testing::WithParamInterface<Page> {
protected:
    QLineEdit* control(const char* measure)
    {
        return find<QLineEdit>(QStringLiteral("%1_%2").arg(QLatin1String(GetParam().prefix), QLatin1String(measure)));
    }

    // Selects what the field holds and types over it.
    void typeOver(const char* measure, const char* text)
    {
        typeKeys(control(measure), QString());
        // Without selecting all first, the second pass would add its text to the first pass's
        // value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
    }

    // Reads the column as text, so "1,65" and "1.65" stay distinct. A failed query or an absent
    // row gives a marker that no expected value equals.
    QString stored(const char* measure)
    {
        const Page& page = GetParam();
        const QString column = QStringLiteral("%1_%2").arg(QLatin1String(page.prefix), QLatin1String(measure));
        std::optional<RecordSet> row = reader().SQLSelect(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1").arg(column, QLatin1String(page.table), QLatin1String(page.key)));
        return row && !row->AfterLastRow() ? row->Text(column) : QStringLiteral("<no row>");
    }

    // Sends a press without a release, so navigation has to happen on the press itself.
    void press(const char* label) { QTest::mousePress(find<NavigationLabel>(QLatin1String(label)), Qt::LeftButton); }
};

TEST_P(TypedMeasuresOnThePagesTest, ACommaReadsAsAPointAndTheMeasuresAreStoredAsTyped)
{
    const Page& page = GetParam();
    // The patient, the note and the prescription all get key 1, the key stored() looks for
    // whichever page is under test.
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (1, 'Robles', 'Elena', '2026-01-01 10:00:00')"));
    execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (1, 1, 1, '2026-03-01 09:15:00')"));
    execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (1, 1, 1, '2026-03-01 09:30:00')"));
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Pacientes"))->trigger();
    auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
    ASSERT_TRUE(patients && patients->rowCount() == 1);
    patients->selectRow(0);

    for (const Measures& m : Typed) {
        press(page.openedBy);
        typeOver("talla", m.height);
        typeOver("peso", m.weight);
        typeOver("cadera", m.hip);
        typeOver("cintura", m.waist);
        const QLatin1String ratio(page.ratioDecimals == 1 ? m.ratio1 : m.ratio2);
        EXPECT_EQ(control("imc")->text(), QLatin1String(m.index)) << m.weight << " / " << m.height;
        EXPECT_EQ(control("icc")->text(), ratio) << m.waist << " / " << m.hip;

        // The page is left before the database is read, so these checks cover what remains stored
        // once the user has moved on.
        press(page.leftBy);
        EXPECT_EQ(stored("talla"), QLatin1String(m.height));
        EXPECT_EQ(stored("peso"), QLatin1String(m.weight));
        EXPECT_EQ(stored("cintura"), QLatin1String(m.waist));
        EXPECT_EQ(stored("cadera"), QLatin1String(m.hip));
        EXPECT_EQ(stored("imc"), QLatin1String(m.index));
        EXPECT_EQ(stored("icc"), ratio);
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// The name becomes the suffix of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, TypedMeasuresOnThePagesTest, testing::ValuesIn(Pages),
    [](const testing::TestParamInfo<Page>& info) { return std::string(info.param.name); });
