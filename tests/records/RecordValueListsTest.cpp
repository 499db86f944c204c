#include "RecordsTest.h"
#include "SecondaryWindows.h"

#include "records/AnswerBlock.h"

// Each answer block's list button opens the value-list editor on the list its pick list reads:
// a value menu field's own list, the studies of menu 5, the diagnoses and treatments of menu 6.
TEST_F(RecordsTest, ValueListButtonsOpenTheEditorOnTheirBlocksList)
{
    const QString listField = addField(QStringLiteral("menu_02"), QStringLiteral("Grupo"), QStringLiteral("1"), QStringLiteral("3"));
    openRecord();
    const struct {
        int menu;
        QString block;
        const char* button;
        QString category;
    } cases[] = {
        {2, QStringLiteral("Grupo"), "CanvasMenu", listField},
        {5, QStringLiteral("Estudios"), "CanvasReferencia2", QStringLiteral("analis_clinicos")},
        {6, QStringLiteral("Diagnóstico"), "CanvasReferencia2", QStringLiteral("cie_10")},
        {6, QStringLiteral("Tratamientos"), "CanvasReferencia2", QStringLiteral("tratamientos")},
    };
    for (const auto& c : cases) {
        pressMenu(c.menu);
        AnswerBlock* answerBlock = block(c.menu, c.block);
        ASSERT_TRUE(answerBlock) << c.block.toStdString();
        auto* button = answerBlock->findChild<QWidget*>(QLatin1String(c.button));
        ASSERT_TRUE(button && button->isEnabled()) << c.block.toStdString();
        press(answerBlock, QLatin1String(c.button));
        EXPECT_EQ(SecondaryWindows::openValueListCategory(), c.category) << c.block.toStdString();
    }
    SecondaryWindows::closeAll();
}
