#include "NotesTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoriaClinicaPage.h"
#include "mainwindow/PageIndex.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QString DeleteQuestion = QStringLiteral("¿Deseas eliminar la nota evolución seleccionada?");

} // namespace

// A new note starts with the vital signs of the page the user came from and the height the
// clinical history shows; from the patient page it carries none of the four.
TEST_F(NotesTest, ANewNoteCarriesTheVitalSignsOfThePageLeft)
{
    execute(QStringLiteral("UPDATE paciente SET hc_ta='120', hc_ta2='80', hc_temp='36.5', hc_peso='70', hc_talla='170' "
                           "WHERE paciente_ID=?"),
            {PatientId});
    const struct {
        int from;
        QStringList stored; // ne_ta, ne_ta2, ne_temp, ne_peso, ne_talla, ne_imc
    } cases[] = {
        {PageIndex::Pacientes, {"", "", "", "", "", ""}},
        {PageIndex::HistoriaClinica, {"120", "80", "36.5", "70", "170", "24.22"}},
    };
    int id = 0;
    for (const auto& c : cases) {
        openNotes(1, c.from);
        QTest::mouseClick(find<QWidget>(QStringLiteral("Canvas76")), Qt::LeftButton);
        ++id;
        const QMap<QString, QVariant> note = storedNote(id);
        ASSERT_FALSE(note.isEmpty()) << c.from;
        int i = 0;
        for (const char* column : {"ne_ta", "ne_ta2", "ne_temp", "ne_peso", "ne_talla", "ne_imc"})
            EXPECT_EQ(note[QLatin1String(column)].toString(), c.stored[i++]) << c.from << column;
        EXPECT_EQ(note[QStringLiteral("ne_IDn")].toString(), QString::number(id));
        EXPECT_EQ(note[QStringLiteral("paciente_ID")].toString(), QString::number(PatientId));
        EXPECT_EQ(note[QStringLiteral("ne_fecha")].toString(), QStringLiteral("2026-03-15 10:30:00"));
        EXPECT_EQ(list().selectedRow(), 0);
        EXPECT_EQ(shown(QStringLiteral("ne_id")), QString::number(id));
        EXPECT_EQ(shown(QStringLiteral("ne_talla")), c.stored[4]);
        EXPECT_EQ(panel().focusWidget(), find<QWidget>(QStringLiteral("ne_nota_medica")));
        EXPECT_EQ(find<SegmentedControl>(QStringLiteral("SegmentedControlNEEmbarazo"))->selectedIndex(), -1);
    }
}

// A height the history shows for another patient never reaches this patient's note.
TEST_F(NotesTest, ANewNoteTakesNoHeightOfAnotherPatient)
{
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, hc_talla) "
                           "VALUES (8, 'Sol', 'Eva', '155')"));
    app().Especialidad = 1;
    panel().historia().PacientesMostrarHC(QStringLiteral("8"));
    openNotes(1);
    page().Canvas76_MouseDown();
    EXPECT_EQ(storedNote(1)[QStringLiteral("ne_talla")].toString(), QString());
}

TEST_F(NotesTest, NewAfterASearchListsEveryNoteWithTheNewOneChosen)
{
    storeNote(1, 1, QStringLiteral("2026-03-01 10:00:00"), {{QStringLiteral("ne_motivo"), QStringLiteral("Control")}});
    storeNote(2, 2, QStringLiteral("2026-03-02 10:00:00"), {{QStringLiteral("ne_motivo"), QStringLiteral("Dolor")}});
    openNotes(1);
    page().searchWith({QStringLiteral("Control")});
    EXPECT_EQ(listedKeys(), QList<qint64>{1});
    page().Canvas76_MouseDown();
    EXPECT_EQ(listedKeys(), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(list().selectedRow(), 0);

    // "Guardar" after a search reselects the note saved, wherever the full list puts it.
    page().searchWith({QStringLiteral("Control")});
    list().selectRow(0);
    type(QStringLiteral("ne_nota_medica"), QStringLiteral("guardada"));
    page().Canvas77_MouseDown();
    EXPECT_EQ(listedKeys(), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(list().selectedRow(), 2);
    EXPECT_EQ(shown(QStringLiteral("ne_nota_medica")), QStringLiteral("guardada"));
    EXPECT_EQ(storedNote(1)[QStringLiteral("ne_psoap")].toString(), QStringLiteral("guardada"));
}

TEST_F(NotesTest, AFailedInsertIsReportedAndStoresNothing)
{
    openNotes(1);
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ne BEGIN SELECT RAISE(ABORT, 'solo lectura'); END"));
    page().Canvas76_MouseDown();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("DB Error: solo lectura")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM ne")), QStringLiteral("0"));
}

TEST_F(NotesTest, NewWithoutAPatientInsertsNothing)
{
    openNotes(1);
    Variables::mCurrentPacienteID.clear();
    page().Canvas76_MouseDown();
    page().NotasNuevo();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM ne")), QStringLiteral("0"));
}

// Confirmed, the note goes with its row and the next note shows; cancelled or refused by the
// database, list, page and table stay as they were.
TEST_F(NotesTest, DeletingTheNoteShown)
{
    const struct {
        const char* name;
        platform::Dialogs::Answer answer;
        bool failing;
        QList<qint64> listed;
        QString shownId;
        QStringList messages;
    } cases[] = {
        {"cancelled", platform::Dialogs::Answer::Cancel, false, {2, 1}, QStringLiteral("2"), {}},
        {"failing", platform::Dialogs::Answer::Action, true, {2, 1}, QStringLiteral("2"),
         {QStringLiteral("Error al eliminar la nota evolución: bloqueada")}},
        {"confirmed", platform::Dialogs::Answer::Action, false, {1}, QStringLiteral("1"), {}},
        {"the last one", platform::Dialogs::Answer::Action, false, {}, QString(), {}},
    };
    storeNote(1, 1, QStringLiteral("2026-03-01 10:00:00"));
    storeNote(2, 2, QStringLiteral("2026-03-02 10:00:00"), {{QStringLiteral("doc1"), QByteArray("%PDF-1.4")}});
    openNotes(1);
    for (const auto& c : cases) {
        if (c.failing)
            execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON ne BEGIN SELECT RAISE(ABORT, 'bloqueada'); END"));
        const qsizetype shownBefore = scriptedDialogs().messages().size();
        scriptedDialogs().expectConfirm(c.answer);
        QTest::mouseClick(find<QWidget>(QStringLiteral("Canvas78")), Qt::LeftButton);
        EXPECT_EQ(scriptedDialogs().confirmations().last().message, DeleteQuestion);
        EXPECT_EQ(scriptedDialogs().confirmations().last().explanation,
                  QStringLiteral("Esta nota medica se eliminara permanentemente."));
        EXPECT_EQ(listedKeys(), c.listed) << c.name;
        EXPECT_EQ(shown(QStringLiteral("ne_id")), c.shownId) << c.name;
        EXPECT_EQ(list().selectedRow(), list().findRowByTag(QVariant(c.shownId.toLongLong()))) << c.name;
        EXPECT_EQ(scriptedDialogs().messages().mid(shownBefore), c.messages) << c.name;
        EXPECT_EQ(storedNote(2).isEmpty(), !c.listed.contains(2)) << c.name;
        // The page stays open for what the user types next, even with no note left.
        EXPECT_TRUE(find<QWidget>(QStringLiteral("ne_nota_medica"))->isEnabled()) << c.name;
        EXPECT_TRUE(find<QWidget>(QStringLiteral("ne_motivo"))->isEnabled()) << c.name;
        if (c.failing)
            execute(QStringLiteral("DROP TRIGGER refuse"));
    }
    EXPECT_FALSE(database().SQLExecute(QStringLiteral("COMMIT"))); // no transaction left open

    // With no note on the page there is nothing to ask about.
    QTest::mouseClick(find<QWidget>(QStringLiteral("Canvas78")), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Antes de continuar, selecciona una nota evolución."));
}

// What is typed into the page emptied by deleting the last note goes into the field clicked,
// never to the list's type-ahead, and is stored as a new note of the patient.
TEST_F(NotesTest, TypingAfterDeletingTheLastNoteBecomesANewNote)
{
    storeNote(1, 1, QStringLiteral("2026-03-01 10:00:00"), {{QStringLiteral("ne_psoap"), QStringLiteral("Primera")}},
              PatientId + 1);
    storeNote(2, 1, QStringLiteral("2026-03-02 08:00:00")); // locked by now
    openNotes(1);
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    QTest::mouseClick(find<QWidget>(QStringLiteral("Canvas78")), Qt::LeftButton);
    ASSERT_TRUE(listedKeys().isEmpty());
    // Nothing of the note deleted stays in sight: neither its date nor its lock.
    auto* date = find<QWidget>(QStringLiteral("CocoaControlNotas"));
    auto* lock = find<QLabel>(QStringLiteral("PacienteFolio3"));
    EXPECT_TRUE(date->isHidden());
    EXPECT_EQ(lock->text(), QString());

    auto* psoap = find<QPlainTextEdit>(QStringLiteral("ne_nota_medica"));
    QApplication::setActiveWindow(psoap->window());
    QTest::mouseClick(psoap->viewport(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Revision"));
    EXPECT_EQ(psoap->toPlainText(), QStringLiteral("Revision"));
    EXPECT_EQ(list().selectedRow(), -1);
    EXPECT_EQ(shown(QStringLiteral("ne_id")), QString());

    QTest::mouseClick(find<QWidget>(QStringLiteral("Canvas77")), Qt::LeftButton);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM ne WHERE paciente_ID = 7 AND ne_psoap = 'Revision'")),
              QStringLiteral("1"));
    EXPECT_EQ(storedNote(1).value(QStringLiteral("ne_psoap")).toString(), QStringLiteral("Primera"));
    ASSERT_EQ(listedKeys().size(), 1);
    EXPECT_EQ(list().selectedRow(), 0);
    EXPECT_EQ(shown(QStringLiteral("ne_id")), QString::number(listedKeys().first()));
    EXPECT_EQ(psoap->toPlainText(), QStringLiteral("Revision"));
    EXPECT_FALSE(date->isHidden());
    EXPECT_EQ(lock->text(), QString());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}
