#include "ImagingTest.h"
#include "SecondaryWindows.h"

#include "mainwindow/PanelState.h"

#include <QLabel>
#include <QLineEdit>

// The icons of the imaging page that open the search dialog, the help page, the template
// manager and the value-list editor.
class ImagingLaunchersTest : public ImagingTest {
protected:
    void TearDown() override
    {
        SecondaryWindows::closeAll();
        ImagingTest::TearDown();
    }

    QList<qint64> listed()
    {
        QList<qint64> keys;
        for (int row = 0; row < list()->rowCount(); ++row)
            keys << list()->rowTag(row).toLongLong();
        return keys;
    }
};

// "Buscar" takes the pictures off the canvases, lists every report while its dialog is open,
// then the reports the answer names. The report shown stays held with its texts while the list
// holds it; once an answer leaves it out, the page shows no report.
TEST_F(ImagingLaunchersTest, SearchListsEveryReportThenTheAnswer)
{
    const QByteArray picture = jpeg(QSize(40, 30), Qt::red);
    insertReport(1, 1, QStringLiteral("2025-01-10"), QStringLiteral("Ecografía abdominal"));
    insertReport(2, 2, QStringLiteral("2025-02-01"), QStringLiteral("Radiografía de tórax"));
    insertReport(3, 3, QStringLiteral("2026-01-05"), QStringLiteral("Ecografía renal"), {{QStringLiteral("img_foto1"), picture}});
    openPage();
    ASSERT_TRUE(waitForPictures());
    ASSERT_EQ(canvas(0)->shows(), PictureSlotCanvas::Shows::Picture);

    const struct {
        QString answer;
        QList<qint64> keys;
    } cases[] = {
        {QStringLiteral("Eco"), {3, 1}},
        {QString(), {3, 2, 1}},
        {QStringLiteral("2025-02"), {2}},
        {QStringLiteral("renal"), {}}, // the middle of a title finds nothing
    };
    bool shown = true;
    for (const auto& c : cases) {
        page().ImagenesLista(QLatin1String(PatientId), QStringLiteral("Eco"));
        QList<qint64> whileAsking;
        SecondaryWindows::answerSearch(c.answer, [&] { whileAsking = listed(); });
        press(QStringLiteral("Canvas91"));
        EXPECT_EQ(whileAsking, (QList<qint64>{3, 2, 1})) << c.answer.toStdString();
        EXPECT_EQ(listed(), c.keys) << c.answer.toStdString();
        EXPECT_EQ(find<QLabel>(QStringLiteral("TotalImagenes"))->text(),
                  c.keys.isEmpty() ? QStringLiteral("Ningún documento coincide con la búsqueda.")
                                   : QStringLiteral("No. documentos: %1").arg(c.keys.size()))
            << c.answer.toStdString();
        EXPECT_EQ(canvas(0)->shows(), PictureSlotCanvas::Shows::Nothing);
        shown = shown && c.keys.contains(3);
        EXPECT_EQ(page().slotPicture(0).jpeg, shown ? picture : QByteArray()) << c.answer.toStdString();
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("img_titulo"))->text(), shown ? QStringLiteral("Ecografía renal") : QString())
            << c.answer.toStdString();
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(ImagingLaunchersTest, LaunchersOpenTheirWindows)
{
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre, pl_contendio) VALUES (1, 'USG', 'Ecografía', 'x')"));
    openPage(); // no report: the launchers work all the same
    press(QStringLiteral("Canvas87"));
    EXPECT_EQ(SecondaryWindows::open(QStringLiteral("ayuda_inicio4")).size(), 1);

    press(QStringLiteral("CanvasImgPl"));
    EXPECT_EQ(SecondaryWindows::listedTemplates(), 1);

    press(QStringLiteral("CanvasImgPl4"));
    EXPECT_EQ(SecondaryWindows::openValueListCategory(), QStringLiteral("dx_img"));
}
