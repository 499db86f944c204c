/*
 * Opens the template manager on a database prepared with plain SQL, clicks its sample button, and
 * compares the dialog messages, the list's row count and the stored rows. The tests share
 * `manager`, which load() sets by opening the window and clicking at once, so the rows and
 * triggers a test relies on must be in place before load() is called. Messages pile up in the
 * scripted dialogs from one load to the next, which is why the test that loads three times looks
 * at the last one.
 */
#include "DatabaseTest.h"
#include "SecondaryWindows.h"

#include "templates/Plantillas.h"
#include "templates/SampleTemplates.h"
#include "widgets/RecordList.h"

#include <QPushButton>

namespace {

class SampleTemplatesTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        // Windows go first, while what the base class takes down still stands.
        SecondaryWindows::closeAll();
        DatabaseTest::TearDown();
    }

    void load()
    {
        manager = Plantillas::open();
        // The button is found by object name, so renaming it in the window means renaming it here.
        manager->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
    }
    RecordList* list() { return manager->findChild<RecordList*>(QStringLiteral("Listbox1")); }

    Plantillas* manager = nullptr;
};

TEST_F(SampleTemplatesTest, OneClickAddsTheSevenTemplatesAfterTheHighestKey)
{
    // With a row at key 40 the new keys have to start at 41. The code PROPIA matches none of the
    // samples, so the list ends at 1 + 7 = 8 rows.
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo) VALUES (40, 'PROPIA')"));
    load();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Se añadieron 7 plantillas de ejemplo")});
    EXPECT_EQ(list()->rowCount(), 8);

    const struct {
        const char* code;
        const char* name;
        // Pieces between carriage returns, one more than the returns themselves: the last sample
        // has five returns and so six pieces, the first of them empty.
        int lines;
    } expected[] = {
        {"COLPO", "COLPOSCOPÍA", 21},
        {"USG-GEN", "ULTRASONIDO GENERAL", 29},
        {"USG-OBS", "ULTRASONIDO OBSTETRICO", 21},
        {"USG-OBS-T", "ULTRASONIDO OBSTETRICO  TRANSVAGINAL", 16},
        {"USG-VAG", "ULTRASONIDO PELVICO TRANSVAGINAL", 18},
        {"USG-GEM", "ULTRASONIDO  GEMELAR", 24},
        {"RECOMENDACIONES", "RECOMENDACIONES", 6},
    };
    // Sorting by key lets the rows be walked in step with `expected`, which thereby fixes the
    // order of insertion too.
    std::optional<RecordSet> rows =
        reader().SQLSelect(QStringLiteral("SELECT * FROM plantillas WHERE pl_ID > 40 ORDER BY pl_ID"));
    ASSERT_TRUE(rows);
    int key = 41;
    for (const auto& sample : expected) {
        ASSERT_FALSE(rows->AfterLastRow()) << sample.code;
        EXPECT_EQ(rows->Integer(QStringLiteral("pl_ID")), key++);
        EXPECT_EQ(rows->Text(QStringLiteral("pl_codigo")), QString::fromUtf8(sample.code));
        EXPECT_EQ(rows->Text(QStringLiteral("pl_nombre")), QString::fromUtf8(sample.name));
        const QString content = rows->Text(QStringLiteral("pl_contendio"));
        EXPECT_FALSE(content.contains(QLatin1Char('\n'))) << sample.code;
        EXPECT_EQ(content.split(QLatin1Char('\r')).size(), sample.lines) << sample.code;
        // Accented letters must be single code points. An O followed by a combining accent looks
        // the same but compares unequal.
        EXPECT_EQ(content, content.normalized(QString::NormalizationForm_C)) << sample.code;
        rows->MoveNext();
    }
    EXPECT_TRUE(rows->AfterLastRow());

    const QList<SampleTemplates::Template> samples = SampleTemplates::all();
    EXPECT_EQ(samples.at(6).content, QStringLiteral("\r1. Dieta y ejercicio\r2. Medidas generales\r3. Cuidado de salud bucal"
                                                    "\r4. Suplementos alimenticios\r5. Cita en 2 meses"));
    // Counted with its leading return, each item gives 21 + 21 + 26 + 28 + 19 = 115 characters.
    EXPECT_EQ(samples.at(6).content.size(), 115);
    EXPECT_TRUE(samples.at(0).content.startsWith(QStringLiteral("\r\r\rANTECEDENTES DE IMPORTANCIA\rFUM:\r")));
    EXPECT_TRUE(samples.at(0).content.contains(QStringLiteral("\rREGION ANO-PERINEAL:  Normal\r")));
    // Spacing and spelling are pinned as they stand, so editing a sample's text means editing
    // these checks too.
    EXPECT_TRUE(samples.at(2).content.contains(QStringLiteral("\r CIRCUNFERENCIA ABDOMINAL      CM, QUE CORRESPONDE A      SDG.\r")));
    EXPECT_TRUE(samples.at(5).content.startsWith(QStringLiteral("\r\rSE PROCEDE ARELIZAR ULTRASONIDO OBSTETRICO EN TIEMPO REAL CON TRANSDUCTOR VOLUMETRICO.\r")));
    EXPECT_EQ(samples.at(5).content.size(), 1397);
}

TEST_F(SampleTemplatesTest, AFailingInsertLeavesNoneOfTheSeven)
{
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo) VALUES (1, 'PROPIA')"));
    // The refused code is the one inserted last, so six inserts have gone through when the error
    // comes. A count of 1 afterwards shows they were undone.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON plantillas WHEN NEW.pl_codigo = 'RECOMENDACIONES' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    load();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: refused")});
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM plantillas"))->RecordCount(), 1);
    EXPECT_EQ(list()->rowCount(), 1);
    // The transaction is over: the next write stands on its own.
    execute(QStringLiteral("DROP TRIGGER refuse"));
    load();
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM plantillas"))->RecordCount(), 8);
}

TEST_F(SampleTemplatesTest, ALaterLoadAddsOnlyTheTemplatesThatAreMissing)
{
    load();
    // One sample deleted, one whose content the user changed, one of the user's own under a
    // sample's code: only the first two come back.
    execute(QStringLiteral("DELETE FROM plantillas WHERE pl_codigo='USG-GEN'"));
    execute(QStringLiteral("UPDATE plantillas SET pl_contendio='Propio' WHERE pl_codigo='COLPO'"));
    execute(QStringLiteral("INSERT INTO plantillas (pl_codigo, pl_nombre, pl_contendio) VALUES ('USG-VAG', 'Mía', 'x')"));
    load();
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Se añadieron 2 plantillas de ejemplo"));
    // Seven loaded, one deleted and one of the user's own make seven again; the two that come back
    // make nine.
    EXPECT_EQ(list()->rowCount(), 9);
    // COLPO is there twice, edited and fresh, USG-VAG twice, the sample and the user's, and
    // USG-GEN once.
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT * FROM plantillas WHERE pl_codigo IN ('COLPO', 'USG-GEN', 'USG-VAG')"))
                  ->RecordCount(),
              5);

    load();
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Se añadieron 0 plantillas de ejemplo"));
    EXPECT_EQ(list()->rowCount(), 9);
}

} // namespace
