#include "ImagingTest.h"

#include "BackgroundWork.h"
#include "EncodedPicture.h"
#include "SlowDisk.h"
#include "RecordingDesktop.h"
#include "ScriptedDialogs.h"
#include "app/PictureDecoder.h"
#include "imaging/CaptureFolder.h"
#include "imaging/PictureCanvas.h"
#include "imaging/PictureSlotCanvas.h"
#include "mainwindow/PageIndex.h"
#include "platform/Folders.h"
#include "widgets/IconButton.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

class CaptureImportTest : public ImagingTest {
protected:
    QDir captureFolder()
    {
        QDir(platform::folders().desktop()).mkpath(QStringLiteral("temporales"));
        return QDir(CaptureFolder::path());
    }
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile file(captureFolder().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void setCaptureApplication(const QString& name)
    {
        execute(QStringLiteral("UPDATE config SET patch_app=? WHERE ID=1"), {name});
    }
};

TEST_F(CaptureImportTest, TheImportFillsTheSlotsInNameOrderAndEmptiesTheRest)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"),
                 {{QStringLiteral("img_foto9"), jpeg(QSize(8, 8), Qt::black)}, {QStringLiteral("img9com"), QStringLiteral("nueve")}});
    openPage();
    find<QLineEdit>(QStringLiteral("img_titulo"))->setText(QStringLiteral("Tecleado antes"));
    put(QStringLiteral("b.jpg"), jpeg(QSize(40, 30), Qt::red));
    QImage png(50, 20, QImage::Format_RGB32);
    png.fill(Qt::green);
    png.save(captureFolder().filePath(QStringLiteral("a.png")), "PNG");
    put(QStringLiteral("c.txt"), "no es imagen");
    captureFolder().mkdir(QStringLiteral("d.jpg"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action); // slot 9 holds a picture
    press(QStringLiteral("Canvas111"));

    EXPECT_EQ(PictureDecoder::jpegWithin(stored(1, QStringLiteral("img_foto1")).toByteArray(), QSize(99, 99)).size(), QSize(50, 20));
    EXPECT_EQ(PictureDecoder::jpegWithin(stored(1, QStringLiteral("img_foto2")).toByteArray(), QSize(99, 99)).size(), QSize(40, 30));
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(stored(1, QStringLiteral("img%1n").arg(slot + 1)).toString(), QStringLiteral("Foto%1.jpg").arg(slot + 1));
    EXPECT_EQ(stored(1, QStringLiteral("img_foto9")).toByteArray(), QByteArray()); // emptied
    EXPECT_EQ(stored(1, QStringLiteral("img9com")).toString(), QStringLiteral("nueve"));
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Tecleado antes"));
    ASSERT_TRUE(waitForPictures());
    EXPECT_TRUE(QTest::qWaitFor([this] { return canvas(1)->isFilled(); })); // read again once stored
    EXPECT_EQ(canvas(2)->shows(), PictureSlotCanvas::Shows::EmptySlot);
    EXPECT_EQ(find<QStackedWidget>(QStringLiteral("PagePanelImagenes"))->currentIndex(), 1);
    auto* captures = find<QListWidget>(QStringLiteral("ListboxCaptura"));
    ASSERT_EQ(captures->count(), 2);
    EXPECT_EQ(captures->item(0)->text(), QStringLiteral("a.png")); // named, not held as bytes
    EXPECT_EQ(captures->item(1)->text(), QStringLiteral("b.jpg"));
    EXPECT_TRUE(QFile::exists(captureFolder().filePath(QStringLiteral("b.jpg")))); // nothing moved or deleted
}

TEST_F(CaptureImportTest, TheTenSlotsTakeTheCapturesInTheOrderTheyWereNumbered)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    // Each capture's width tells its number.
    for (int number = 12; number >= 1; --number)
        put(QStringLiteral("captura%1.jpg").arg(number), jpeg(QSize(10 + number, 10), Qt::red));
    press(QStringLiteral("Canvas111"));

    for (int slot = 0; slot < 10; ++slot) {
        const QImage picture = PictureDecoder::jpegWithin(stored(1, QStringLiteral("img_foto%1").arg(slot + 1)).toByteArray(), QSize(99, 99));
        EXPECT_EQ(picture.width(), 10 + slot + 1) << slot;
    }
    auto* captures = find<QListWidget>(QStringLiteral("ListboxCaptura"));
    QStringList listed;
    for (int row = 0; row < captures->count(); ++row)
        listed << captures->item(row)->text();
    QStringList numbered;
    for (int number = 1; number <= 12; ++number)
        numbered << QStringLiteral("captura%1.jpg").arg(number);
    EXPECT_EQ(listed, numbered);
}

// With nothing to import the user is told so, before any question about the pictures there.
TEST_F(CaptureImportTest, AFolderWithoutPicturesAsksNothingAndChangesNothing)
{
    const QByteArray picture = jpeg(QSize(8, 8), Qt::black);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto1"), picture}});
    openPage();
    ASSERT_TRUE(waitForPictures());
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("img_titulo")), QStringLiteral(" tecleado"));
    press(QStringLiteral("Canvas111")); // the folder is made, empty
    EXPECT_TRUE(CaptureFolder::exists());
    put(QStringLiteral("notas.txt"), "no es imagen");
    press(QStringLiteral("Canvas111"));
    QDir(CaptureFolder::path()).removeRecursively();
    QFile blocker(CaptureFolder::path()); // "temporales" as a file
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    press(QStringLiteral("Canvas111"));

    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(3, QStringLiteral("No hay imágenes en la carpeta temporales.")));
    EXPECT_EQ(stored(1, QStringLiteral("img_foto1")).toByteArray(), picture);
    EXPECT_TRUE(canvas(0)->isFilled());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("img_titulo"))->text(), QStringLiteral("Uno tecleado"));
    EXPECT_EQ(updates(), 0);

    // Without a report shown the button does nothing at all.
    page().ImagenesLimpiar();
    press(QStringLiteral("Canvas111"));
    EXPECT_EQ(scriptedDialogs().messages().size(), 3);
}

namespace {

// A PNG file whose header reads but whose pixels do not: its compressed data is garbled.
QByteArray damagedPng()
{
    QByteArray bytes = encodedPicture(40, 30, "PNG");
    const qsizetype data = bytes.indexOf("IDAT") + 4;
    for (qsizetype i = data; i < data + 8 && i < bytes.size(); ++i)
        bytes[i] = char(0xA5);
    return bytes;
}

QByteArray tooLarge()
{
    return jpegDeclaring(QSize(20000, 15000)); // 300 megapixels
}

} // namespace

// A picture that would have taken a slot but cannot be read is said by its file name, in the
// words used wherever a picture enters, and the next picture takes its slot. Pictures beyond
// the ten slots were never to be imported: nothing is said of them.
TEST_F(CaptureImportTest, PicturesThatCannotBeReadAreSaidAndTheNextTakeTheirSlots)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    put(QStringLiteral("captura1.jpg"), jpeg(QSize(41, 10), Qt::red));
    put(QStringLiteral("captura2.jpg"), tooLarge());
    put(QStringLiteral("captura3.jpg"), jpeg(QSize(43, 10), Qt::red));
    put(QStringLiteral("captura4.png"), damagedPng());
    put(QStringLiteral("captura5.jpg"), QByteArray()); // cut short before its first byte
    put(QStringLiteral("notas.txt"), "no es imagen");
    for (int number = 6; number <= 14; ++number)
        put(QStringLiteral("captura%1.jpg").arg(number), jpeg(QSize(40 + number, 10), Qt::red));
    put(QStringLiteral("captura15.jpg"), tooLarge());
    press(QStringLiteral("Canvas111"));

    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("La imagen captura2.jpg es demasiado grande y no se importó (se admiten hasta "
                                         "200 megapíxeles).\n\nEstas imágenes no se pudieron leer y no se importaron (los "
                                         "archivos están dañados o incompletos, o no se pueden abrir; vuelve a guardarlas o "
                                         "a capturarlas e impórtalas de nuevo): captura4.png, captura5.jpg")});
    const QList<int> widths = {41, 43, 46, 47, 48, 49, 50, 51, 52, 53};
    for (int slot = 0; slot < 10; ++slot) {
        const QImage picture = PictureDecoder::jpegWithin(stored(1, QStringLiteral("img_foto%1").arg(slot + 1)).toByteArray(), QSize(99, 99));
        EXPECT_EQ(picture.width(), widths[slot]) << slot;
    }
}

// With nothing but pictures it cannot read, the import says them, asks nothing and changes nothing.
TEST_F(CaptureImportTest, AFolderOfPicturesThatCannotBeReadSaysThemAndChangesNothing)
{
    const QByteArray picture = jpeg(QSize(8, 8), Qt::black);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto1"), picture}});
    openPage();
    put(QStringLiteral("grande.jpg"), tooLarge());
    put(QStringLiteral("vacia.jpg"), QByteArray());
    put(QStringLiteral("notas.txt"), "no es imagen");
    press(QStringLiteral("Canvas111"));

    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("La imagen grande.jpg es demasiado grande y no se importó (se admiten hasta 200 "
                                         "megapíxeles).\n\nLa imagen vacia.jpg no se pudo leer y no se importó: el archivo "
                                         "está dañado o incompleto, o no se puede abrir. Vuelve a guardarla o a capturarla e "
                                         "impórtala de nuevo.")});
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
    EXPECT_EQ(stored(1, QStringLiteral("img_foto1")).toByteArray(), picture);
    EXPECT_EQ(updates(), 0);
}

// Pictures already in the slots are replaced only when the user says so; Return cancels.
TEST_F(CaptureImportTest, AnImportOverPicturesAsksFirstAndCancelChangesNothing)
{
    const QByteArray picture = jpeg(QSize(8, 8), Qt::black);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto4"), picture}});
    insertReport(2, 2, QStringLiteral("2025-01-04"), QStringLiteral("Sin imágenes"));
    put(QStringLiteral("a.jpg"), jpeg(QSize(40, 30), Qt::red));
    openPage();
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("img_titulo")), QStringLiteral(" tecleado"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press(QStringLiteral("Canvas111"));

    ASSERT_EQ(scriptedDialogs().confirmations().size(), 1);
    const platform::Dialogs::Confirmation& question = scriptedDialogs().confirmations().first();
    EXPECT_EQ(question.message, QStringLiteral("¿Deseas reemplazar las imágenes del documento?"));
    EXPECT_EQ(question.cancelCaption, QStringLiteral("Cancelar"));
    EXPECT_EQ(question.defaultAnswer, platform::Dialogs::Answer::Cancel);
    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(stored(1, QStringLiteral("img_foto4")).toByteArray(), picture);
    EXPECT_FALSE(stored(1, QStringLiteral("img_foto1")).isValid());
    ASSERT_TRUE(waitForPictures());
    EXPECT_EQ(page().slotPicture(3).jpeg, picture);
    EXPECT_TRUE(canvas(3)->isFilled());
    EXPECT_EQ(canvas(0)->shows(), PictureSlotCanvas::Shows::EmptySlot);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("img_titulo"))->text(), QStringLiteral("Uno tecleado"));
    EXPECT_EQ(find<QStackedWidget>(QStringLiteral("PagePanelImagenes"))->currentIndex(), 0);

    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press(QStringLiteral("Canvas111"));
    EXPECT_TRUE(stored(1, QStringLiteral("img_foto1")).isValid());
    EXPECT_EQ(stored(1, QStringLiteral("img_foto4")).toByteArray(), QByteArray());
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Uno tecleado"));

    // A report without pictures takes the import without a question.
    pointerEnters(list());
    list()->selectRow(1);
    ASSERT_TRUE(waitForReport());
    press(QStringLiteral("Canvas111"));
    EXPECT_EQ(scriptedDialogs().confirmations().size(), 2);
    EXPECT_TRUE(stored(2, QStringLiteral("img_foto1")).isValid());
}

TEST_F(CaptureImportTest, TheLauncherStartsTheApplicationAndTrashesThePreviousCaptures)
{
    put(QStringLiteral("a.jpg"), jpeg(QSize(8, 8), Qt::red));
    put(QStringLiteral("B.JPG"), jpeg(QSize(8, 8), Qt::red));
    put(QStringLiteral("c.jpeg"), jpeg(QSize(8, 8), Qt::red));
    captureFolder().mkdir(QStringLiteral("d.jpg"));
    setCaptureApplication(QStringLiteral("captura"));
    openPage();
    press(QStringLiteral("Canvas112"));

    EXPECT_EQ(desktop().launchedApplications(), QStringList(QStringLiteral("captura")));
    EXPECT_FALSE(QFile::exists(captureFolder().filePath(QStringLiteral("a.jpg"))));
    EXPECT_FALSE(QFile::exists(captureFolder().filePath(QStringLiteral("B.JPG"))));
    EXPECT_TRUE(QFile::exists(captureFolder().filePath(QStringLiteral("c.jpeg"))));
    EXPECT_TRUE(QFileInfo(captureFolder().filePath(QStringLiteral("d.jpg"))).isDir());
    auto* captures = find<QListWidget>(QStringLiteral("ListboxCaptura"));
    ASSERT_EQ(captures->count(), 1);
    EXPECT_EQ(captures->item(0)->text(), QStringLiteral("c.jpeg"));
}

TEST_F(CaptureImportTest, ALaunchThatFailsDeletesNothing)
{
    put(QStringLiteral("a.jpg"), jpeg(QSize(8, 8), Qt::red));
    setCaptureApplication(QStringLiteral("../x"));
    desktop().setResult(false);
    openPage();
    press(QStringLiteral("Canvas112"));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(QStringLiteral("No se pudo abrir la App de captura de video.")));
    EXPECT_TRUE(QFile::exists(captureFolder().filePath(QStringLiteral("a.jpg"))));
}

TEST_F(CaptureImportTest, WithoutAnApplicationTheLauncherOffersThePreferences)
{
    openPage();
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press(QStringLiteral("Canvas112"));
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Imagenes);
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press(QStringLiteral("Canvas112"));
    EXPECT_EQ(scriptedDialogs().confirmations().last().message, QStringLiteral("No exite una App predeterminada."));
    EXPECT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Preferencias);
    EXPECT_TRUE(find<IconButton>(QStringLiteral("CanvasApp2"))->isVisible());
    EXPECT_TRUE(desktop().launchedApplications().isEmpty());
}

// Camera pictures, tens of megapixels each, are decoded and encoded away from the window's
// thread.
class CameraCaptureImportTest : public CaptureImportTest {};
BACKGROUND_WORK_SUITE(CameraCaptureImportTest);

// The import of a capture of camera pictures, one a phone's portrait stored turned with a tag
// saying so, holds the window no longer than a frame or two, and keeps each picture upright in
// its own pixels.
TEST_F(CameraCaptureImportTest, CameraPicturesAreImportedUprightWhileTheWindowDraws)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    const QSize upright(300, 400);
    // A phone's 48 megapixels, with the grain that makes them cost what a photograph costs.
    const QSize camera(8000, 6000);
    put(QStringLiteral("1.jpg"), cameraJpegTagged(upright, QImageIOHandler::TransformationRotate90));
    put(QStringLiteral("2.jpg"), grainyCameraJpeg(camera));
    put(QStringLiteral("3.jpg"), grainyCameraJpeg(camera));

    // Decoding and encoding the two camera pictures on the window's thread takes seconds.
    const double stall = longestStallDuring([&] { press(QStringLiteral("Canvas111")); });
    EXPECT_LT(stall, 750) << "the window waited for the pictures";

    EXPECT_TRUE(showsSceneUpright(pixelsAsStored(stored(1, QStringLiteral("img_foto1")).toByteArray()), upright)) << "stored turned, or upright only by a tag";
    for (const char* column : {"img_foto2", "img_foto3"}) {
        QByteArray storedPicture = stored(1, QLatin1String(column)).toByteArray();
        QBuffer storedBuffer(&storedPicture);
        EXPECT_EQ(QImageReader(&storedBuffer, "jpeg").size(), camera) << column;
    }
    EXPECT_EQ(find<QListWidget>(QStringLiteral("ListboxCaptura"))->count(), 3);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A capture placed in a slot through its thumbnail is taken as a file chosen for the slot would
// be: its copy shows at once in the slot and in the thumbnail, and the whole picture is encoded
// away from the window's thread and stored upright.
TEST_F(CameraCaptureImportTest, ACapturePlacedThroughItsThumbnailIsTakenWhileTheWindowDraws)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    const QSize upright(300, 400);
    put(QStringLiteral("camara.jpg"), cameraJpeg());
    put(QStringLiteral("retrato.jpg"), cameraJpegTagged(upright, QImageIOHandler::TransformationRotate90));
    auto* captures = find<QListWidget>(QStringLiteral("ListboxCaptura"));
    captures->addItems({QStringLiteral("camara.jpg"), QStringLiteral("retrato.jpg")}); // as the launcher lists them
    const auto place = [&](int row, int slot) {
        captures->setCurrentRow(row);
        QTest::mouseClick(find<PictureCanvas>(QStringLiteral("img_p%1").arg(slot + 1)), Qt::LeftButton);
    };

    // Encoding the camera picture whole on the window's thread takes a second or more.
    const double stall = longestStallDuring([&] {
        place(0, 0);
        ASSERT_TRUE(waitForTakenPictures());
    });
    EXPECT_LT(stall, 750) << "the window waited for the picture";
    place(1, 1);
    ASSERT_TRUE(waitForTakenPictures());

    QByteArray camera = stored(1, QStringLiteral("img_foto1")).toByteArray();
    QBuffer cameraBuffer(&camera);
    EXPECT_EQ(QImageReader(&cameraBuffer, "jpeg").size(), QSize(8000, 7000));
    EXPECT_EQ(stored(1, QStringLiteral("img1n")).toString(), QStringLiteral("camara.jpg"));
    EXPECT_TRUE(showsSceneUpright(pixelsAsStored(stored(1, QStringLiteral("img_foto2")).toByteArray()), upright))
        << "stored turned, or upright only by a tag";
    const QImage thumbnail = find<PictureCanvas>(QStringLiteral("img_p2"))->picture();
    EXPECT_TRUE(showsSceneUpright(thumbnail, thumbnail.size()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return canvas(1)->isFilled(); }));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Moving through the capture list previews each capture chosen without holding the window, and
// the preview ends on the capture chosen last, upright, never on one chosen before it.
TEST_F(CameraCaptureImportTest, ChoosingCapturesPreviewsThemWhileTheWindowDraws)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    const QSize upright(300, 400);
    // A phone's 48 megapixels: even reduced, a tenth of a second to decode.
    const QSize camera(8000, 6000);
    put(QStringLiteral("1.jpg"), grainyCameraJpeg(camera));
    put(QStringLiteral("2.jpg"), grainyCameraJpeg(camera));
    put(QStringLiteral("3.jpg"), cameraJpegTagged(upright, QImageIOHandler::TransformationRotate90));
    auto* captures = find<QListWidget>(QStringLiteral("ListboxCaptura"));
    captures->addItems({QStringLiteral("1.jpg"), QStringLiteral("2.jpg"), QStringLiteral("3.jpg")});
    auto* preview = find<PictureCanvas>(QStringLiteral("CanvasPreview"));
    QElapsedTimer bare;
    bare.start();
    ASSERT_FALSE(PictureDecoder::jpegWithin(grainyCameraJpeg(camera), preview->size()).isNull());
    const double decode = double(bare.elapsed());

    const double stall = longestStallDuring([&] {
        for (int row = 0; row < 3; ++row)
            captures->setCurrentRow(row);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !preview->picture().isNull(); }));
        QTest::qWait(300); // a preview of a capture chosen before would come meanwhile
    });
    EXPECT_LT(stall, decode / 2) << "the window waited for a preview, which takes " << decode << " ms to decode";
    EXPECT_TRUE(showsSceneUpright(preview->picture(), preview->picture().size()));
    EXPECT_EQ(find<QLabel>(QStringLiteral("PreviewNombre"))->text(), QStringLiteral("3.jpg"));
}
