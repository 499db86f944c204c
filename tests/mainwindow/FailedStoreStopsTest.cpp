#include "SignedInTest.h"

#include "ShownText.h"

#include "app/StoredPictureReader.h"
#include "app/Variables.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "widgets/RecordList.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace {

enum Step { Close, OtherPage, OwnLabel, Toolbar };

struct Case {
    const char* name;
    int page;
    const char* openedBy; // pressed on the patient page, or the toolbar's item; none for the patient page
    const char* control;
    const char* table;
    const char* column;
    const char* key;
    Step step;
    const char* label; // pressed for OtherPage and OwnLabel; the toolbar's item for Toolbar
};

const Case Cases[] = {
    {"CardClose", PageIndex::Pacientes, nullptr, "papellidos", "paciente", "paciente_apellidos", "paciente_ID", Close, nullptr},
    {"CardOther", PageIndex::Pacientes, nullptr, "papellidos", "paciente", "paciente_apellidos", "paciente_ID", OtherPage, "MenuNE"},
    {"CardToolbar", PageIndex::Pacientes, nullptr, "papellidos", "paciente", "paciente_apellidos", "paciente_ID", Toolbar, "Centro"},
    {"HistoryClose", PageIndex::HistoriaClinica, "MenuHC", "hc_residencia", "paciente", "hc_residencia", "paciente_ID", Close, nullptr},
    {"HistoryOther", PageIndex::HistoriaClinica, "MenuHC", "hc_residencia", "paciente", "hc_residencia", "paciente_ID", OtherPage, "MenuRecetas2"},
    {"HistoryOwn", PageIndex::HistoriaClinica, "MenuHC", "hc_residencia", "paciente", "hc_residencia", "paciente_ID", OwnLabel, "MenuHC2"},
    {"HistoryToolbar", PageIndex::HistoriaClinica, "MenuHC", "hc_residencia", "paciente", "hc_residencia", "paciente_ID", Toolbar, "Centro"},
    {"NoteClose", PageIndex::Notas, "MenuNE", "ne_nota_medica", "ne", "ne_psoap", "ne_ID", Close, nullptr},
    {"NoteOther", PageIndex::Notas, "MenuNE", "ne_nota_medica", "ne", "ne_psoap", "ne_ID", OtherPage, "MenuPacientes3"},
    {"NoteOwn", PageIndex::Notas, "MenuNE", "ne_nota_medica", "ne", "ne_psoap", "ne_ID", OwnLabel, "MenuNE3"},
    {"NoteToolbar", PageIndex::Notas, "MenuNE", "ne_nota_medica", "ne", "ne_psoap", "ne_ID", Toolbar, "Cuenta"},
    {"PrescriptionClose", PageIndex::Recetas, "MenuRecetas", "re_fc", "receta", "re_fc", "re_ID", Close, nullptr},
    {"PrescriptionOther", PageIndex::Recetas, "MenuRecetas", "re_fc", "receta", "re_fc", "re_ID", OtherPage, "MenuIMG4"},
    {"PrescriptionOwn", PageIndex::Recetas, "MenuRecetas", "re_fc", "receta", "re_fc", "re_ID", OwnLabel, "MenuRecetas4"},
    {"PrescriptionToolbar", PageIndex::Recetas, "MenuRecetas", "re_fc", "receta", "re_fc", "re_ID", Toolbar, "Galeria"},
    {"ImagingClose", PageIndex::Imagenes, "MenuIMG", "img_titulo", "imagenes", "img_titulo", "img_ID", Close, nullptr},
    {"ImagingOther", PageIndex::Imagenes, "MenuIMG", "img_titulo", "imagenes", "img_titulo", "img_ID", OtherPage, "MenuHC5"},
    {"ImagingOwn", PageIndex::Imagenes, "MenuIMG", "img_titulo", "imagenes", "img_titulo", "img_ID", OwnLabel, "MenuIMG5"},
    {"ImagingToolbar", PageIndex::Imagenes, "MenuIMG", "img_titulo", "imagenes", "img_titulo", "img_ID", Toolbar, "Pacientes"},
    {"DocumentToolbar", PageIndex::Documentos, "Documentos", "doc_titulo", "documentos", "doc_titulo", "doc_ID", Toolbar, "Centro"},
};

// How the store fails: its write is refused, or the row it writes to cannot even be read.
struct Failure {
    const char* name;
    const char* make;    // %1: the table
    const char* undo;    // %1: the table
    const char* message; // %1: the table
};

const Failure Failures[] = {
    {"WriteRefused", "CREATE TRIGGER locked BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'locked'); END",
     "DROP TRIGGER locked", "Error: locked"},
    {"ReadRefused", "ALTER TABLE %1 RENAME TO apartada", "ALTER TABLE apartada RENAME TO %1",
     "Error: no such table: %1"},
};

} // namespace

// A store that fails before the window closes, another page opens (by a label or the toolbar) or
// the page reloads from its own label stops that step: the page keeps what was typed, and the error is said once.
class FailedStoreStopsTest : public SignedInTest, public testing::WithParamInterface<std::tuple<Case, Failure>> {};

TEST_P(FailedStoreStopsTest, WhatWasTypedStaysAndIsStoredOnceTheStoreWorks)
{
    const auto& [c, failure] = GetParam();
    const auto statement = [&](const char* text) { return QString::fromUtf8(text).arg(QLatin1String(c.table)); };
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (1, 'Robles', 'Elena', '2026-01-01 10:00:00')"));
    execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (1, 1, 1, '2026-03-01 09:15:00')"));
    execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (1, 1, 1, '2026-03-01 09:30:00')"));
    execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (1, 1, 1, '2026-03-01')"));
    execute(QStringLiteral("INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_creacion) VALUES (1, 1, 1, '2026-03-01')"));
    // Read back through a second connection, also once the window has closed the database.
    const auto stored = [&] {
        std::optional<RecordSet> row = reader().SQLSelect(QStringLiteral("SELECT %1 FROM %2 WHERE %3=1")
                                                              .arg(QLatin1String(c.column), QLatin1String(c.table), QLatin1String(c.key)));
        return row && !row->AfterLastRow() ? row->Text(QLatin1String(c.column)) : QStringLiteral("<no row>");
    };
    const auto toolbarItem = [&](const char* name) {
        return panel().toolbar()->findChild<QAction*>(QLatin1String(name));
    };
    const auto act = [&] {
        if (c.step == Close)
            panel().close();
        else if (c.step == Toolbar)
            toolbarItem(c.label)->trigger();
        else
            QTest::mousePress(find<NavigationLabel>(QLatin1String(c.label)), Qt::LeftButton);
    };

    toolbarItem("Pacientes")->trigger();
    auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
    ASSERT_TRUE(patients && patients->rowCount() == 1);
    patients->selectRow(0);
    if (QAction* item = c.openedBy ? toolbarItem(c.openedBy) : nullptr)
        item->trigger();
    else if (c.openedBy)
        QTest::mousePress(find<NavigationLabel>(QLatin1String(c.openedBy)), Qt::LeftButton);
    ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), c.page);

    auto* control = find<QWidget>(QLatin1String(c.control));
    // A page may read its record away from the window's thread: its field takes no typing until
    // the record shows.
    ASSERT_TRUE(QTest::qWaitFor([control] { return control->isEnabled(); }));
    typeKeys(control, QStringLiteral("Tecleado"));
    const QString typed = shownText(control);
    ASSERT_TRUE(typed.contains(QStringLiteral("Tecleado"))) << typed.toStdString();
    // A picture still being read would meet the failure too, and say it a second time.
    for (const StoredPictureReader* pictures : panel().findChildren<StoredPictureReader*>())
        ASSERT_TRUE(QTest::qWaitFor([pictures] { return !pictures->reading(); }));
    const QString before = stored();
    execute(statement(failure.make));

    act();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{statement(failure.message)});
    EXPECT_TRUE(database().IsOpen());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), c.page);
    EXPECT_EQ(shownText(control), typed);
    execute(statement(failure.undo));
    EXPECT_EQ(stored(), before);

    // Once the store can be made, the same step stores what was typed and goes on.
    act();
    EXPECT_EQ(scriptedDialogs().messages().size(), 1) << scriptedDialogs().messages().join(u'\n').toStdString();
    EXPECT_EQ(stored(), typed);
    EXPECT_EQ(database().IsOpen(), c.step != Close);
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedStoreStopsTest, testing::Combine(testing::ValuesIn(Cases), testing::ValuesIn(Failures)),
                         [](const testing::TestParamInfo<std::tuple<Case, Failure>>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });
