#include "SecondaryWindows.h"
#include "SignedInTest.h"

#include "app/App.h"
#include "database/BackgroundWriter.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace {

// A record page of patient 1, the list of its records and one text of the record shown.
struct RecordPage {
    const char* name;
    int page;
    const char* openedBy; // the patient page's label to it; none: the toolbar's entry of the page
    const char* list;
    const char* newIcon;
    const char* deleteIcon;
    const char* saveIcon;
    const char* searchIcon;
    const char* control;
    const char* table;
    const char* column;
    const char* key;
    const char* number;
    const char* date;
    bool dateWithTime;
    int listedColumn; // the list's column that shows the typed text; -1 when none does
    bool openWhenEmptied; // deleting the last record leaves the page open for a new one
};

const RecordPage Pages[] = {
    {"Notes", PageIndex::Notas, "MenuNE", "ListboxNotas", "Canvas76", "Canvas78", "Canvas77", "Canvas79", "ne_nota_medica", "ne", "ne_psoap", "ne_ID",
     "ne_IDn", "ne_fecha", true, -1, true},
    {"Prescriptions", PageIndex::Recetas, "MenuRecetas", "ListboxRecetas", "Canvas82", "Canvas84", "Canvas83", "Canvas85", "re_dx", "receta", "re_dx",
     "re_ID", "re_IDn", "re_fecha", true, -1, false},
    {"Imaging", PageIndex::Imagenes, "MenuIMG", "ListboxImagenes", "Canvas88", "Canvas90", "Canvas89", "Canvas91", "img_titulo", "imagenes", "img_titulo",
     "img_ID", "img_IDn", "img_creacion", false, 3, false},
    {"Documents", PageIndex::Documentos, nullptr, "ListboxDocumentos", "Canvas116", "Canvas118", "Canvas117", "Canvas119", "doc_titulo", "documentos",
     "doc_titulo", "doc_ID", "doc_IDn", "doc_creacion", false, 3, false},
};

void PrintTo(const RecordPage& page, std::ostream* out)
{
    *out << page.name;
}

QString textOf(const QWidget* control)
{
    if (auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    return {};
}

// Sets the text as typing would leave it, without taking the keyboard focus from where it is.
void setTextOf(QWidget* control, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
}

// A control the user can type into or choose in, as it stands now.
bool takesInput(const QWidget* widget)
{
    if (!widget->isEnabled() || !widget->isVisible())
        return false;
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget())
            && !qobject_cast<const QComboBox*>(widget->parentWidget());
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

} // namespace

class RecordPageTypingTest : public SignedInTest, public testing::WithParamInterface<RecordPage> {
protected:
    const RecordPage& c() const { return GetParam(); }

    // Records 1 to `count` of patient 1, record n titled "Registro n" and dated day n.
    void storeRecords(int count)
    {
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                               "VALUES (1, 'Robles', 'Elena', '2026-01-01 10:00:00')"));
        for (int record = 1; record <= count; ++record) {
            const QString day = QStringLiteral("2026-03-0%1").arg(record);
            execute(QStringLiteral("INSERT INTO %1 (%2, %3, paciente_ID, %4, %5) VALUES (?, ?, 1, ?, ?)")
                        .arg(QLatin1String(c().table), QLatin1String(c().key), QLatin1String(c().number),
                             QLatin1String(c().date), QLatin1String(c().column)),
                    {record, record, c().dateWithTime ? day + QStringLiteral(" 09:00:00") : day,
                     QStringLiteral("Registro %1").arg(record)});
        }
    }
    void openPage()
    {
        panel().toolbar()->findChild<QAction*>(QStringLiteral("Pacientes"))->trigger();
        auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
        ASSERT_TRUE(patients && patients->rowCount() == 1);
        patients->selectRow(0);
        if (c().openedBy)
            QTest::mousePress(find<NavigationLabel>(QLatin1String(c().openedBy)), Qt::LeftButton);
        else
            panel().toolbar()->findChild<QAction*>(QStringLiteral("Documentos"))->trigger();
        ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), c().page);
        ASSERT_TRUE(waitForRecord());
    }
    // A record chosen shows once its row arrives, which a page may read away from the window's
    // thread; its field takes no typing until then.
    bool waitForRecord()
    {
        return list().rowCount() == 0 || QTest::qWaitFor([this] { return control()->isEnabled(); });
    }
    QWidget* page() { return panel().PagePanelInicio()->widget(c().page); }
    RecordList& list() { return *find<RecordList>(QLatin1String(c().list)); }
    QWidget* control() { return find<QWidget>(QLatin1String(c().control)); }
    void clickRow(int row)
    {
        auto* view = list().findChild<QTableView*>();
        const QModelIndex cell = view->model()->index(row, 2);
        ASSERT_TRUE(cell.isValid());
        QApplication::setActiveWindow(&panel());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }
    // As stored once the background writer wrote what the page gave it.
    QString stored(qint64 record)
    {
        if (BackgroundWriter* writer = database().backgroundWriter())
            writer->finish();
        return scalar(QStringLiteral("SELECT %1 AS value FROM %2 WHERE %3=?")
                          .arg(QLatin1String(c().column), QLatin1String(c().table), QLatin1String(c().key)),
                      {record});
    }
    int records() { return scalar(QStringLiteral("SELECT count(*) AS value FROM %1").arg(QLatin1String(c().table))).toInt(); }
    qint64 shownKey() { return list().rowTag(list().selectedRow()).toLongLong(); }
    QList<qint64> listedKeys()
    {
        QList<qint64> keys;
        for (int row = 0; row < list().rowCount(); ++row)
            keys << list().rowTag(row).toLongLong();
        return keys;
    }
    // The controls of the page, beside its list, that take typing now.
    QStringList typingControls()
    {
        QStringList names;
        for (QWidget* widget : page()->findChildren<QWidget*>()) {
            if (takesInput(widget) && !list().isAncestorOf(widget))
                names << widget->objectName();
        }
        return names;
    }
};

// "Nuevo" stores the record shown before it makes the new one; a failed store makes nothing and
// leaves what was typed on the page.
TEST_P(RecordPageTypingTest, TheNewIconStoresTheShownRecordFirst)
{
    storeRecords(1);
    openPage();
    ASSERT_EQ(textOf(control()), QStringLiteral("Registro 1"));
    typeKeys(control(), QStringLiteral(" tecleado"));
    const QString typed = textOf(control());
    execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'locked'); END")
                .arg(QLatin1String(c().table)));

    QTest::mouseClick(find<IconButton>(QLatin1String(c().newIcon)), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: locked")});
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(textOf(control()), typed);
    EXPECT_EQ(stored(1), QStringLiteral("Registro 1"));

    execute(QStringLiteral("DROP TRIGGER locked"));
    QTest::mouseClick(find<IconButton>(QLatin1String(c().newIcon)), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
    EXPECT_EQ(stored(1), typed);
    EXPECT_EQ(records(), 2);
    EXPECT_NE(shownKey(), 1);
    EXPECT_TRUE(textOf(control()).isEmpty());
}

// A row clicked, then arrow keys sent to whatever has the focus: each walks one record further,
// and what was typed into the record shown is stored, once, before the next one shows.
TEST_P(RecordPageTypingTest, TheArrowKeysWalkTheList)
{
    storeRecords(3);
    openPage();
    clickRow(0);
    ASSERT_EQ(list().selectedRow(), 0);
    ASSERT_TRUE(waitForRecord());
    execute(QStringLiteral("CREATE TABLE writes (record INTEGER)"));
    execute(QStringLiteral("CREATE TRIGGER counted AFTER UPDATE ON %1 BEGIN INSERT INTO writes VALUES (old.%2); END")
                .arg(QLatin1String(c().table), QLatin1String(c().key)));

    const struct {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}};
    QList<qint64> written;
    for (const auto& step : steps) {
        const qint64 left = shownKey();
        const QString typed = textOf(control()) + QStringLiteral(" visto");
        setTextOf(control(), typed);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && list().isAncestorOf(focused)) << "the list lost the keyboard before row " << step.row;

        QTest::keyClick(focused, step.key);
        ASSERT_TRUE(waitForRecord());

        EXPECT_EQ(list().selectedRow(), step.row);
        EXPECT_EQ(stored(left), typed);
        EXPECT_EQ(textOf(control()), stored(shownKey()));
        written << left;
    }
    QStringList writes;
    std::optional<RecordSet> rows = reader().SQLSelect(QStringLiteral("SELECT record FROM writes ORDER BY rowid"));
    for (; rows && !rows->AfterLastRow(); rows->MoveNext())
        writes << rows->Text(QStringLiteral("record"));
    QStringList expected;
    for (qint64 key : written)
        expected << QString::number(key);
    EXPECT_EQ(writes, expected);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// After a delete the deleted row's neighbour shows, chosen: the row that followed it, or the one
// before when it was the last.
TEST_P(RecordPageTypingTest, AfterADeleteTheDeletedRowsNeighbourShows)
{
    storeRecords(3);
    openPage();
    const struct {
        int deleted;
        int neighbour; // before the delete
    } deletes[] = {{1, 2}, {1, 0}};
    for (const auto& step : deletes) {
        clickRow(step.deleted);
        ASSERT_EQ(list().selectedRow(), step.deleted);
        ASSERT_TRUE(waitForRecord());
        const qint64 neighbour = list().rowTag(step.neighbour).toLongLong();
        scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
        QTest::mouseClick(find<IconButton>(QLatin1String(c().deleteIcon)), Qt::LeftButton);
        ASSERT_TRUE(waitForRecord());

        EXPECT_EQ(list().selectedRow(), list().findRowByTag(QVariant(neighbour))) << "row " << step.deleted << " deleted";
        EXPECT_EQ(shownKey(), neighbour) << "row " << step.deleted << " deleted";
        EXPECT_EQ(textOf(control()), stored(neighbour));
        EXPECT_TRUE(control()->isEnabled());
    }
}

// A record stored as the user chooses another row shows in its row what was stored, at once.
TEST_P(RecordPageTypingTest, TheRowShowsWhatWasStored)
{
    if (c().listedColumn < 0)
        GTEST_SKIP() << "the list shows none of the typed texts";
    storeRecords(1);
    openPage();
    QTest::mouseClick(find<IconButton>(QLatin1String(c().newIcon)), Qt::LeftButton);
    const qint64 created = shownKey();
    typeKeys(control(), QStringLiteral("Ecografia renal"));

    clickRow(list().findRowByTag(QVariant(qint64(1))));

    ASSERT_EQ(shownKey(), 1);
    EXPECT_EQ(stored(created), QStringLiteral("Ecografia renal"));
    EXPECT_EQ(list().cellText(list().findRowByTag(QVariant(created)), c().listedColumn), QStringLiteral("Ecografia renal"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// "Buscar" stores what was typed into the record shown before it searches. A search that lists
// that record keeps it shown; one that leaves it out empties the page, which then takes typing
// only where an emptied page makes a new record of it.
TEST_P(RecordPageTypingTest, ASearchThatLeavesTheShownRecordOutEmptiesThePage)
{
    storeRecords(3);
    const struct {
        const char* answer;
        QList<qint64> listed;
    } searches[] = {
        {"2026-03-03", {3}},
        {"2026-03-01", {1}},
        {"1999", {}},
    };
    for (const auto& search : searches) {
        openPage();
        const qint64 shown = shownKey();
        typeKeys(control(), QStringLiteral(" buscado"));
        const QString typed = textOf(control());

        SecondaryWindows::answerSearch(QLatin1String(search.answer));
        QTest::mouseClick(find<IconButton>(QLatin1String(c().searchIcon)), Qt::LeftButton);
        // The rows a search finds may be read away from the window's thread.
        ASSERT_TRUE(QTest::qWaitFor([&] { return listedKeys() == search.listed; })) << search.answer;

        EXPECT_EQ(stored(shown), typed) << search.answer;
        if (search.listed.contains(shown)) {
            EXPECT_EQ(textOf(control()), typed) << search.answer;
            EXPECT_TRUE(control()->isEnabled()) << search.answer;
            continue;
        }
        EXPECT_EQ(textOf(control()), QString()) << search.answer;
        if (!c().openWhenEmptied) {
            EXPECT_EQ(typingControls(), QStringList()) << search.answer;
            continue;
        }
        const int before = records();
        typeKeys(control(), QStringLiteral("Nuevo tras buscar"));
        QTest::mouseClick(find<IconButton>(QLatin1String(c().saveIcon)), Qt::LeftButton);
        EXPECT_EQ(records(), before + 1) << search.answer;
        EXPECT_EQ(stored(shownKey()), QStringLiteral("Nuevo tras buscar")) << search.answer;
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// With no record shown (none yet, or the one shown deleted) nothing on the page takes typing,
// whatever the specialty lays out; only a notes page emptied by a delete stays open for a new
// note.
TEST_P(RecordPageTypingTest, NoFieldTakesTypingWhileNoRecordIsShown)
{
    storeRecords(0);
    const auto open = [this] { return typingControls(); };
    for (int specialty = 1; specialty <= 6; ++specialty) {
        app().Especialidad = specialty;
        openPage();
        EXPECT_EQ(open(), QStringList()) << "specialty " << specialty;
    }

    QTest::mouseClick(find<IconButton>(QLatin1String(c().newIcon)), Qt::LeftButton);
    ASSERT_EQ(records(), 1);
    EXPECT_TRUE(control()->isEnabled());
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    QTest::mouseClick(find<IconButton>(QLatin1String(c().deleteIcon)), Qt::LeftButton);
    ASSERT_EQ(records(), 0);
    if (c().openWhenEmptied)
        EXPECT_TRUE(control()->isEnabled());
    else
        EXPECT_EQ(open(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Pages, RecordPageTypingTest, testing::ValuesIn(Pages),
                         [](const testing::TestParamInfo<RecordPage>& info) { return std::string(info.param.name); });
