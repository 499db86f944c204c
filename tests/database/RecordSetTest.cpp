/*
 * Checks record sets against a practice file that starts each test with two patients. Reading goes
 * through a select that yields a set standing on its first row; changes go through Edit, then
 * Assign for each column, then Update, which writes the current row back. Results are read again
 * with a fresh select, partly over a second connection, so that they show what reached the file
 * and not what the set remembers. The last two tests watch the size of SQLite's write-ahead log
 * beside the file while large rows are written.
 */
#include "DatabaseTest.h"

#include <QFileInfo>

class RecordSetTest : public DatabaseTest {
protected:
    // An ASSERT that fails in the base SetUp returns from that function alone, so the failure is
    // looked up here before the database is used. The patients get IDs 1 and 2 and no email, which
    // leaves paciente_email NULL for the tests that need a NULL.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int id : {1, 2}) {
            DatabaseRecord patient;
            patient.Column(QStringLiteral("paciente_ID"), id);
            patient.Column(QStringLiteral("paciente_nombre"), QStringLiteral("Paciente %1").arg(id));
            patient.Column(QStringLiteral("paciente_edad"), QStringLiteral("35"));
            // The length is given because the bytes begin with a zero: read as a C string, the
            // literal would end there and give an empty array. The 8 are three binary bytes, a
            // space and "jpeg".
            patient.Column(QStringLiteral("foto"), QByteArray("\0\xff\xfe jpeg", 8));
            ASSERT_TRUE(database().InsertRecord(QStringLiteral("paciente"), patient)) << database().ErrorMessage().toStdString();
        }
    }
};

TEST_F(RecordSetTest, ReadsColumnsByNameWithNullAsEmptyText)
{
    std::optional<RecordSet> patient = database().IDPacientes(QStringLiteral("1"));
    ASSERT_TRUE(patient && !patient->AfterLastRow());
    // The column was written in lower case and is asked for in upper case, so the lookup by name
    // must ignore case.
    EXPECT_EQ(patient->Text(QStringLiteral("PACIENTE_NOMBRE")), QStringLiteral("Paciente 1"));
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_edad")), QStringLiteral("35"));
    EXPECT_EQ(patient->Integer(QStringLiteral("paciente_edad")), 35);
    EXPECT_EQ(patient->Bytes(QStringLiteral("foto")), QByteArray("\0\xff\xfe jpeg", 8));
    EXPECT_TRUE(patient->IsNull(QStringLiteral("paciente_email")));
    // QString() compares equal to any empty text, so this line cannot tell NULL from ''; the
    // IsNull check before it does that.
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_email")), QString());
    EXPECT_FALSE(patient->HasColumn(QStringLiteral("no_such_column")));
    EXPECT_EQ(patient->Text(QStringLiteral("no_such_column")), QString());
    // SQLite keeps a type with each value. This makes sure that the picture went in as a blob and
    // not as text, which the equal bytes above would not show.
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(foto) AS value FROM paciente WHERE paciente_ID = 1")), QStringLiteral("blob"));

    std::optional<RecordSet> all = database().SQLSelect(QStringLiteral("SELECT * FROM paciente ORDER BY paciente_ID"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->RecordCount(), 2);
    // One step from the first row must land on patient 2. Had RecordCount moved the set, the row
    // read next would be another.
    all->MoveNext();
    EXPECT_EQ(all->Text(QStringLiteral("paciente_ID")), QStringLiteral("2"));
    EXPECT_EQ(all->RecordCount(), 2) << "counting does not move the record set";
    all->MoveNext();
    EXPECT_TRUE(all->AfterLastRow());
}

TEST_F(RecordSetTest, UpdateWritesTheAssignedColumnsOfTheCurrentRowOnly)
{
    std::optional<RecordSet> patient = database().IDPacientes(QStringLiteral("2"));
    ASSERT_TRUE(patient && !patient->AfterLastRow());
    patient->Edit();
    patient->Assign(QStringLiteral("paciente_nombre"), QStringLiteral("María José"));
    // The quote would end an SQL literal if the value were pasted into the statement. Stored as
    // plain data, it comes back character for character further down.
    patient->Assign(QStringLiteral("paciente_email"), QStringLiteral("'; DROP TABLE paciente; --"));
    // Five bytes, the last of them zero, so a write that stopped at a zero byte would store four.
    patient->Assign(QStringLiteral("doc1"), QByteArray("%PDF\0", 5));
    // An assigned value can be read from the set before Update has written it.
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_nombre")), QStringLiteral("María José"));
    ASSERT_TRUE(patient->Update()) << database().ErrorMessage().toStdString();
    patient->Close();

    // Read through the file's second opening, after the first set is closed. Row 1 must be as
    // SetUp left it, and the age in row 2, which was not assigned, must still be 35.
    std::optional<RecordSet> stored = reader().SQLSelect(QStringLiteral("SELECT * FROM paciente ORDER BY paciente_ID"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Text(QStringLiteral("paciente_nombre")), QStringLiteral("Paciente 1"));
    EXPECT_TRUE(stored->IsNull(QStringLiteral("paciente_email")));
    stored->MoveNext();
    EXPECT_EQ(stored->Text(QStringLiteral("paciente_nombre")), QStringLiteral("María José"));
    EXPECT_EQ(stored->Text(QStringLiteral("paciente_email")), QStringLiteral("'; DROP TABLE paciente; --"));
    EXPECT_EQ(stored->Bytes(QStringLiteral("doc1")), QByteArray("%PDF\0", 5));
    EXPECT_EQ(stored->Text(QStringLiteral("paciente_edad")), QStringLiteral("35"));
}

TEST_F(RecordSetTest, UpdateFailuresAreReportedAndChangeNothing)
{
    struct Case {
        const char* name;
        QString select;
        QString column;
        QString messagePart;
    };
    // Each select returns a row, so the refusal has to come from Update. LEFT JOIN ... ON 0
    // matches nothing yet keeps the patient, giving one row with a NULL ne_ID. In the last case
    // the alias upper(...) AS paciente_nombre bears the name of a real column, so a check by name
    // alone would let the write through.
    const Case cases[] = {
        {"unknown column", "SELECT * FROM paciente WHERE paciente_ID = 1", "paciente_apodo", "no such column"},
        {"joined rows", "SELECT paciente.*, ne.ne_ID FROM paciente LEFT JOIN ne ON 0 WHERE paciente.paciente_ID = 1",
         "paciente_nombre", "no se pueden actualizar"},
        {"computed column", "SELECT paciente_ID, upper(paciente_nombre) AS paciente_nombre FROM paciente WHERE paciente_ID = 1",
         "paciente_nombre", "no se pueden actualizar"},
    };
    for (const Case& c : cases) {
        std::optional<RecordSet> rows = database().SQLSelect(c.select);
        ASSERT_TRUE(rows && !rows->AfterLastRow()) << c.name;
        rows->Edit();
        rows->Assign(c.column, QStringLiteral("changed"));
        EXPECT_FALSE(rows->Update()) << c.name;
        EXPECT_TRUE(database().Error()) << c.name;
        EXPECT_TRUE(database().ErrorMessage().contains(c.messagePart)) << c.name << ": " << database().ErrorMessage().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(paciente_nombre) AS value FROM paciente")),
              QStringLiteral("Paciente 1,Paciente 2"));
}

// An Update in a loop over rows: each row is written once and the loop goes on where it was.
TEST_F(RecordSetTest, UpdatesInALoopReachEveryRowOnce)
{
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_nombre) VALUES (3, 'Paciente 3')"));
    std::optional<RecordSet> rows = database().SQLSelect(QStringLiteral("SELECT * FROM paciente ORDER BY paciente_ID"));
    ASSERT_TRUE(rows);
    QStringList visited;
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
        visited.append(rows->Text(QStringLiteral("paciente_ID")));
        rows->Edit();
        // The new age is ten times the ID, 10, 20 and 30, so a value written to the wrong row or a
        // row left out shows in the final list. The order of the set rests on paciente_ID, which
        // the loop leaves alone.
        rows->Assign(QStringLiteral("paciente_edad"), rows->Integer(QStringLiteral("paciente_ID")) * 10);
        ASSERT_TRUE(rows->Update()) << database().ErrorMessage().toStdString();
        EXPECT_EQ(rows->Text(QStringLiteral("paciente_nombre")), QStringLiteral("Paciente ") + visited.last())
            << "the row stays readable after its update";
        // Patient 3 was inserted without a picture, and a NULL blob reads as an empty array.
        EXPECT_EQ(rows->Bytes(QStringLiteral("foto")), visited.last() == QLatin1String("3") ? QByteArray() : QByteArray("\0\xff\xfe jpeg", 8));
    }
    EXPECT_EQ(visited, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(paciente_edad) AS value FROM paciente")), QStringLiteral("10,20,30"));
}

// A day of saves of a report holding a large picture, each through a record set that reads the
// whole row: every save is seen by another connection at once, the log is checkpointed behind
// the saves instead of growing with each, and closing has little left to copy back.
TEST_F(RecordSetTest, RepeatedSavesOfALargeRecordKeepTheLogSmall)
{
    // The array starts uninitialized, so the loop must set each of its 3,145,728 bytes. The
    // product is shifted and cut to its low byte: i = 0 gives 0, i = 1 gives 0xBB.
    QByteArray picture(3 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char((i * 2654435761u) >> 13);
    execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo, img_foto1) "
                           "VALUES (7, 1, 1, '2026-01-05', 'Ultrasonido', ?)"),
            {picture});
    const QString log = database().FilePath() + QStringLiteral("-wal");
    std::optional<QelDatabase> other(std::in_place);
    QString failure;
    ASSERT_TRUE(other->SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();
    qint64 largestLog = 0;
    for (int save = 1; save <= 20; ++save) {
        std::optional<RecordSet> report = database().IDImagenes(QStringLiteral("7"));
        ASSERT_TRUE(report && !report->AfterLastRow());
        ASSERT_EQ(report->Bytes(QStringLiteral("img_foto1")).size(), picture.size());
        report->Edit();
        report->Assign(QStringLiteral("img_titulo"), QStringLiteral("Ultrasonido %1").arg(save));
        ASSERT_TRUE(report->Update()) << database().ErrorMessage().toStdString();
        report->Close();
        {
            // The inner block ends this read before the next save. In SQLite a read still open on
            // another connection can keep a checkpoint from finishing and the log from starting
            // over.
            std::optional<RecordSet> seen = other->SQLSelect(QStringLiteral("SELECT img_titulo FROM imagenes WHERE img_ID = 7"));
            ASSERT_TRUE(seen && !seen->AfterLastRow());
            EXPECT_EQ(seen->Text(QStringLiteral("img_titulo")), QStringLiteral("Ultrasonido %1").arg(save));
        }
        largestLog = std::max(largestLog, QFileInfo(log).size());
    }
    // The bound is three pictures, 9 MiB. If each of the 20 saves added its own copy of the row,
    // the log would near 60 MiB.
    EXPECT_LT(largestLog, 3 * picture.size()) << "the log reached " << largestLog << " bytes";

    // SQLite copies the log back and deletes it when the last connection closes, so the second one
    // has to go first.
    other.reset();
    database().Close(); // the last connection: it copies the log back into the file
    EXPECT_FALSE(QFileInfo::exists(log)) << "the log was not copied back whole";
}

// Attaching a large file grows the log past its limit: the write that grew it empties it, so
// the next save has nothing to cut back.
TEST_F(RecordSetTest, ALargeWriteLeavesASmallLogBehind)
{
    const QByteArray video(24 * 1024 * 1024, 'v');
    execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo, img_foto1) "
                           "VALUES (8, 1, 1, '2026-01-05', 'Video', ?)"),
            {video});

    // Measured right after the 24 MiB insert, with no further write that could have emptied the
    // log. The length read next shows that the video itself is whole.
    EXPECT_LE(QFileInfo(database().FilePath() + QStringLiteral("-wal")).size(), 4 * 1024 * 1024);
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(img_foto1) AS value FROM imagenes WHERE img_ID = 8")),
              QString::number(video.size()));
}
