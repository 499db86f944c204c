/*
 * Deletes a patient through the page's menu and checks what is left in the database, the list, the
 * sheet and the current patient. The fixture fills the tables before the window first opens, the
 * test chooses patient 5, scripts the answer to the confirmation and then triggers the menu entry.
 * The answer has to be scripted first, since the question is asked while the entry is being
 * handled. The cases cover a confirmed, a cancelled, a failing and a slow deletion.
 */
#include "BackgroundWork.h"
#include "PatientPageTest.h"
#include "SlowDisk.h"

#include "app/Variables.h"
#include "widgets/RecordList.h"

namespace {

using Answer = platform::Dialogs::Answer;

// Patient 5 with a record in every table kept under a patient's key, and patient 6 with one note.
class PatientDeleteTest : public PatientPageTest {
protected:
    void SetUp() override
    {
        PatientPageTest::SetUp();
        if (HasFatalFailure())
            return;
        // Patient 6 was created later than patient 5, so the list, newest first, has Seis in row 0
        // and Cinco in row 1.
        storePatient(5, {{"paciente_apellidos", "Cinco"}, {"creacion", "2025-05-05 10:00:00"}});
        storePatient(6, {{"paciente_apellidos", "Seis"}, {"creacion", "2025-06-06 10:00:00"}});
        execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (1, 1, 5, '2025-05-05'), "
                               "(2, 1, 6, '2025-06-06')"));
        execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (1, 1, 5, '2025-05-05')"));
        // This row carries no patient key: it belongs to patient 5 only through prescription 1.
        execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med) VALUES (1, 'Paracetamol')"));
        execute(QStringLiteral("INSERT INTO embarazo (paciente_id, trimestre) VALUES (5, 'Primer Trimestre')"));
        execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (1, 1, 5, '2025-05-05')"));
        execute(QStringLiteral("INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID) VALUES (1, 1, 5)"));
        execute(QStringLiteral("INSERT INTO expediente (ID, paciente_ID, parametro_ID) VALUES (1, 5, 1)"));
        execute(QStringLiteral("INSERT INTO archivos (ID, paciente_ID) VALUES (1, 5)"));
    }

    // Rows kept under patient 5's key, over every table.
    int rowsOfPatient5()
    {
        // The fixture gives patient 5 one row in each of the nine tables, so the sum is 9 before a
        // deletion and 0 after a complete one. The rows of detalles_recetas are counted without a
        // condition because only patient 5 has a prescription.
        const QString count = scalar(QStringLiteral(
            "SELECT (SELECT count(*) FROM paciente WHERE paciente_ID = 5) + (SELECT count(*) FROM ne WHERE paciente_ID = 5)"
            " + (SELECT count(*) FROM receta WHERE paciente_ID = 5) + (SELECT count(*) FROM detalles_recetas)"
            " + (SELECT count(*) FROM embarazo WHERE paciente_id = 5) + (SELECT count(*) FROM imagenes WHERE paciente_ID = 5)"
            " + (SELECT count(*) FROM documentos WHERE paciente_ID = 5) + (SELECT count(*) FROM expediente WHERE paciente_ID = 5)"
            " + (SELECT count(*) FROM archivos WHERE paciente_ID = 5) AS value"));
        return count.toInt();
    }

    void choosePatient5()
    {
        // The assertion catches a changed list order before a test goes on to delete the wrong
        // patient.
        chooseRow(1);
        ASSERT_EQ(Variables::mCurrentPacienteID, QStringLiteral("5"));
    }
};
BACKGROUND_WORK_SUITE(PatientDeleteTest);

} // namespace

TEST_F(PatientDeleteTest, DeletingRemovesThePatientWithEveryRecordKeptUnderItsKey)
{
    choosePatient5();
    scriptedDialogs().expectConfirm(Answer::Action);

    chooseMenuEntry(QStringLiteral("Eliminar paciente"));

    ASSERT_EQ(scriptedDialogs().confirmations().size(), 1);
    const platform::Dialogs::Confirmation& asked = scriptedDialogs().confirmations().first();
    EXPECT_EQ(asked.message, QStringLiteral("¿Deseas eliminar el paciente seleccionado?"));
    EXPECT_EQ(asked.explanation, QStringLiteral("El paciente se eliminara permanentemente."));
    EXPECT_EQ(asked.actionCaption, QStringLiteral("Eliminar"));
    EXPECT_EQ(asked.cancelCaption, QStringLiteral("Cancelar"));
    EXPECT_EQ(rowsOfPatient5(), 0);
    // The other patient's note has to survive, which a deletion without a condition on the key
    // would fail.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM ne WHERE paciente_ID = 6")), QStringLiteral("1"));
    EXPECT_EQ(listedSurnames(), QStringList{"Seis"});
    EXPECT_TRUE(Variables::mCurrentPacienteID.isEmpty());
    EXPECT_TRUE(field("papellidos")->text().isEmpty());

    // A patient created now gets the freed key and finds nothing of the deleted one's.
    execute(QStringLiteral("DELETE FROM paciente WHERE paciente_ID = 6"));
    // With patient 6 gone and patient 4 stored, the highest key is 4, so the next patient gets 5.
    storePatient(4);
    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("5"));
    // Only the new patient's own row counts; a note or file left behind would make the sum 2 or
    // more.
    EXPECT_EQ(rowsOfPatient5(), 1);
}

TEST_F(PatientDeleteTest, CancellingOrHavingNoPatientDeletesNothing)
{
    // No row has been chosen yet, so the page shows a message and asks for no confirmation.
    chooseMenuEntry(QStringLiteral("Eliminar paciente"));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{"Antes de continuar, selecciona un paciente."});
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());

    choosePatient5();
    scriptedDialogs().expectConfirm(Answer::Cancel);
    chooseMenuEntry(QStringLiteral("Eliminar paciente"));

    EXPECT_EQ(rowsOfPatient5(), 9);
    EXPECT_EQ(listedSurnames(), (QStringList{"Seis", "Cinco"}));
    EXPECT_EQ(list()->selectedRow(), 1);
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("5"));
}

TEST_F(PatientDeleteTest, AFailedDeletionKeepsEverythingAndSaysWhy)
{
    // The trigger lets the deletion fail at one table in the middle of the work. Its text, "in
    // use", is the error that has to reach the user.
    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON documentos BEGIN SELECT RAISE(ABORT, 'in use'); END"));
    choosePatient5();
    scriptedDialogs().expectConfirm(Answer::Action);

    chooseMenuEntry(QStringLiteral("Eliminar paciente"));

    EXPECT_EQ(scriptedDialogs().messages(), QStringList{"Error al eliminar el paciente: in use"});
    EXPECT_EQ(rowsOfPatient5(), 9) << "rolled back, the rows deleted before the failure included";
    EXPECT_EQ(listedSurnames(), (QStringList{"Seis", "Cinco"}));
    EXPECT_EQ(Variables::mCurrentPacienteID, QStringLiteral("5"));
    EXPECT_EQ(field("papellidos")->text(), QStringLiteral("Cinco"));
}

// Deleting a patient with all of theirs takes as long as the disk does: the window draws
// meanwhile, and the patient leaves the list only once the deletion is committed.
TEST_F(PatientDeleteTest, DeletingLetsTheWindowDrawUntilItIsCommitted)
{
    choosePatient5();
    scriptedDialogs().expectConfirm(Answer::Action);
    double stall = 0;
    {
        const HeldWriteLock slowDisk(database().FilePath(), testKey(), SlowDiskHold);
        // Without the lock the deletion would meet no delay, and the short stall measured would
        // prove nothing.
        ASSERT_TRUE(slowDisk.held());
        // The stall is the longest time the window went without being served while the entry was
        // handled, not the time the deletion took.
        stall = longestStallDuring([&] { chooseMenuEntry(QStringLiteral("Eliminar paciente")); });
    }
    EXPECT_LT(stall, WaitedForTheDisk / 4) << "the window waited for the disk";
    // There is no further wait here, so the deletion has to be finished by the end of the block
    // above.
    EXPECT_EQ(rowsOfPatient5(), 0);
    EXPECT_EQ(listedSurnames(), QStringList{"Seis"});
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}
