#include "DatabaseTest.h"

class RecordSetTest : public DatabaseTest {
protected:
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
            patient.Column(QStringLiteral("foto"), QByteArray("\0\xff\xfe jpeg", 8));
            ASSERT_TRUE(database().InsertRecord(QStringLiteral("paciente"), patient)) << database().ErrorMessage().toStdString();
        }
    }
};

TEST_F(RecordSetTest, ReadsColumnsByNameWithNullAsEmptyText)
{
    std::optional<RecordSet> patient = database().IDPacientes(QStringLiteral("1"));
    ASSERT_TRUE(patient && !patient->AfterLastRow());
    EXPECT_EQ(patient->Text(QStringLiteral("PACIENTE_NOMBRE")), QStringLiteral("Paciente 1"));
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_edad")), QStringLiteral("35"));
    EXPECT_EQ(patient->Integer(QStringLiteral("paciente_edad")), 35);
    EXPECT_EQ(patient->Bytes(QStringLiteral("foto")), QByteArray("\0\xff\xfe jpeg", 8));
    EXPECT_TRUE(patient->IsNull(QStringLiteral("paciente_email")));
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_email")), QString());
    EXPECT_FALSE(patient->HasColumn(QStringLiteral("no_such_column")));
    EXPECT_EQ(patient->Text(QStringLiteral("no_such_column")), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(foto) AS value FROM paciente WHERE paciente_ID = 1")), QStringLiteral("blob"));

    std::optional<RecordSet> all = database().SQLSelect(QStringLiteral("SELECT * FROM paciente ORDER BY paciente_ID"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->RecordCount(), 2);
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
    patient->Assign(QStringLiteral("paciente_email"), QStringLiteral("'; DROP TABLE paciente; --"));
    patient->Assign(QStringLiteral("doc1"), QByteArray("%PDF\0", 5));
    EXPECT_EQ(patient->Text(QStringLiteral("paciente_nombre")), QStringLiteral("María José"));
    ASSERT_TRUE(patient->Update()) << database().ErrorMessage().toStdString();
    patient->Close();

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
