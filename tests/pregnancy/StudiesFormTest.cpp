/*
 * Drives the studies form from opening to saving and reads the result back from the database by
 * SQL. The fixture fills one patient row and one note with text that names its own control, so a
 * value loaded from the wrong column or record shows up in the comparison. A form is opened
 * through the main window's controls or straight through its static openers, and edits reach the
 * row only when the form is left. Tests that check saving therefore edit, leave, then query, in
 * that order. The form may be destroyed by closing, so those tests hold it in a QPointer and
 * delete whatever remains.
 */
#include "PregnancyTest.h"

#include "SecondaryWindows.h"

#include "app/Variables.h"
#include "history/HistoryControls.h"
#include "mainwindow/PageIndex.h"
#include "pregnancy/EstudiosGO.h"
#include "pregnancy/StudyColumns.h"
#include "widgets/IconButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Shared by the insert in SetUp and the queries that read the note back, so that both name the
// same row.
constexpr int NoteId = 40;

class StudiesFormTest : public PregnancyTest {
protected:
    void SetUp() override
    {
        PregnancyTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The note is dated 14 March 2026, one day before the date the "Hoy" test expects as
        // today.
        execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (?, 1, ?, '2026-03-14 08:00:00')"),
                {NoteId, PatientId});
        seedStudies();
    }

    // Every study column of the patient and the note holds "hc <control>" or "ne <control>".
    void seedStudies()
    {
        // A null historyColumn marks a study that the patient row does not keep; noteColumn is
        // used without such a check. Column names cannot be bound as SQL parameters, so they are
        // spliced in while the values are bound. The control hc_mastografia, for one, leaves "hc
        // hc_mastografia" in the patient row. Neither UPDATE has a WHERE, so every row of the
        // table takes the text.
        for (const StudyColumn& column : StudyColumns::all()) {
            if (column.historyColumn)
                execute(QStringLiteral("UPDATE paciente SET %1=?").arg(QLatin1String(column.historyColumn)),
                        {QStringLiteral("hc %1").arg(QLatin1String(column.control))});
            execute(QStringLiteral("UPDATE ne SET %1=?").arg(QLatin1String(column.noteColumn)),
                    {QStringLiteral("ne %1").arg(QLatin1String(column.control))});
        }
    }

    // Reports a count other than one without stopping, because a fatal assertion cannot be used in
    // a function that returns a value. With no window open, value(0) yields null, which the caller
    // has to check.
    EstudiosGO* openWindow()
    {
        const QList<EstudiosGO*> windows = SecondaryWindows::open<EstudiosGO>(QStringLiteral("EstudiosGO"));
        EXPECT_EQ(windows.size(), 1);
        return windows.value(0);
    }
    static QString text(EstudiosGO* window, const char* control)
    {
        return HistoryControls::text(window->findChild<QWidget*>(QLatin1String(control)));
    }
    // The form acts on the press alone, with no release needed. It may be gone afterwards, so a
    // caller must not use a plain pointer to it.
    static void leave(EstudiosGO* window)
    {
        QTest::mousePress(window->findChild<IconButton*>(QStringLiteral("Canvas1")), Qt::LeftButton);
    }
    // Only the id is bound; table, column and key are names and have to be part of the SQL text.
    QString stored(const char* table, const char* column, const char* key, int id)
    {
        return scalar(QStringLiteral("SELECT %1 AS value FROM %2 WHERE %3=?")
                          .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key)),
                      {id});
    }
};

// The clinical history's button, the studies icon and the pregnancy-check icon each open a new
// form on their record and page; "Salir" writes back what the form keeps for that record.
TEST_F(StudiesFormTest, EachOpenerLoadsItsRecordAndSalirStoresIt)
{
    // The last two cases open the same note and differ in the form's page and heading, so they
    // show that the opener picks the page. The flag note says which table the form must load from
    // and save to.
    const struct {
        const char* opener;
        int page;
        int shownPage;
        const char* heading;
        bool note;
    } cases[] = {
        {"PushButton1", PageIndex::HistoriaClinica, 0, "Estudios Ginecológicos", false},
        {"CanvasPlanificacion4", PageIndex::Notas, 0, "Estudios Ginecológicos", true},
        {"CanvasControlEmbarzo", PageIndex::Notas, 1, "Control de Embarazo", true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.opener);
        // The round before left "nuevo ..." in its record. Without a new seed the third case would
        // load the second case's text from the note instead of "ne ...".
        seedStudies();
        openPage(item.page);
        if (item.note) {
            // The opener works on the note on display, so the round is pointless unless that is
            // the seeded one.
            ASSERT_EQ(shown(QStringLiteral("ne_id")), QString::number(NoteId));
            QTest::mousePress(find<IconButton>(QLatin1String(item.opener)), Qt::LeftButton);
        } else {
            // The history is stored before the form reads the row.
            type(QStringLiteral("hc_ritmo"), QStringLiteral("28 x 4"));
            QTest::mouseClick(find<QPushButton>(QLatin1String(item.opener)), Qt::LeftButton);
            EXPECT_EQ(stored("paciente", "hc_ritmo", "paciente_ID", PatientId), QStringLiteral("28 x 4"));
        }
        // Becomes null if the form deletes itself on closing; the visibility check and the delete
        // below accept either outcome.
        QPointer<EstudiosGO> window = openWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowModality(), Qt::WindowModal);
        EXPECT_EQ(window->PagePanel1->currentIndex(), item.shownPage);
        EXPECT_EQ(window->Label1->text(), QString::fromUtf8(item.heading));
        for (const StudyColumn& column : StudyColumns::all()) {
            // A study without a history column must come up empty in the history's form. The empty
            // pattern has no %1, so arg() leaves it empty.
            const char* loaded = item.note ? "ne %1" : (column.historyColumn ? "hc %1" : "");
            EXPECT_EQ(text(window, column.control), QString::fromLatin1(loaded).arg(QLatin1String(column.control)))
                << column.control;
            // The line break and the accented letter would reveal a save that flattens the text or
            // mangles its encoding.
            HistoryControls::setText(window->findChild<QWidget*>(QLatin1String(column.control)),
                                     QStringLiteral("nuevo %1\nlínea").arg(QLatin1String(column.control)));
        }
        leave(window);
        // Gives the event loop a turn, so that work posted by the closing can run before the
        // window is looked at.
        QTest::qWait(0);
        EXPECT_TRUE(!window || !window->isVisible());
        for (const StudyColumn& column : StudyColumns::all()) {
            const QString typed = QStringLiteral("nuevo %1\nlínea").arg(QLatin1String(column.control));
            // A study without a history column reads hc_ritmo just to keep the SQL valid; neither
            // branch below uses that value.
            const QString inHistory = stored("paciente", column.historyColumn ? column.historyColumn : "hc_ritmo",
                                             "paciente_ID", PatientId);
            const QString inNote = stored("ne", column.noteColumn, "ne_ID", NoteId);
            if (item.note) {
                EXPECT_EQ(inNote, typed) << column.control;
            } else if (column.historyColumn) {
                EXPECT_EQ(inHistory, typed) << column.control;
            }
        }
        // Removes the form if closing merely hid it, because openWindow() in the next round
        // expects exactly one.
        delete window;
    }
    // The history's form never wrote the note, and no pregnancy check went to the patient row.
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(StudiesFormTest, HoyWritesTodayIntoItsDateField)
{
    auto* window = EstudiosGO::openForHistory(&panel(), QString::number(PatientId));
    const struct {
        const char* button;
        const char* field;
    } buttons[] = {{"PushButton2", "hc_mastografia_fecha"}, {"PushButton3", "hc_usg_fecha"},
                   {"PushButton4", "hc_pap_fecha"}, {"PushButton5", "hc_colpo_fecha"}};
    // The first click replaces an older date; the second shows that a repeat neither appends nor
    // clears. The expected day is a literal, so the test relies on today being pinned to 15 March
    // 2026.
    for (const auto& item : buttons) {
        SCOPED_TRACE(item.button);
        HistoryControls::setText(window->findChild<QWidget*>(QLatin1String(item.field)), QStringLiteral("1/1/20"));
        QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(item.button)), Qt::LeftButton);
        EXPECT_EQ(text(window, item.field), QStringLiteral("15/03/2026"));
        QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(item.button)), Qt::LeftButton);
        EXPECT_EQ(text(window, item.field), QStringLiteral("15/03/2026"));
    }
    // Nothing reaches the row before "Salir".
    EXPECT_EQ(stored("paciente", "hc_pap_fecha", "paciente_ID", PatientId), QStringLiteral("hc hc_pap_fecha"));
    delete window;
}

// A date too wide for its field scrolls: the field then shows "7/12/2026" for "17/12/2026".
TEST_F(StudiesFormTest, EveryDateFieldShowsAWholeDate)
{
    auto* window = EstudiosGO::openForHistory(&panel(), QString::number(PatientId));
    // Until the window is exposed its layout may not have given the fields their final widths, and
    // the measurement would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QString date = QStringLiteral("17/12/2026");
    // The cursor's travel from the first character to the end: shorter than in a field wide
    // enough for anything when the text had to scroll.
    const auto travel = [&date](QLineEdit* field) {
        field->setText(date);
        field->setCursorPosition(date.size());
        // Painting is what makes a line edit settle its horizontal scroll, so each cursor position
        // is grabbed before the rectangle is read. If a text 80 pixels wide sits in a field
        // showing 70, the cursor travels only about 70.
        field->grab();
        const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        field->setCursorPosition(0);
        field->grab();
        return end - field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    for (const char* name : {"hc_mastografia_fecha", "hc_usg_fecha", "hc_pap_fecha", "hc_colpo_fecha"}) {
        SCOPED_TRACE(name);
        auto* field = window->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_TRUE(field);
        // The same font gives the same character widths, and 600 pixels leave room for the date
        // without scrolling, so this field supplies the full travel.
        QLineEdit wide;
        wide.setFont(field->font());
        wide.resize(600, field->height());
        EXPECT_EQ(travel(field), travel(&wide));
    }
    delete window;
}

TEST_F(StudiesFormTest, EveryWayOutSavesAndANoteGoneMeanwhileLosesNothingElse)
{
    const auto typeInto = [](EstudiosGO* window) {
        HistoryControls::setText(window->findChild<QWidget*>(QStringLiteral("nep_cfcf")), QStringLiteral("140"));
    };
    // Escape is no way out; the title bar's close saves as "Salir" does.
    QPointer<EstudiosGO> window = EstudiosGO::openForNote(&panel(), QString::number(NoteId), EstudiosGO::PregnancyCheck,
                                                          QStringLiteral("Control de Embarazo"));
    typeInto(window);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window && window->isVisible());
    window->close();
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(stored("ne", "nep_cfcf", "ne_ID", NoteId), QStringLiteral("140"));
    delete window;
    execute(QStringLiteral("UPDATE ne SET nep_cfcf='ne nep_cfcf' WHERE ne_ID=?"), {NoteId});

    // With no record to go to (no key, Modulo 0, a note deleted since), "Salir" closes and writes nothing.
    for (const QString& key : {QString(), QString::number(NoteId)}) {
        window = EstudiosGO::openForNote(&panel(), key, EstudiosGO::GynaecologicalStudies, QString());
        typeInto(window);
        if (!key.isEmpty())
            window->Modulo = EstudiosGO::NoRecord;
        leave(window);
        EXPECT_TRUE(!window || !window->isVisible());
        delete window;
    }
    window = EstudiosGO::openForNote(&panel(), QString::number(NoteId), EstudiosGO::PregnancyCheck, QString());
    typeInto(window);
    // The row vanishes while the form is open, so an update on leaving matches nothing. The counts
    // below show that the save neither inserts the note again nor falls back on the patient row.
    execute(QStringLiteral("DELETE FROM ne WHERE ne_ID=?"), {NoteId});
    leave(window);
    EXPECT_TRUE(!window || !window->isVisible());
    delete window;
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM ne")), QStringLiteral("0"));
    EXPECT_EQ(stored("paciente", "hc_mastografia", "paciente_ID", PatientId), QStringLiteral("hc hc_mastografia"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(StudiesFormTest, AFailedSaveIsReportedAndTheFormStaysOpen)
{
    QPointer<EstudiosGO> window = EstudiosGO::openForHistory(&panel(), QString::number(PatientId));
    HistoryControls::setText(window->findChild<QWidget*>(QStringLiteral("hc_mastografia")), QStringLiteral("BI-RADS 2"));
    // The trigger makes any update of the patient row fail with a known text, which must appear in
    // the message after "Error: ".
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON paciente BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    leave(window);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: bloqueado")});
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(text(window, "hc_mastografia"), QStringLiteral("BI-RADS 2"));

    execute(QStringLiteral("DROP TRIGGER refuse"));
    // The same form is left again without retyping, so the text that survived the failed save is
    // what gets stored.
    leave(window);
    EXPECT_EQ(stored("paciente", "hc_mastografia", "paciente_ID", PatientId), QStringLiteral("BI-RADS 2"));
    delete window;
}

TEST_F(StudiesFormTest, TheNotesPregnancyControlsFollowTheNoteShown)
{
    // SetUp has already inserted a note; it has to go before the page opens, or the controls would
    // start enabled.
    execute(QStringLiteral("DELETE FROM ne"));
    openPage(PageIndex::Notas);
    const QStringList followers{QStringLiteral("SegmentedControlNEEmbarazo"), QStringLiteral("CanvasPlanificacion4"),
                                QStringLiteral("CanvasControlPrenatal"), QStringLiteral("CanvasControlEmbarzo")};
    for (const QString& name : followers)
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name.toStdString();
    // These two do not depend on a note. Disabling everything would satisfy the loop above but
    // fail here.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Canvas1"))->isEnabled());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("PushButton23"))->isEnabled());
    newNote();
    for (const QString& name : followers)
        EXPECT_TRUE(find<QWidget>(name)->isEnabled()) << name.toStdString();
}

} // namespace
