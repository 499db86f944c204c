#include "ImagingTest.h"

#include "RecordingDesktop.h"
#include "ScriptedDialogs.h"
#include "app/PictureDecoder.h"
#include "imaging/PictureSlotCanvas.h"
#include "platform/Folders.h"
#include "widgets/RecordList.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>

class PictureSlotActionsTest : public ImagingTest {
protected:
    QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString slotButton(const char* kind, int slot) { return QLatin1String(kind) + QString::number(slot + 1); }
};

TEST_F(PictureSlotActionsTest, InsertStoresANewJpegWithItsNameAndKeepsTheOtherSlots)
{
    const QByteArray kept = jpeg(QSize(20, 20), Qt::blue);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto2"), kept},
                                                                              {QStringLiteral("img7com"), QStringLiteral("siete")}});
    openPage();
    find<QLineEdit>(QStringLiteral("img_titulo"))->setText(QStringLiteral("Tecleado"));
    const QString path = writeFile(QStringLiteral("Corte Sagital.JPG"), jpeg(QSize(300, 200), Qt::red));
    scriptedDialogs().expectOpenFile(path);
    press(slotButton("imgdocin", 6));

    const QByteArray storedPicture = stored(1, QStringLiteral("img_foto7")).toByteArray();
    EXPECT_NE(storedPicture, contents(path)); // encoded anew
    EXPECT_EQ(PictureDecoder::jpegWithin(storedPicture, QSize(1000, 1000)).size(), QSize(300, 200));
    EXPECT_EQ(stored(1, QStringLiteral("img7n")).toString(), QStringLiteral("Corte Sagital.JPG"));
    EXPECT_EQ(stored(1, QStringLiteral("img7com")).toString(), QStringLiteral("siete"));
    EXPECT_EQ(stored(1, QStringLiteral("img_foto2")).toByteArray(), kept);
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Tecleado"));
    EXPECT_EQ(updates(), 1) << "the picture, its name and the page in one statement";
    EXPECT_TRUE(canvas(6)->isFilled());
    EXPECT_FALSE(find<QWidget>(slotButton("imgdocview", 6))->isHidden());
    EXPECT_EQ(scriptedDialogs().fileChoices().first().nameFilters.size(), 1);
}

TEST_F(PictureSlotActionsTest, AFileThatIsNoJpegOrACancelChangesNoSlot)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    QImage png(10, 10, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString path = QDir(homePath()).filePath(QStringLiteral("falsa.jpg"));
    ASSERT_TRUE(png.save(path, "PNG"));
    scriptedDialogs().expectOpenFile(path);
    press(slotButton("imgdocin", 0));
    scriptedDialogs().expectOpenFile(QString());
    press(slotButton("imgdocin", 1));

    EXPECT_EQ(scriptedDialogs().messages(), QStringList(QStringLiteral("El archivo falsa.jpg no es una imagen.")));
    EXPECT_FALSE(stored(1, QStringLiteral("img_foto1")).isValid());
    EXPECT_FALSE(stored(1, QStringLiteral("img1n")).isValid());
    EXPECT_EQ(canvas(0)->shows(), PictureSlotCanvas::Shows::EmptySlot);
}

TEST_F(PictureSlotActionsTest, SlotActionsNeedTheReportShown)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto1"), jpeg(QSize(8, 8), Qt::red)}});
    openPage();
    page().ImagenesLimpiar(); // as after choosing another patient: the key of report 1 is still remembered
    press(slotButton("imgdocin", 0));
    press(slotButton("imgdocdel", 0));
    press(slotButton("imgdocview", 0));
    press(slotButton("imgdocexp", 0));
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList({QStringLiteral("Antes de continuar, selecciona un documento con imágenes."),
                           QStringLiteral("Antes de continuar, selecciona un documento con imágenes."),
                           QStringLiteral("Este registro no tiene documentos."),
                           QStringLiteral("Este registro no tiene documentos.")}));
    EXPECT_TRUE(stored(1, QStringLiteral("img_foto1")).isValid());
    EXPECT_TRUE(desktop().openedFiles().isEmpty());
}

// Pieces are read 1000 bytes at a time: values around that size must come out whole.
TEST_F(PictureSlotActionsTest, ViewAndExportCopyTheStoredBytesExactly)
{
    for (int size : {0, 999, 1000, 1001, 2000}) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 % 251);
        execute(QStringLiteral("DELETE FROM imagenes"));
        insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto3"), QByteArray(bytes.constData(), size)}});
        openPage();

        press(slotButton("imgdocview", 2));
        const QString viewed = QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("Foto3.jpg"));
        EXPECT_EQ(desktop().openedFiles().last(), viewed);
        EXPECT_EQ(contents(viewed), bytes) << size;

        const QString exported = QDir(homePath()).filePath(QStringLiteral("exportada"));
        scriptedDialogs().expectSaveFile(exported);
        press(slotButton("imgdocexp", 2));
        EXPECT_EQ(contents(exported), bytes) << size;
        EXPECT_EQ(scriptedDialogs().fileChoices().last().suggestedName, QStringLiteral("Foto3.jpg"));
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());

    // An empty cell and a cancelled export write nothing.
    const QString target = QDir(homePath()).filePath(QStringLiteral("nada.jpg"));
    scriptedDialogs().expectSaveFile(target);
    press(slotButton("imgdocexp", 4));
    scriptedDialogs().expectSaveFile(QString());
    press(slotButton("imgdocexp", 2));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(QStringLiteral("Este registro no tiene documentos.")));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PictureSlotActionsTest, ExportToAnUnwritablePlaceSaysSoAndKeepsEverything)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto1"), jpeg(QSize(8, 8), Qt::red)}});
    openPage();
    scriptedDialogs().expectSaveFile(QStringLiteral("/proc/no-se-puede/Foto1.jpg"));
    press(slotButton("imgdocexp", 0));
    ASSERT_EQ(scriptedDialogs().messages().size(), 1);
    EXPECT_TRUE(scriptedDialogs().messages().first().startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(stored(1, QStringLiteral("img_foto1")).isValid());
}

TEST_F(PictureSlotActionsTest, DeleteEmptiesThePictureAndItsNameAfterConfirmation)
{
    const QByteArray four = jpeg(QSize(8, 8), Qt::green);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"),
                 {{QStringLiteral("img_foto3"), jpeg(QSize(8, 8), Qt::red)}, {QStringLiteral("img_foto4"), four},
                  {QStringLiteral("img3n"), QStringLiteral("tres.jpg")}, {QStringLiteral("img3com"), QStringLiteral("tres")}});
    openPage();
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press(slotButton("imgdocdel", 2));
    EXPECT_EQ(stored(1, QStringLiteral("img3n")).toString(), QStringLiteral("tres.jpg"));

    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press(slotButton("imgdocdel", 2));
    EXPECT_EQ(scriptedDialogs().confirmations().last().message,
              QStringLiteral("¿Deseas eliminar la fotografía del documento seleccionado?"));
    EXPECT_EQ(stored(1, QStringLiteral("img_foto3")).toByteArray(), QByteArray()); // a zero-length BLOB
    EXPECT_TRUE(stored(1, QStringLiteral("img_foto3")).isValid());
    EXPECT_EQ(stored(1, QStringLiteral("img3n")).toString(), QString());
    EXPECT_EQ(stored(1, QStringLiteral("img3com")).toString(), QStringLiteral("tres"));
    EXPECT_EQ(stored(1, QStringLiteral("img_foto4")).toByteArray(), four);
    EXPECT_EQ(canvas(2)->shows(), PictureSlotCanvas::Shows::EmptySlot);
    EXPECT_TRUE(find<QWidget>(slotButton("imgdocdel", 2))->isHidden());

    // A report deleted meanwhile: the slot stays as it was and the user is told.
    execute(QStringLiteral("DELETE FROM imagenes"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press(slotButton("imgdocdel", 3));
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
    EXPECT_TRUE(canvas(3)->isFilled());
}

// A photograph inserted into a slot shows whole on the canvas, in its own proportions and
// centred: a landscape one across the canvas's width, a portrait one down its height.
TEST_F(PictureSlotActionsTest, AnInsertedPictureIsShownInItsProportionsCentred)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    const struct {
        const char* file;
        QSize pixels;
        QRect shown; // on the 150 × 150 canvas
    } cases[] = {
        {"ecografia.jpg", QSize(4000, 3000), QRect(0, 19, 150, 112)},
        {"retrato.jpg", QSize(300, 600), QRect(37, 0, 75, 150)},
    };
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(cases[slot].file);
        scriptedDialogs().expectOpenFile(writeFile(QLatin1String(cases[slot].file), jpeg(cases[slot].pixels, Qt::red)));
        press(slotButton("imgdocin", slot));
        const QImage painted = canvas(slot)->grab().toImage();
        ASSERT_EQ(painted.size(), QSize(150, 150));
        QRect red;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const QColor colour = painted.pixelColor(x, y);
                if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
                    red |= QRect(x, y, 1, 1);
            }
        }
        EXPECT_LE(std::abs(red.left() - cases[slot].shown.left()), 1);
        EXPECT_LE(std::abs(red.top() - cases[slot].shown.top()), 1);
        EXPECT_LE(std::abs(red.width() - cases[slot].shown.width()), 1);
        EXPECT_LE(std::abs(red.height() - cases[slot].shown.height()), 1);
    }
}
