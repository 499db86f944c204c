/*
 * Works the practice settings page with clicks, file drops and toolbar actions, then compares the
 * widgets, the stored centro row and the global values in Variables and app(). The text fields are
 * stored when a save icon is pressed, when the page is left or before a logo is chosen, whereas
 * the letterhead mode, the layout code and dropped or deleted logos are stored at once. Showing
 * the page loads it again from the stored and global values, so many tests change those first and
 * then call openPage. The last test checks that opening a window loads the letterhead and logos
 * without a visit to the page.
 */
#include "EncodedPicture.h"
#include "FileDrop.h"
#include "SignedInTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "settings/CentroPage.h"
#include "settings/LogoCanvas.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

namespace {

// Pairs a text field's object name with its column in centro, so that one loop can fill the page
// and another can check the row.
struct Field {
    const char* control;
    const char* column;
};
const Field Fields[] = {
    {"centro_nombre", "cen_nombre"},
    {"centro_slogan", "cen_slogan"},
    {"centro_direccion", "cen_direccion"},
    {"centro_telefonos", "cen_telefonos"},
    {"centro_email", "cen_email"},
    {"centro_horarios", "cen_horarios"},
    {"centro_web", "cen_pagina_web"},
};

} // namespace

class CentroPageTest : public SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        // The page cannot be opened if signing in failed, and the base class's fatal assertion
        // does not stop this function by itself.
        if (HasFatalFailure())
            return;
        openPage();
    }

    // Also serves to show the page again while it is already open, which makes it pick up values
    // changed behind its back.
    void openPage() { panel().toolbar()->findChild<QAction*>(QStringLiteral("Centro"))->trigger(); }
    QLineEdit* field(const char* name) { return find<QLineEdit>(QLatin1String(name)); }
    void press(const char* name) { QTest::mouseClick(find<QPushButton>(QLatin1String(name)), Qt::LeftButton); }

    // The radio buttons share one object name, so they are told apart by position: 0 stands for
    // mode "C", 1 for "M" and 2 for "NM".
    QList<QRadioButton*> radios() { return panel().findChildren<QRadioButton*>(QStringLiteral("RadioButton1")); }
    int checkedRadio()
    {
        const QList<QRadioButton*> all = radios();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i]->isChecked())
                return i;
        }
        // No button is checked, the expected state for an unknown mode.
        return -1;
    }

    // What the practice row holds, read on a connection of its own.
    QVariant stored(const char* column)
    {
        // An invalid result means NULL or no row at all; an empty but valid one means the column
        // holds empty data. Several tests rely on that difference to tell a cleared value from one
        // never stored.
        std::optional<RecordSet> row = reader().BuscarCentro(QStringLiteral("1"));
        if (!row || row->AfterLastRow())
            return {};
        if (row->IsNull(QLatin1String(column)))
            return QVariant();
        return row->Bytes(QLatin1String(column));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(homePath()).filePath(name);
        QFile file(path);
        // A helper that returns a value cannot use the fatal ASSERT macros, so a failure here is
        // recorded and the test goes on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Saves a picture of one flat colour. PNG is lossless, so a test can compare painted pixels
    // with that exact colour.
    QString writePicture(const QString& name, QSize size, QColor colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = QDir(homePath()).filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    QByteArray contents(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Drops the files on the widget as a file manager does.
    void drop(QWidget* target, const QStringList& paths) { ASSERT_TRUE(dropFiles(target, paths)); }
};

TEST_F(CentroPageTest, ANewPracticeShowsDefaultsAndNoPictures)
{
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Centro);
    for (const Field& f : Fields)
        EXPECT_EQ(field(f.control)->text(), QString()) << f.control;
    EXPECT_EQ(checkedRadio(), 0); // "Diseño por omisión"
    EXPECT_EQ(Variables::cen_membretado, QStringLiteral("C"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("PopupMenuRN"))->currentText(), QStringLiteral("Diseño Personalizado"));
    EXPECT_TRUE(Variables::log1.isNull() && Variables::log2.isNull() && Variables::log3.isNull());
    // The central picture is kept but never offered.
    for (const char* hidden : {"Logo3", "CentroInsertarLogo3", "CentroEliminarLogo3", "Label59"})
        EXPECT_FALSE(panel().findChild<QWidget*>(QLatin1String(hidden))->isVisible()) << hidden;
    // Shows that the page itself is in view, so the widgets above are hidden on their own account.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Logo1"))->isVisible());
}

TEST_F(CentroPageTest, SavingStoresEveryFieldAsTypedAndLeavingStoresWhatChanged)
{
    // The slogan starts with a value, so clearing it has to overwrite something; a save that
    // skipped empty fields would leave "Antes" behind.
    execute(QStringLiteral("UPDATE centro SET cen_slogan = 'Antes' WHERE cen_id = 1"));
    openPage();
    int n = 0;
    // The spaces around each text show that nothing is trimmed on the way to the database.
    for (const Field& f : Fields)
        field(f.control)->setText(QStringLiteral(" texto %1 ").arg(++n));
    field("centro_slogan")->clear();
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas110")), Qt::LeftButton);

    n = 0;
    for (const Field& f : Fields) {
        // The number advances for the cleared slogan too, which keeps the later fields in step:
        // the address, third in the table, expects " texto 3 ".
        const QString expected
            = QString(f.column) == QLatin1String("cen_slogan") ? QString() : QStringLiteral(" texto %1 ").arg(n + 1);
        ++n;
        const QVariant value = stored(f.column);
        // A cleared field must be stored as empty text; NULL fails here before the text is
        // compared.
        EXPECT_TRUE(value.isValid()) << f.column << " is NULL";
        EXPECT_EQ(QString::fromUtf8(value.toByteArray()), expected) << f.column;
    }
    EXPECT_EQ(stored("cen_membretado").toByteArray(), QByteArray("C"));

    // This time no save icon is pressed: going to another page has to store the change, and both
    // the field and the row must show it afterwards.
    field("centro_nombre")->setText(QStringLiteral("Sin guardar"));
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Pacientes"))->trigger();
    openPage();
    EXPECT_EQ(field("centro_nombre")->text(), QStringLiteral("Sin guardar"));
    EXPECT_EQ(QString::fromUtf8(stored("cen_nombre").toByteArray()), QStringLiteral("Sin guardar"));
}

TEST_F(CentroPageTest, AFailedSaveIsReportedAndKeepsWhatWasTyped)
{
    // The trigger makes every update of a centro row fail with a known text, which has to reach
    // the user after the "Error: " prefix.
    execute(QStringLiteral(
        "CREATE TRIGGER no_changes BEFORE UPDATE ON centro BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    field("centro_nombre")->setText(QStringLiteral("Clínica del Valle"));
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas16")), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: read only")});
    EXPECT_EQ(field("centro_nombre")->text(), QStringLiteral("Clínica del Valle"));
    // The same icon leads to the patient page after a successful save, so staying here keeps the
    // typed text within reach.
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Centro);
}

TEST_F(CentroPageTest, ReturnIconSavesAndLeadsBackToThePatientPage)
{
    field("centro_horarios")->setText(QStringLiteral("L-V 9 a 14"));
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas16")), Qt::LeftButton);
    EXPECT_EQ(stored("cen_horarios").toByteArray(), QByteArray("L-V 9 a 14"));
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Pacientes);
}

TEST_F(CentroPageTest, ChoosingALetterheadModeStoresItAtOnce)
{
    // Typed but not saved, so that the check on cen_nombre below can tell whether the radio button
    // stored more than the mode.
    field("centro_nombre")->setText(QStringLiteral("Sin guardar"));
    QTest::mouseClick(radios()[1], Qt::LeftButton); // "Utilizar diseño personalizado en PDF"
    EXPECT_EQ(stored("cen_membretado").toByteArray(), QByteArray("M"));
    EXPECT_EQ(Variables::cen_membretado, QStringLiteral("M"));
    EXPECT_FALSE(stored("cen_nombre").isValid()); // the text fields wait for their save

    struct Case {
        QVariant mode;
        int checked;
        QString global;
    };
    const Case cases[] = {
        {QVariant(), 2, QString()}, // never chosen: shown as letterhead sheets, nothing stored
        {"NM", 2, "NM"}, {"C", 0, "C"}, {"Z", -1, "Z"}, // unknown: no choice shown rather than a wrong one
    };
    for (const Case& c : cases) {
        // The mode is written straight to the row, and showing the page must bring it to the radio
        // buttons and to the global value.
        execute(QStringLiteral("UPDATE centro SET cen_membretado = ? WHERE cen_id = 1"), {c.mode});
        openPage();
        EXPECT_EQ(checkedRadio(), c.checked) << c.mode.toString().toStdString();
        EXPECT_EQ(Variables::cen_membretado, c.global) << c.mode.toString().toStdString();
        // A NULL mode is displayed as the third button but must still be NULL afterwards, so
        // loading the page may not write its choice back.
        EXPECT_EQ(stored("cen_membretado").isValid(), c.mode.isValid()) << "showing stores nothing";
    }
}

// The paper choosers are offered only where they choose: the documents' under every layout code
// but the coordinate layout's, which a new practice starts with; the prescriptions' under every
// code but the coordinate and form layouts'. From the window's opening on, as soon as another
// layout is chosen, and when the page shows the code again.
TEST_F(CentroPageTest, ThePaperChoosersShowOnlyWhereTheyChooseThePaper)
{
    // isHidden reads the widget's own flag, so the checks do not depend on whether the page around
    // it is in view.
    auto* documents = find<SegmentedControl>(QStringLiteral("SegmentedControlDocumentos"));
    auto* prescriptions = find<SegmentedControl>(QStringLiteral("SegmentedControlRecetasImp"));
    EXPECT_EQ(app().ImpresionReceta_nombre, QStringLiteral("REC0012"));
    EXPECT_TRUE(documents->isHidden()) << "a new practice, as the window opens";
    EXPECT_TRUE(prescriptions->isHidden()) << "a new practice, as the window opens";

    auto* layouts = find<QComboBox>(QStringLiteral("PopupMenuRN"));
    // The order alternates between layouts that show both choosers and layouts that hide one or
    // both, so a chooser has to change state in both directions. Entries 4 and 5 keep the
    // documents' chooser and hide the other.
    const struct {
        int entry;
        bool documentsShown;
        bool prescriptionsShown;
    } choices[] = {{1, true, true}, {3, false, false}, {2, true, true}, {4, true, false},
                   {0, true, true}, {3, false, false}, {5, true, false}, {1, true, true}};
    for (const auto& choice : choices) {
        // Setting the index from code does not emit activated, the signal of a user's choice, so
        // it is emitted by hand.
        layouts->setCurrentIndex(choice.entry);
        emit layouts->activated(choice.entry);
        const std::string code = app().ImpresionReceta_nombre.toStdString();
        EXPECT_EQ(!documents->isHidden(), choice.documentsShown) << code;
        EXPECT_EQ(!prescriptions->isHidden(), choice.prescriptionsShown) << code;
        openPage();
        EXPECT_EQ(!documents->isHidden(), choice.documentsShown) << code << ", shown again";
        EXPECT_EQ(!prescriptions->isHidden(), choice.prescriptionsShown) << code << ", shown again";
    }
}

TEST_F(CentroPageTest, ChoosingALayoutStoresItsCodeInTheAccountRow)
{
    auto* layouts = find<QComboBox>(QStringLiteral("PopupMenuRN"));
    layouts->setCurrentIndex(2);
    emit layouts->activated(2); // "Diseño 2"
    EXPECT_EQ(app().ImpresionReceta_nombre, QStringLiteral("REC0011"));
    // Unlike the letterhead mode, the layout belongs to an account: it goes to config4 of the
    // usuarios row, not to centro.
    EXPECT_EQ(scalar(QStringLiteral("SELECT config4 AS value FROM usuarios WHERE ID = 2")), QStringLiteral("REC0011"));
}

TEST_F(CentroPageTest, ShowingMirrorsTheLayoutSpecialtyAndPrintTypeInUse)
{
    // Records the page's announcements about the prescription chooser, which can be counted as
    // well as read.
    QSignalSpy prescriptionChooser(&panel().centro(), &CentroPage::prescriptionPaperChooserShown);
    struct Case {
        QString code;
        QString entry;
        // The values announced in one showing; a list of one element also demands that the signal
        // comes exactly once.
        QList<bool> prescriptionShown;
    };
    // The order matters for "XYZ": it follows "REC0010", so the entry that has to stay is "Diseño
    // 1".
    const Case cases[] = {
        {"REC0013", "Diseño Personalizado 2", {false}},
        {"REC0001", "Predeterminado", {true}},
        {"REC0010", "Diseño 1", {true}},
        {"XYZ", "Diseño 1", {true}}, // an unknown code keeps the entry shown
        {"REC0014", "Diseño Personalizado Form PDF", {false}},
    };
    auto* layouts = find<QComboBox>(QStringLiteral("PopupMenuRN"));
    auto* specialty = find<SegmentedControl>(QStringLiteral("SegmentedControlEspecialidad"));
    auto* printType = find<SegmentedControl>(QStringLiteral("SegmentedControlImpresion"));
    for (const Case& c : cases) {
        // Drops the signals of the previous case, so that those counted below belong to this
        // showing.
        prescriptionChooser.clear();
        app().ImpresionReceta_nombre = c.code;
        openPage();
        EXPECT_EQ(layouts->currentText(), c.entry) << c.code.toStdString();
        QList<bool> shown;
        for (const QList<QVariant>& signal : prescriptionChooser)
            shown << signal.first().toBool();
        EXPECT_EQ(shown, c.prescriptionShown) << c.code.toStdString();
    }

    // Codes 6 and 2 select the segment one below them, 5 and 1. For 0 and 7 no segment may be
    // selected, which reads as -1.
    const std::pair<int, int> specialties[] = {{6, 5}, {0, -1}, {7, -1}, {2, 1}};
    for (const auto& [code, segment] : specialties) {
        app().Especialidad = code;
        openPage();
        EXPECT_EQ(specialty->selectedIndex(), segment) << code;
    }
    // Types 2 and 1 select segments 1 and 0, type 0 selects none, and 5 ends on segment 0.
    const std::pair<int, int> printTypes[] = {{2, 1}, {0, -1}, {1, 0}, {5, 0}};
    for (const auto& [type, segment] : printTypes) {
        app().Tipo_impresion = type;
        openPage();
        EXPECT_EQ(printType->selectedIndex(), segment) << type;
    }
    // The control follows the print type although it is not shown to the user.
    EXPECT_FALSE(printType->isVisible());
}

TEST_F(CentroPageTest, ConfigureOpensThePreferencesWithTheWayBackToThePatients)
{
    press("PushButton19");
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Preferencias);
    // The two icons are checked as a pair: opened from this page, the preferences show the first
    // and not the second.
    EXPECT_TRUE(find<IconButton>(QStringLiteral("CanvasApp1"))->isVisible());
    EXPECT_FALSE(find<IconButton>(QStringLiteral("CanvasApp2"))->isVisible());
}

TEST_F(CentroPageTest, AnInsertedLogoIsStoredByteForByteAndShownAndPrinted)
{
    const QString path = writePicture(QStringLiteral("derecho.png"), QSize(833, 333), Qt::red);
    field("centro_nombre")->setText(QStringLiteral("Clínica del Valle"));
    // The answer has to be queued before the click, because the file chooser is opened while the
    // click is being handled.
    scriptedDialogs().expectOpenFile(path);
    press("CentroInsertarLogo2");

    // Compared with the file's own bytes, so decoding the picture and encoding it again before
    // storing would fail even if it looked the same.
    EXPECT_EQ(stored("cen_logo2").toByteArray(), contents(path));
    EXPECT_EQ(stored("cen_nombre").toByteArray(), QByteArray("Clínica del Valle")); // saved before choosing
    // The decoded picture for printing keeps its full 833 by 333 pixels, whatever the size of the
    // canvas.
    EXPECT_EQ(Variables::log2.size(), QSize(833, 333));
    EXPECT_TRUE(Variables::log1.isNull());

    // Stretched over the whole canvas, in a light blue frame.
    QWidget* canvas = find<QWidget>(QStringLiteral("Logo2"));
    const QImage painted = canvas->grab().toImage();
    // The corner pixel belongs to the frame, while the centre and the pixel just inside the
    // opposite corner are red: the picture reaches the frame instead of leaving a margin to keep
    // its proportions.
    EXPECT_EQ(painted.pixelColor(0, 0), QColor(161, 203, 255));
    EXPECT_EQ(painted.pixelColor(painted.width() / 2, painted.height() / 2), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(painted.width() - 2, painted.height() - 2), QColor(Qt::red));

    // Cancelling the file chooser still saves the text fields.
    field("centro_nombre")->setText(QStringLiteral("Clínica Norte"));
    // An empty path stands for a cancelled chooser. The text is saved before the chooser opens, so
    // cancelling affects the logo alone.
    scriptedDialogs().expectOpenFile(QString());
    press("CentroInsertarLogo1");
    EXPECT_EQ(stored("cen_nombre").toByteArray(), QByteArray("Clínica Norte"));
    EXPECT_FALSE(stored("cen_logo1").isValid());
}

// A logo from a phone, its pixels stored turned with a tag saying so, is kept as the file is and
// prints upright; a 16-bit PNG is a logo like any other picture.
TEST_F(CentroPageTest, APhoneLogoPrintsUprightAndA16BitPngIsALogo)
{
    const QSize upright(120, 180);
    const QString phone = QDir(homePath()).filePath(QStringLiteral("logo.jpg"));
    QFile file(phone);
    const QByteArray tagged = cameraJpegTagged(upright, QImageIOHandler::TransformationRotate90);
    // The byte count is compared as well, and the file is closed before the click so that the page
    // reads it complete.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(tagged) == tagged.size());
    file.close();
    scriptedDialogs().expectOpenFile(phone);
    press("CentroInsertarLogo1");
    // The row keeps the tagged bytes untouched; the turn is applied when they are decoded into the
    // picture for printing.
    EXPECT_EQ(stored("cen_logo1").toByteArray(), tagged);
    EXPECT_TRUE(showsSceneUpright(Variables::log1, upright));

    const QString deep = QDir(homePath()).filePath(QStringLiteral("dieciseis.png"));
    QFile deepFile(deep);
    ASSERT_TRUE(deepFile.open(QIODevice::WriteOnly) && deepFile.write(sixteenBitPng()) > 0);
    deepFile.close();
    scriptedDialogs().expectOpenFile(deep);
    press("CentroInsertarLogo2");
    EXPECT_EQ(stored("cen_logo2").toByteArray(), contents(deep));
    EXPECT_EQ(Variables::log2.size(), QSize(40, 30));
    // Neither file may be accepted with a complaint, so the list of messages has to be empty after
    // both.
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(CentroPageTest, AFileThatIsNoPictureOrCannotBeStoredKeepsTheLogo)
{
    const QString logo = writePicture(QStringLiteral("logo.png"), QSize(242, 33), Qt::blue);
    scriptedDialogs().expectOpenFile(logo);
    press("CentroInsertarLogo1");
    // The bytes of the first, valid logo; after all the failed attempts below, the row must still
    // hold exactly these.
    const QByteArray kept = contents(logo);

    const QString text = writeFile(QStringLiteral("notas.txt"), "no es una imagen");
    const QString empty = writeFile(QStringLiteral("vacio.png"), QByteArray());
    scriptedDialogs().expectOpenFile(text);
    press("CentroInsertarLogo1");
    scriptedDialogs().expectOpenFile(empty);
    press("CentroInsertarLogo1");
    // This file is never created, so it has to be reported as unreadable, not as something other
    // than a picture.
    scriptedDialogs().expectOpenFile(QDir(homePath()).filePath(QStringLiteral("falta.png")));
    press("CentroInsertarLogo1");
    drop(find<QWidget>(QStringLiteral("Logo1")), {text});

    // Limited to cen_logo1, so that the text fields saved before the chooser still go through and
    // the logo's failure is the one reported.
    execute(QStringLiteral("CREATE TRIGGER no_logos BEFORE UPDATE OF cen_logo1 ON centro "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QString other = writePicture(QStringLiteral("otro.png"), QSize(50, 50), Qt::green);
    scriptedDialogs().expectOpenFile(other);
    press("CentroInsertarLogo1");
    drop(find<QWidget>(QStringLiteral("Logo1")), {other});

    // One message per attempt, in order: three rejected choices, one rejected drop, then a valid
    // picture that cannot be stored, first chosen and then dropped. The last two fail for the same
    // cause but are worded differently.
    EXPECT_EQ(scriptedDialogs().messages(),
        (QStringList{QStringLiteral("El archivo notas.txt no es una imagen."),
            QStringLiteral("El archivo vacio.png no es una imagen."),
            QStringLiteral("No se pudo leer el archivo falta.png."),
            QStringLiteral("El archivo notas.txt no es una imagen."), QStringLiteral("Error writing to BLOB."),
            QStringLiteral("Error al escribir el documento.")}));
    EXPECT_EQ(stored("cen_logo1").toByteArray(), kept);
    // The picture in memory has to stay too, or printouts would differ from the stored logo: 242
    // by 33 is the first one, 50 by 50 the failed one.
    EXPECT_EQ(Variables::log1.size(), QSize(242, 33));
}

TEST_F(CentroPageTest, ADroppedPictureIsStoredAndShownAtOnceLeavingTheTextAsTyped)
{
    const QString first = writePicture(QStringLiteral("primero.png"), QSize(100, 40), Qt::red);
    const QString second = writePicture(QStringLiteral("segundo.png"), QSize(60, 60), Qt::green);
    field("centro_slogan")->setText(QStringLiteral("Sin guardar"));

    // Of two files dropped together the first is taken. The second is ignored and does not spill
    // over into the other logo.
    drop(find<QWidget>(QStringLiteral("Logo1")), {first, second});

    EXPECT_EQ(stored("cen_logo1").toByteArray(), contents(first));
    EXPECT_EQ(Variables::log1.size(), QSize(100, 40));
    EXPECT_FALSE(stored("cen_logo2").isValid());
    EXPECT_EQ(field("centro_slogan")->text(), QStringLiteral("Sin guardar"));
    // A drop does not save the text fields, in contrast to the insert button, so the typed slogan
    // stays on the page and its column stays NULL.
    EXPECT_FALSE(stored("cen_slogan").isValid());
}

TEST_F(CentroPageTest, DeletingALogoAsksFirstAndLeavesTheTextAsTyped)
{
    const QString path = writePicture(QStringLiteral("logo.png"), QSize(30, 30), Qt::red);
    drop(find<QWidget>(QStringLiteral("Logo2")), {path});
    field("centro_email")->setText(QStringLiteral("sin@guardar.mx"));

    // Answering with Cancel comes first, while there is a logo to lose, and the stored bytes must
    // survive it.
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press("CentroEliminarLogo2");
    EXPECT_EQ(stored("cen_logo2").toByteArray(), contents(path));

    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("CentroEliminarLogo2");
    // Each press has to ask anew; the fatal check also protects the access to the last
    // confirmation below.
    ASSERT_EQ(scriptedDialogs().confirmations().size(), 2);
    const platform::Dialogs::Confirmation& asked = scriptedDialogs().confirmations().last();
    EXPECT_EQ(asked.message, QStringLiteral("¿Deseas eliminar el logo seleccionado?"));
    EXPECT_EQ(asked.explanation, QStringLiteral("El logo se eliminara permanentemente."));
    EXPECT_EQ(asked.actionCaption, QStringLiteral("Eliminar"));
    EXPECT_EQ(asked.cancelCaption, QStringLiteral("Cancelar"));

    // Deleting leaves an empty value in the column and not NULL, so it differs from a logo that
    // was never set, while the picture in memory becomes null.
    const QVariant emptied = stored("cen_logo2");
    EXPECT_TRUE(emptied.isValid() && emptied.toByteArray().isEmpty());
    EXPECT_TRUE(Variables::log2.isNull());
    // The frame is drawn with a logo, so its colour must be gone from the corner once the logo is
    // deleted.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Logo2"))->grab().toImage().pixelColor(0, 0) != QColor(161, 203, 255));
    EXPECT_EQ(field("centro_email")->text(), QStringLiteral("sin@guardar.mx"));
}

// Does not open the practice page, unlike the fixture above, so what the test finds loaded comes
// from opening a window.
class WindowOpeningTest : public SignedInTest {};

TEST_F(WindowOpeningTest, LoadsThePracticesLetterheadAndLogosForThePrintouts)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    // The central picture has no visible controls on the page, so it is written to the database
    // directly, as the PNG bytes built in memory above.
    ASSERT_TRUE(database().WriteBlob(QStringLiteral("centro"), QStringLiteral("cen_centro"), 1, png));
    // The first logo holds text that cannot be decoded and the second is left unset; both have to
    // end as null pictures without stopping the third from loading.
    execute(QStringLiteral("UPDATE centro SET cen_membretado = 'NM', cen_logo1 = 'no es una imagen' WHERE cen_id = 1"));
    // SetUp has already opened one window, so the value is emptied to show that the new one below
    // fills it.
    Variables::cen_membretado.clear();

    Panel opened; // as after the next sign-in, without visiting the practice page
    EXPECT_EQ(Variables::cen_membretado, QStringLiteral("NM"));
    EXPECT_TRUE(Variables::log1.isNull());
    EXPECT_TRUE(Variables::log2.isNull());
    EXPECT_EQ(Variables::log3.size(), QSize(40, 20));
}
