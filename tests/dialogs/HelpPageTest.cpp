/*
 * Checks where windows are placed on a screen, which help pages exist and how they are reused, and
 * the exact wording of two of them. HelpPage::open() hands back the page already open for a
 * number, so pages are shared between calls and a test can fetch the same one repeatedly.
 */
#include "SolstraTest.h"
#include "SecondaryWindows.h"

#include "dialogs/HelpPage.h"
#include "widgets/IconButton.h"
#include "widgets/WindowPlacement.h"

#include <QLabel>

namespace {

class HelpPageTest : public SolstraTest {
protected:
    void TearDown() override
    {
        // Pages left open would be handed back by open() in the next test, still at the position
        // this one gave them.
        SecondaryWindows::closeAll();
        SolstraTest::TearDown();
    }
};

TEST_F(HelpPageTest, PlacementRuleTruncatesTowardZero)
{
    // The points fit half the free width and two fifths of the free height, fractions cut off:
    // 1440 - 1007 = 433 gives 216, and 900 - 516 = 384 gives 153.6, so 153. The last window is
    // wider than its screen: 800 - 1007 = -207, half is -103.5, and cutting toward zero gives -103
    // where rounding down would give -104.
    const struct {
        QSize screen;
        QSize window;
        QPoint aboveCentre;
    } cases[] = {
        {QSize(1440, 900), QSize(1007, 516), QPoint(216, 153)},
        {QSize(1440, 900), QSize(544, 225), QPoint(448, 270)},
        {QSize(1440, 900), QSize(1223, 216), QPoint(108, 273)},
        {QSize(800, 600), QSize(1007, 516), QPoint(-103, 33)},
    };
    for (const auto& placement : cases)
        EXPECT_EQ(WindowPlacement::aboveCentre(placement.screen, placement.window), placement.aboveCentre);
    // Plain centring halves both: 850 / 2 = 425 and 759 / 2 = 379.5, cut to 379.
    EXPECT_EQ(WindowPlacement::centre(QSize(1440, 900), QSize(590, 141)), QPoint(425, 379));
}

TEST_F(HelpPageTest, EachPageOpensOnceAndComesBackToTheFront)
{
    for (int number : {1, 3, 4, 6, 7, 8, 9, 10, 11}) {
        HelpPage* page = HelpPage::open(number);
        ASSERT_TRUE(page) << number;
        EXPECT_EQ(page->objectName(), QStringLiteral("ayuda_inicio%1").arg(number));
        EXPECT_EQ(page->windowTitle(), QStringLiteral("Ayuda"));
        // The page is moved off its starting place so that the second open() shows it is not
        // placed again.
        page->move(5, 5);
        EXPECT_EQ(HelpPage::open(number), page);
        EXPECT_EQ(page->pos(), QPoint(5, 5));
    }
    // A number without a page gives null, not an empty window.
    EXPECT_EQ(HelpPage::open(2), nullptr);
    EXPECT_EQ(SecondaryWindows::open(QStringLiteral("ayuda_inicio1")).size(), 1);

    HelpPage* first = HelpPage::open(1);
    EXPECT_EQ(first->size(), QSize(1007, 516));
    EXPECT_EQ(first->findChild<IconButton*>(QStringLiteral("Canvas5"))->toolTip(), QStringLiteral("Buscar"));
    EXPECT_EQ(first->findChild<IconButton*>(QStringLiteral("Canvas5"))->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(HelpPageTest, TheTwoShortPagesReadWordForWord)
{
    const QStringList seven{
        QString(),
        QStringLiteral("Catálogo de medicamentos."),
        QString(),
        QStringLiteral("1.- Elige la primera letra que comience con el nombre del medicamento."),
        QStringLiteral("2.- Buscar el nombre del medicamento."),
        QStringLiteral("3.- Haz dos clic sobre el nombre del medicamento para insertar"),
        QString(),
        QStringLiteral("Administrar medicamentos (Crear, actualizar y eliminar)"),
        QString(),
        QStringLiteral("1.- Haz clic en el icono \"Administrar\""),
    };
    // The six spaces, the mixed quotation marks and the repeated "1.-" are part of the expected
    // text; tidying them here makes the comparison fail.
    const QStringList eight{
        QStringLiteral("      "),
        QStringLiteral("Agregar."),
        QString(),
        QStringLiteral("1.- Haz clic en el icono \"Agregar\""),
        QStringLiteral("2.- Escribe la información del “medicamento y su prescripción.\""),
        QStringLiteral("3.- Presiona la tecla \"Enter\""),
        QString(),
        QStringLiteral("Eliminar."),
        QString(),
        QStringLiteral("1.- Elige el nombre del medicamento."),
        QStringLiteral("1.- Haz clic en el icono de la \"Eliminar\" y confirma haciendo clic nuevamente en el botón \"Eliminar\""),
    };
    // The label is split at line breaks, so an empty string in the lists stands for a blank line
    // and a missing one shifts all that follow.
    EXPECT_EQ(HelpPage::open(7)->findChild<QLabel*>(QStringLiteral("Label1"))->text().split(QLatin1Char('\n')), seven);
    EXPECT_EQ(HelpPage::open(8)->findChild<QLabel*>(QStringLiteral("Label1"))->text().split(QLatin1Char('\n')), eight);
    // Their icons keep the arrow.
    EXPECT_EQ(HelpPage::open(8)->findChild<IconButton*>(QStringLiteral("CanvasRM11"))->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(HelpPage::open(7)->findChild<IconButton*>(QStringLiteral("CanvasPlanificacion1"))->toolTip().isEmpty());
}

} // namespace
