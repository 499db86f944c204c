#include "SignedInTest.h"

#include "BackgroundWork.h"
#include "ShownText.h"

#include "ServiceOverride.h"
#include "database/BackgroundWriter.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/WindowPage.h"
#include "prescriptions/CatalogoPage.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace {

// Lets every control do what it does: confirmations go ahead, file choosers and print dialogs
// are cancelled, messages are written down.
class GoAheadDialogs final : public platform::Dialogs {
public:
    QStringList messages;

    void MsgBox(const QString& text) override { messages << text; }
    Answer confirm(const Confirmation&) override { return Answer::Action; }
    QString openFile(const FileChoice&) override { return {}; }
    QString saveFile(const FileChoice&) override { return {}; }
    std::optional<platform::PrintChoice> printDialog() override { return std::nullopt; }
};

// One step of the way a user opens a page: a toolbar item or a control pressed, a list's first
// row chosen, or a text put into a field.
struct Step {
    enum Kind { Press, FirstRow, Text };
    Kind kind;
    const char* name;
    const char* text = nullptr;
};

// A page, how it is opened on the record the fixture stores, the field typed into and the
// statement that reads that field's column back.
struct ShownPage {
    const char* name;
    int page;
    std::vector<Step> opening;
    const char* control;
    const char* stored;
};

void PrintTo(const ShownPage& page, std::ostream* out)
{
    *out << page.name;
}

const ShownPage Pages[] = {
    {"Patient", PageIndex::Pacientes, {}, "papellidos", "SELECT paciente_apellidos AS value FROM paciente WHERE paciente_ID=1"},
    {"History", PageIndex::HistoriaClinica, {{Step::Press, "MenuHC"}}, "hc_residencia",
     "SELECT hc_residencia AS value FROM paciente WHERE paciente_ID=1"},
    {"Notes", PageIndex::Notas, {{Step::Press, "MenuNE"}}, "ne_nota_medica", "SELECT ne_psoap AS value FROM ne WHERE ne_ID=1"},
    {"Prescriptions", PageIndex::Recetas, {{Step::Press, "MenuRecetas"}}, "re_fc", "SELECT re_fc AS value FROM receta WHERE re_ID=1"},
    {"Imaging", PageIndex::Imagenes, {{Step::Press, "MenuIMG"}}, "img_titulo",
     "SELECT img_titulo AS value FROM imagenes WHERE img_ID=1"},
    {"Documents", PageIndex::Documentos, {{Step::Press, "Documentos"}}, "doc_titulo",
     "SELECT doc_titulo AS value FROM documentos WHERE doc_ID=1"},
    {"Gallery", PageIndex::Galeria,
     {{Step::Press, "Galeria"}, {Step::Text, "ComboBoxGalerias", "Cirugias"}, {Step::FirstRow, "ListBoxGalery"}},
     "titulo_foto", "SELECT titulo_foto AS value FROM galeria_imagenes WHERE galeria_ID=1"},
    {"Catalogue", PageIndex::Catalogo,
     {{Step::Press, "MenuRecetas"}, {Step::Press, "CanvasCita1"}, {Step::FirstRow, "ListboxCatalogo"}},
     "TextFieldCatalogoPrescripcion", "SELECT prescripcion AS value FROM medicamentos WHERE id_medicamento=1"},
    {"Account", PageIndex::Cuenta, {{Step::Press, "Cuenta"}}, "medico_nombre", "SELECT med_nombre AS value FROM medico WHERE med_id=1"},
    {"Practice", PageIndex::Centro, {{Step::Press, "Centro"}}, "centro_nombre", "SELECT cen_nombre AS value FROM centro WHERE cen_id=1"},
    {"Preferences", PageIndex::Preferencias, {{Step::Press, "Centro"}, {Step::Press, "PushButton19"}}, "patch_app",
     "SELECT patch_app AS value FROM config WHERE ID=1"},
};

} // namespace

// Whatever control leads from a page to another, found on the window as it stands and not from
// a list kept by hand, the page left stores what was typed on it first; so does closing the window.
class LeavingAPageTest : public SignedInTest, public testing::WithParamInterface<ShownPage> {
protected:
    const ShownPage& c() const { return GetParam(); }
    QStackedWidget& pages() { return *panel().PagePanelInicio(); }

    // The patient, one record of each kind, a gallery picture and a drug, as if nothing had happened since.
    void storeRecords()
    {
        const char* const statements[] = {
            "DELETE FROM paciente",
            "INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
            "VALUES (1, 'Robles', 'Elena', '2026-01-01 10:00:00')",
            "DELETE FROM ne",
            "INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (1, 1, 1, '2026-03-01 09:15:00')",
            "DELETE FROM receta",
            "INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha) VALUES (1, 1, 1, '2026-03-01 09:30:00')",
            "DELETE FROM imagenes",
            "INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (1, 1, 1, '2026-03-01')",
            "DELETE FROM documentos",
            "INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_creacion) VALUES (1, 1, 1, '2026-03-01')",
            "DELETE FROM galeria_imagenes",
            "INSERT INTO galeria_imagenes (galeria_ID, titulo_foto, fecha_foto, categoria) "
            "VALUES (1, 'Antes', '2026-03-01', 'Cirugias')",
            "DELETE FROM medicamentos",
            "INSERT INTO medicamentos (id_medicamento, nombre, prescripcion) VALUES (1, 'Amoxicilina', 'Una cada 8 horas')",
        };
        for (const char* statement : statements)
            execute(QLatin1String(statement));
        // The catalogue lists its drugs as the window opens.
        panel().catalogo().CatalogoLista(QString());
    }

    // Presses what carries `name` as a user would: a toolbar item, a label, an icon or a button.
    void press(const QString& name)
    {
        if (QAction* item = panel().toolbar()->findChild<QAction*>(name)) {
            item->trigger();
        } else if (auto* button = panel().findChild<QPushButton*>(name)) {
            button->click();
        } else {
            auto* control = find<QWidget>(name);
            ASSERT_TRUE(control);
            QTest::mousePress(control, Qt::LeftButton);
        }
    }

    void openPage()
    {
        storeRecords();
        press(QStringLiteral("Pacientes"));
        auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
        ASSERT_TRUE(patients && patients->rowCount() == 1);
        patients->selectRow(0);
        for (const Step& step : c().opening) {
            const QString name = QLatin1String(step.name);
            if (step.kind == Step::Press) {
                press(name);
            } else if (step.kind == Step::FirstRow) {
                find<RecordList>(name)->selectRow(0);
            } else {
                QLineEdit* chooser = find<QComboBox>(name)->lineEdit();
                chooser->clear(); // chosen afresh, which lists what the fixture stored
                chooser->setText(QString::fromUtf8(step.text));
            }
        }
        ASSERT_EQ(pages().currentIndex(), c().page);
        // A page may read its record away from the window's thread: its field takes no typing
        // until the record shows.
        ASSERT_TRUE(QTest::qWaitFor([this] { return find<QWidget>(QLatin1String(c().control))->isEnabled(); }));
    }

    // Types into the page's field; what the field then shows.
    QString type(int way)
    {
        QWidget* control = find<QWidget>(QLatin1String(c().control));
        typeKeys(control, QStringLiteral(" salida %1").arg(way));
        return shownText(control);
    }

    // Read through a second connection, also once the window has closed the database.
    QString stored()
    {
        std::optional<RecordSet> row = reader().SQLSelect(QLatin1String(c().stored));
        return row && !row->AfterLastRow() ? row->Text(QStringLiteral("value")) : QStringLiteral("<no row>");
    }
    // What the page handed to the background writer is written and its outcome told, so the
    // next step starts from the file as the press left it.
    void waitForTheWriter()
    {
        if (BackgroundWriter* writer = database().IsOpen() ? database().backgroundWriter() : nullptr)
            writer->finish();
    }
    // The same once what the page handed to the background writer is written.
    QString storedOnceWritten()
    {
        waitForTheWriter();
        return stored();
    }

    // The named controls of the page shown and of the toolbar that a user can press now.
    QStringList pressable()
    {
        QStringList names;
        for (QAction* item : panel().toolbar()->actions()) {
            if (item->isEnabled() && !item->objectName().isEmpty())
                names << item->objectName();
        }
        for (QWidget* control : pages().currentWidget()->findChildren<QWidget*>()) {
            auto* button = qobject_cast<QPushButton*>(control);
            const bool pressed = qobject_cast<IconButton*>(control) || qobject_cast<NavigationLabel*>(control)
                || (button && !button->menu());
            if (pressed && control->isVisible() && control->isEnabled()) {
                EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
                names << control->objectName();
            }
        }
        return names;
    }

    static void closeOtherWindows(QWidget* mainWindow)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != mainWindow && window->isVisible())
                window->close();
        }
    }
};
BACKGROUND_WORK_SUITE(LeavingAPageTest);

TEST_P(LeavingAPageTest, EveryWayOutStoresWhatWasTyped)
{
    ServiceOverride<platform::Dialogs, GoAheadDialogs> dialogs(std::make_unique<GoAheadDialogs>());
    openPage();
    const QStringList controls = pressable();

    QStringList waysOut;
    int way = 0;
    for (const QString& control : controls) {
        SCOPED_TRACE(control.toStdString());
        openPage();
        if (!pressable().contains(control))
            continue;
        const QString typed = type(++way);
        // A search icon asks for its text in a window of its own, which waits for an answer.
        QTimer::singleShot(0, &panel(), [] {
            if (QWidget* asking = QApplication::activeModalWidget())
                asking->close();
        });

        press(control);
        waitForTheWriter();

        closeOtherWindows(&panel());
        if (pages().currentIndex() == c().page)
            continue;
        waysOut << control;
        EXPECT_EQ(storedOnceWritten(), typed);
    }
    // Each page has at least the toolbar's pages as ways out.
    EXPECT_GE(waysOut.size(), 3) << waysOut.join(QLatin1Char(' ')).toStdString();

    openPage();
    const QString typed = type(++way);
    panel().close();
    EXPECT_FALSE(database().IsOpen());
    EXPECT_EQ(stored(), typed) << "closing the window";
    EXPECT_FALSE(dialogs.standIn().messages.join(QLatin1Char('\n')).contains(QStringLiteral("Error")))
        << dialogs.standIn().messages.join(QLatin1Char('\n')).toStdString();
}

// Every page answers the one store the window's gate asks for before any change of page: what
// was typed is stored through it, and the page stays as it is.
TEST_P(LeavingAPageTest, EveryPageStoresWhatItShowsThroughThePageInterface)
{
    openPage();
    auto* page = qobject_cast<WindowPage*>(pages().currentWidget());
    ASSERT_TRUE(page) << pages().currentWidget()->metaObject()->className();
    const QString typed = type(1);
    EXPECT_TRUE(page->storeShown());
    EXPECT_EQ(storedOnceWritten(), typed);
    EXPECT_EQ(pages().currentIndex(), c().page);
    EXPECT_EQ(shownText(find<QWidget>(QLatin1String(c().control))), typed);
}

// A page's save icon stores what was typed and leaves the keyboard in the field typed into:
// letters typed next go on into the same text.
TEST_P(LeavingAPageTest, TheSaveIconLeavesTheKeyboardInTheField)
{
    ServiceOverride<platform::Dialogs, GoAheadDialogs> dialogs(std::make_unique<GoAheadDialogs>());
    openPage();
    QStringList saveIcons;
    for (IconButton* icon : pages().currentWidget()->findChildren<IconButton*>()) {
        if (icon->toolTip() == QLatin1String("Guardar") && icon->isVisible() && icon->isEnabled())
            saveIcons << icon->objectName();
    }
    if (saveIcons.isEmpty())
        GTEST_SKIP() << "the page stores as it is left, it has no save icon";

    int way = 0;
    for (const QString& name : saveIcons) {
        SCOPED_TRACE(name.toStdString());
        openPage();
        QWidget* control = find<QWidget>(QLatin1String(c().control));
        const QString typed = type(++way);
        press(name);
        ASSERT_EQ(pages().currentIndex(), c().page);
        EXPECT_EQ(storedOnceWritten(), typed);
        QWidget* keyboard = QApplication::focusWidget();
        ASSERT_TRUE(keyboard && (keyboard == control || control->isAncestorOf(keyboard)))
            << (keyboard ? keyboard->objectName().toStdString() : std::string("no control has the keyboard"));
        QTest::keyClicks(keyboard, QStringLiteral(" y mas"));
        EXPECT_EQ(shownText(control), typed + QStringLiteral(" y mas"));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LeavingAPageTest, testing::ValuesIn(Pages),
                         [](const testing::TestParamInfo<ShownPage>& info) { return std::string(info.param.name); });
