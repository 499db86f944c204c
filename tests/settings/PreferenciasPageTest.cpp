/*
 * Checks that the preferences page stores each choice and shows what the database holds. The print
 * dialog tick and the capture application live in row 1 of config, while the print type is stored
 * in the user's row of usuarios. The tick is written as soon as it changes; the application name
 * is written when the user leaves, by a return icon or by the toolbar. Return icons depend on
 * where the user came from, and a failed write must leave the page open with the typed text in
 * place.
 */
#include "SignedInTest.h"

#include "app/App.h"
#include "mainwindow/PageIndex.h"
#include "settings/PreferenciasPage.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

class PreferenciasPageTest : public SignedInTest {
protected:
    // Returns a marker when the row is missing or the query fails, so that neither can pass for an
    // empty value.
    QString storedConfig(const char* column)
    {
        std::optional<RecordSet> row = reader().BuscarConfig(QStringLiteral("1"));
        return row && !row->AfterLastRow() ? row->Text(QLatin1String(column)) : QStringLiteral("<no row>");
    }

    // Shows the page and then tells it where to return to; the second call decides which of the
    // two return icons is visible.
    void openFromPractice()
    {
        panel().PagePanelInicio()->setCurrentIndex(PageIndex::Preferencias);
        panel().preferencias().showReturnIcon(PreferenciasPage::ReturnTo::Pacientes);
    }
};

TEST_F(PreferenciasPageTest, PrintDialogPreferenceIsStoredTheMomentItChanges)
{
    auto* box = find<QCheckBox>(QStringLiteral("CheckBoxImpresion"));
    EXPECT_TRUE(box->isChecked()); // a new database shows the dialog
    EXPECT_TRUE(panel().preferencias().showsPrintDialog());

    QTest::mouseClick(box, Qt::LeftButton);
    // The preference is kept as the text "True" or "False", not as a number.
    EXPECT_EQ(storedConfig("dialogo_impresion"), QStringLiteral("False"));
    EXPECT_FALSE(panel().preferencias().showsPrintDialog());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(storedConfig("dialogo_impresion"), QStringLiteral("True"));

    execute(QStringLiteral(
        "CREATE TRIGGER no_changes BEFORE UPDATE ON config BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    // The click would untick the box, but the update is aborted, so it has to return to the stored
    // "True".
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: read only")});
    EXPECT_TRUE(box->isChecked()); // shows what is stored
}

TEST_F(PreferenciasPageTest, TheBoxOpensTickedOnlyForTrue)
{
    // Only the text "True" ticks the box; an empty text and NULL, bound from the empty QVariant,
    // both leave it unticked.
    const std::pair<QVariant, bool> cases[] = {{"True", true}, {"False", false}, {"", false}, {QVariant(), false}};
    for (const auto& [stored, ticked] : cases) {
        execute(QStringLiteral("UPDATE config SET dialogo_impresion = ? WHERE ID = 1"), {stored});
        // The value was changed behind the page's back, so the page is made to read it again.
        panel().preferencias().CheckBoxImpresion_Open();
        EXPECT_EQ(panel().preferencias().showsPrintDialog(), ticked) << stored.toString().toStdString();
    }
}

TEST_F(PreferenciasPageTest, CaptureApplicationIsShownFromTheDatabaseAndSavedAsTyped)
{
    execute(QStringLiteral("UPDATE config SET patch_app = 'Captura.app' WHERE ID = 1"));
    openFromPractice();
    auto* name = find<QLineEdit>(QStringLiteral("patch_app"));
    EXPECT_EQ(name->text(), QStringLiteral("Captura.app"));
    // CanvasApp1 leads back to the patient page and CanvasApp2 to the image page; only the one
    // that fits the way in is shown.
    EXPECT_TRUE(find<IconButton>(QStringLiteral("CanvasApp1"))->isVisible());
    EXPECT_FALSE(find<IconButton>(QStringLiteral("CanvasApp2"))->isVisible());

    // Leaving another way stores the name too, and the next visit shows it.
    name->setText(QStringLiteral("Otra.app"));
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Pacientes"))->trigger();
    EXPECT_EQ(storedConfig("patch_app"), QStringLiteral("Otra.app"));
    openFromPractice();
    EXPECT_EQ(name->text(), QStringLiteral("Otra.app"));

    // The leading space must reach the database, as names are not trimmed.
    name->setText(QStringLiteral(" Dravon.app"));
    QTest::mousePress(find<IconButton>(QStringLiteral("CanvasApp1")), Qt::LeftButton);
    EXPECT_EQ(storedConfig("patch_app"), QStringLiteral(" Dravon.app"));
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Pacientes);

    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Preferencias);
    panel().preferencias().showReturnIcon(PreferenciasPage::ReturnTo::Imagenes);
    EXPECT_FALSE(find<IconButton>(QStringLiteral("CanvasApp1"))->isVisible());
    // Clearing the name is a valid save: it empties the stored value and the icon still leads on
    // to the image page.
    name->clear();
    QTest::mousePress(find<IconButton>(QStringLiteral("CanvasApp2")), Qt::LeftButton);
    EXPECT_EQ(storedConfig("patch_app"), QString());
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Imagenes);
}

TEST_F(PreferenciasPageTest, AFailedSaveOfTheCaptureApplicationStaysOnThePage)
{
    openFromPractice();
    // Created once the page is open, so only the save that follows meets it.
    execute(QStringLiteral(
        "CREATE TRIGGER no_changes BEFORE UPDATE ON config BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    find<QLineEdit>(QStringLiteral("patch_app"))->setText(QStringLiteral("Captura.app"));
    QTest::mousePress(find<IconButton>(QStringLiteral("CanvasApp1")), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: read only")});
    // The step back is given up when the save fails, so the user can still see and correct the
    // name.
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Preferencias);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("patch_app"))->text(), QStringLiteral("Captura.app"));
}

TEST_F(PreferenciasPageTest, PrintTypeIsStoredWithTheAccount)
{
    EXPECT_EQ(app().Tipo_impresion, 0);
    auto* printType = find<SegmentedControl>(QStringLiteral("SegmentedControlImpresion"));
    EXPECT_FALSE(printType->isVisible());
    // The click goes straight to the segment, although the control is not visible. Segment 1
    // stands for print type 2, and 0 means that none has been chosen yet.
    QTest::mouseClick(printType->segment(1), Qt::LeftButton); // "Personalizado"
    EXPECT_EQ(app().Tipo_impresion, 2);
    // Row 2 of usuarios belongs to the signed-in user.
    EXPECT_EQ(scalar(QStringLiteral("SELECT config5 AS value FROM usuarios WHERE ID = 2")), QStringLiteral("2"));
}

TEST_F(PreferenciasPageTest, TheCaptureHintAddsTheFormThatWorksOnLinux)
{
    // Split at the line breaks so that order and blank lines are compared too; each empty QString
    // is a blank line in the label.
    EXPECT_EQ(find<QLabel>(QStringLiteral("LabelRuta1"))->text().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("ej. "), QStringLiteral("Mac: Sanvora Solstra Dravon.app"),
                           QStringLiteral("Linux: nombre del programa o su ruta completa, ej. cheese"), QString(),
                           QStringLiteral("* Mac nombre de la app y la extensión .app"), QString(),
                           QStringLiteral("Haz clic en el icono \"Guardar\"")}));
}
