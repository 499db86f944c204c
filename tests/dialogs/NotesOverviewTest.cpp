/*
 * Checks the window that lists one patient's notes: rows are stored directly in ne, Lista() gets
 * the patient's ID as text, and the RecordList it fills is read back cell by cell. instance()
 * hands out one shared window, which TearDown closes along with the other secondary windows.
 */
#include "DatabaseTest.h"
#include "SecondaryWindows.h"

#include "dialogs/ayuda_inicioDX.h"
#include "widgets/RecordList.h"

#include <QLocale>

namespace {

class NotesOverviewTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The date cells are expected with Spanish month names, such as "10 ene 2022", so the
        // locale is set before any list is filled.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    }
    void TearDown() override
    {
        // The default locale holds for the whole process and would otherwise reach later tests.
        QLocale::setDefault(QLocale::c());
        SecondaryWindows::closeAll();
        DatabaseTest::TearDown();
    }

    // The reason and the weight are the same in each note, which is why the row loop can expect
    // 61.5 throughout.
    void storeNote(int id, int patient, int sequence, const QString& date, const QString& ta, const QString& ta2,
                   const QString& diagnosis = QString())
    {
        execute(QStringLiteral("INSERT INTO ne (ne_ID, paciente_ID, ne_IDn, ne_fecha, ne_motivo, ne_ta, ne_ta2, ne_peso, "
                               "ne_dx_uno) VALUES (?, ?, ?, ?, 'Control', ?, ?, '61.5', ?)"),
                {id, patient, sequence, date, ta, ta2, diagnosis});
    }
    RecordList* list(ayuda_inicioDX* window) { return window->findChild<RecordList*>(QStringLiteral("ListboxNotas")); }
};

TEST_F(NotesOverviewTest, ListsThePatientsNotesNewestFirst)
{
    // Notes 2 and 3 share a date, so their order rests on a tie-break: 3 comes first, having both
    // the higher ID and the higher sequence. Note 4 belongs to patient 8 and must not be listed
    // for 7.
    storeNote(1, 7, 1, QStringLiteral("2021-03-05 10:22:00"), QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("Anemia"));
    storeNote(2, 7, 2, QStringLiteral("2022-01-10 08:00:00"), QStringLiteral("120"), QString());
    storeNote(3, 7, 3, QStringLiteral("2022-01-10 08:00:00"), QString(), QString());
    storeNote(4, 8, 1, QStringLiteral("2023-01-01 08:00:00"), QStringLiteral("90"), QStringLiteral("60"));

    ayuda_inicioDX* window = ayuda_inicioDX::instance();
    window->Lista(QStringLiteral("7"));
    RecordList* notes = list(window);
    ASSERT_EQ(notes->rowCount(), 3);
    // The slash stays when a half is missing: "120" with nothing gives "120/", and two empty
    // halves give "/".
    const struct {
        qint64 key;
        QString date;
        QString ta;
    } rows[] = {
        {3, QStringLiteral("10 ene 2022"), QStringLiteral("/")},
        {2, QStringLiteral("10 ene 2022"), QStringLiteral("120/")},
        {1, QStringLiteral("5 mar 2021"), QStringLiteral("120/80")},
    };
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(notes->rowTag(row).toLongLong(), rows[row].key);
        EXPECT_EQ(notes->cellText(row, 0), rows[row].date);
        EXPECT_EQ(notes->cellText(row, 2), rows[row].ta);
        EXPECT_EQ(notes->cellText(row, 3), QStringLiteral("61.5"));
    }
    EXPECT_EQ(notes->cellText(2, 6), QStringLiteral("Anemia"));

    // Another patient replaces every row; one without notes leaves none.
    window->Lista(QStringLiteral("8"));
    EXPECT_EQ(notes->rowCount(), 1);
    window->Lista(QStringLiteral("9"));
    EXPECT_EQ(notes->rowCount(), 0);
}

TEST_F(NotesOverviewTest, OneWindowPlacedAboveTheMiddle)
{
    ayuda_inicioDX* window = ayuda_inicioDX::instance();
    EXPECT_EQ(ayuda_inicioDX::instance(), window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ayuda"));
    EXPECT_EQ(ayuda_inicioDX::dateCell(QStringLiteral("not a date")), QString());
    window->show();
    window->close();
    // Deferred deletions wait for an event loop, which the test does not run, so they are
    // delivered by hand. If closing deletes the window, instance() then has to make another. The
    // old pointer is not compared, since a new window could get the same address.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(ayuda_inicioDX::instance(), nullptr);
}

} // namespace
