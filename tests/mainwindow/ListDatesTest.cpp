/*
 * Gives one patient a note, a prescription, an imaging report and a document, all dated 17
 * December 2026, then has each list filled and reads back the cell that holds the date. The cases
 * differ only in how the list is filled and which column is read, so a single loop holds the
 * checks for the four record pages and the notes overview.
 */
#include "EnglishSystem.h"
#include "SignedInTest.h"

#include "dialogs/ayuda_inicioDX.h"
#include "documents/DocumentosPage.h"
#include "imaging/ImagenesPage.h"
#include "notes/NotasPage.h"
#include "prescriptions/RecetasPage.h"
#include "widgets/RecordList.h"

#include <functional>

// The record lists show their dates in the interface's Spanish, whatever the system's language.
class ListDatesTest : public SignedInTest {
    // Constructed with the fixture before SetUp() runs and destroyed after TearDown(), so it spans
    // the whole test.
    EnglishSystem englishSystem_;
};

TEST_F(ListDatesTest, EveryListShowsTheAbbreviatedSpanishDate)
{
    const QString patient = QStringLiteral("1");
    // The patient's own date, 5 January, differs from the records', so a list showing it by
    // mistake would fail.
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (1, 'Ruiz', 'Ana', '2026-01-05 09:00:00')"));
    // Notes and prescriptions are stored with a time, imaging reports and documents with a bare
    // date; both forms must give the same text.
    execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (1, 1, 1, '2026-12-17 09:30:00')"));
    execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (1, 1, 1, '2026-12-17 18:40:00')"));
    execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo) "
                           "VALUES (1, 1, 1, '2026-12-17', 'Ultrasonido')"));
    execute(QStringLiteral("INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_creacion, doc_titulo) "
                           "VALUES (1, 1, 1, '2026-12-17', 'Constancia')"));

    struct Case {
        const char* list;
        std::function<RecordList*()> fill;
        int column;
    };
    const Case cases[] = {
        {"notes",
         [&] {
             panel().notas().NotasLista(patient, QString());
             return find<RecordList>(QStringLiteral("ListboxNotas"));
         },
         2},
        {"prescriptions",
         [&] {
             panel().recetas().RecetasLista(patient, QString());
             return find<RecordList>(QStringLiteral("ListboxRecetas"));
         },
         2},
        {"imaging reports",
         [&] {
             panel().imagenes().ImagenesLista(patient, QString());
             return find<RecordList>(QStringLiteral("ListboxImagenes"));
         },
         2},
        {"documents",
         [&] {
             panel().documentos().DocumentosLista(patient, QString());
             return find<RecordList>(QStringLiteral("ListboxDocumentos"));
         },
         2},
        {"notes overview",
         [&] {
             // This list is looked up by type alone, under the dialog's instance rather than the
             // main window.
             ayuda_inicioDX::instance()->Lista(patient);
             return ayuda_inicioDX::instance()->findChild<RecordList*>();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        RecordList* list = c.fill();
        ASSERT_TRUE(list);
        // With exactly one row, row 0 below can only be the record inserted above.
        ASSERT_EQ(list->rowCount(), 1);
        EXPECT_EQ(list->cellText(0, c.column), QStringLiteral("17 dic 2026"));
    }
}
