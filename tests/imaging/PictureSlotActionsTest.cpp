#include "ImagingTest.h"

#include "BackgroundWork.h"

#include "EncodedPicture.h"
#include "RecordingDesktop.h"
#include "ScriptedDialogs.h"
#include "app/PictureDecoder.h"
#include "database/BackgroundWriter.h"
#include "imaging/PictureSlotCanvas.h"
#include "imaging/SlotDrag.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "mainwindow/SubNavigation.h"
#include "platform/Folders.h"
#include "platform/PictureReader.h"
#include "widgets/RecordList.h"

#include <QBuffer>
#include <QImageReader>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class PictureSlotActionsTest : public ImagingTest {
protected:
    QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString slotButton(const char* kind, int slot) { return QLatin1String(kind) + QString::number(slot + 1); }
    // The file dropped onto the slot from another application, or chosen with its insert button.
    void giveFile(int slot, const QString& path, bool dropped)
    {
        if (dropped) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            dropData(slot, &data);
        } else {
            scriptedDialogs().expectOpenFile(path);
            press(slotButton("imgdocin", slot));
        }
    }
};
BACKGROUND_WORK_SUITE(PictureSlotActionsTest);

// A picture dragged from one slot of the report shown onto another: each slot's view, export and
// delete buttons show what it stores at once, and still once its picture is shown.
TEST_F(PictureSlotActionsTest, AfterADragEachSlotsButtonsFollowWhatItStores)
{
    const QByteArray a = jpeg(QSize(30, 30), Qt::red);
    const QByteArray b = jpeg(QSize(40, 20), Qt::blue);
    constexpr std::array<int, 3> Watched = {0, 1, 5};
    struct Case {
        const char* what;
        int source;
        int target;
        std::array<QByteArray, 3> stores; // slots 0, 1 and 5 after the drop
    };
    const Case cases[] = {
        {"onto an empty slot", 0, 5, {QByteArray(), b, a}},
        {"onto a filled slot", 0, 1, {b, a, QByteArray()}},
        {"onto itself", 0, 0, {a, b, QByteArray()}},
    };
    for (const Case& drag : cases) {
        execute(QStringLiteral("DELETE FROM imagenes"));
        insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"),
                     {{QStringLiteral("img_foto1"), a}, {QStringLiteral("img_foto2"), b}});
        openPage();
        ASSERT_TRUE(waitForPictures()) << drag.what; // a drag starts from a picture the slot shows
        std::unique_ptr<QMimeData> dragged(SlotDrag::make({QStringLiteral("1"), drag.source}, canvas(drag.source)->backdrop()));
        dropData(drag.target, dragged.get());

        const auto slotsFollowTheStore = [&](const char* when) {
            for (std::size_t i = 0; i < Watched.size(); ++i) {
                const int slot = Watched[i];
                EXPECT_EQ(stored(1, QStringLiteral("img_foto%1").arg(slot + 1)).toByteArray(), drag.stores[i])
                    << drag.what << ", slot " << slot;
                for (const char* button : {"imgdocview", "imgdocexp", "imgdocdel"}) {
                    EXPECT_EQ(!find<QWidget>(slotButton(button, slot))->isHidden(), !drag.stores[i].isEmpty())
                        << drag.what << ", " << when << ", " << button << " of slot " << slot;
                }
            }
        };
        slotsFollowTheStore("at once");
        ASSERT_TRUE(waitForPictures()) << drag.what;
        QTest::qWait(20);
        slotsFollowTheStore("once shown");
        for (std::size_t i = 0; i < Watched.size(); ++i)
            EXPECT_EQ(canvas(Watched[i])->isFilled(), !drag.stores[i].isEmpty()) << drag.what << ", slot " << Watched[i];
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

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
    ASSERT_TRUE(waitForTakenPictures());

    const QByteArray storedPicture = stored(1, QStringLiteral("img_foto7")).toByteArray();
    EXPECT_NE(storedPicture, contents(path)); // encoded anew
    EXPECT_EQ(PictureDecoder::jpegWithin(storedPicture, QSize(1000, 1000)).size(), QSize(300, 200));
    EXPECT_EQ(stored(1, QStringLiteral("img7n")).toString(), QStringLiteral("Corte Sagital.JPG"));
    EXPECT_EQ(stored(1, QStringLiteral("img7com")).toString(), QStringLiteral("siete"));
    EXPECT_EQ(stored(1, QStringLiteral("img_foto2")).toByteArray(), kept);
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Tecleado"));
    // The page as typed, then the picture with its name in one statement of their own.
    EXPECT_EQ(updates(), 2);
    EXPECT_TRUE(canvas(6)->isFilled());
    EXPECT_FALSE(find<QWidget>(slotButton("imgdocview", 6))->isHidden());
    EXPECT_EQ(scriptedDialogs().fileChoices().first().nameFilters.size(), 1);
}

// A phone's portrait photo, its pixels stored turned with a tag saying so, is kept upright in its
// own pixels, chosen or dropped, and shown upright in its slot.
TEST_F(PictureSlotActionsTest, APhonePhotoTaggedAsTurnedIsStoredUpright)
{
    const QSize upright(200, 300);
    const QString path = writeFile(QStringLiteral("retrato.jpg"),
                                   cameraJpegTagged(upright, QImageIOHandler::TransformationRotate90));
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "chosen");
        execute(QStringLiteral("DELETE FROM imagenes"));
        insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
        openPage();
        giveFile(3, path, dropped);
        ASSERT_TRUE(waitForTakenPictures());
        EXPECT_TRUE(showsSceneUpright(pixelsAsStored(stored(1, QStringLiteral("img_foto4")).toByteArray()), upright)) << "stored turned, or upright only by a tag";
        const QImage shown = canvas(3)->backdrop();
        EXPECT_TRUE(showsSceneUpright(shown, shown.size()));
        EXPECT_LT(shown.width(), shown.height());
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A file chosen with the insert button and one dropped from another application go the same
// way: the same checks and messages, the same stored picture and name, the page stored with them.
TEST_F(PictureSlotActionsTest, ChosenAndDroppedFilesAreTakenAlike)
{
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "PNG"));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message; // none when the picture is taken
    } files[] = {
        {"Corte Sagital.JPG", jpeg(QSize(300, 200), Qt::red), nullptr},
        {"img2.png", png, "El archivo img2.png no es una imagen JPEG."},
        {"falsa.jpg", png, "El archivo falsa.jpg no es una imagen JPEG."},
        {"notas.txt", QByteArray("solo texto"), "El archivo notas.txt no es una imagen."},
    };
    for (const bool dropped : {false, true}) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(file.name) + (dropped ? " dropped" : " chosen"));
            execute(QStringLiteral("DELETE FROM imagenes"));
            insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
            openPage();
            find<QLineEdit>(QStringLiteral("img_titulo"))->setText(QStringLiteral("Tecleado"));
            const QString path = writeFile(QString::fromUtf8(file.name), file.bytes);
            const qsizetype earlier = scriptedDialogs().messages().size();
            giveFile(3, path, dropped);
            ASSERT_TRUE(waitForTakenPictures());
            const QStringList messages = scriptedDialogs().messages().mid(earlier);
            EXPECT_EQ(messages, file.message ? QStringList(QString::fromUtf8(file.message)) : QStringList());
            EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Tecleado"));
            EXPECT_EQ(canvas(3)->isFilled(), !file.message);
            if (file.message) {
                EXPECT_FALSE(stored(1, QStringLiteral("img_foto4")).isValid());
                EXPECT_FALSE(stored(1, QStringLiteral("img4n")).isValid());
                continue;
            }
            EXPECT_EQ(PictureDecoder::jpegWithin(stored(1, QStringLiteral("img_foto4")).toByteArray(), QSize(1000, 1000)).size(),
                      QSize(300, 200));
            EXPECT_EQ(stored(1, QStringLiteral("img4n")).toString(), QString::fromUtf8(file.name));
            EXPECT_FALSE(find<QWidget>(slotButton("imgdocview", 3))->isHidden());
        }
    }

    // A cancelled choice changes no slot; a drop without a report shown is refused as the button is.
    scriptedDialogs().expectOpenFile(QString());
    press(slotButton("imgdocin", 1));
    EXPECT_FALSE(stored(1, QStringLiteral("img_foto2")).isValid());
    page().ImagenesLimpiar();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QDir(homePath()).filePath(QStringLiteral("Corte Sagital.JPG")))});
    dropData(1, &data);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Antes de continuar, selecciona un documento con imágenes."));
    EXPECT_FALSE(stored(1, QStringLiteral("img_foto2")).isValid());
}

TEST_F(PictureSlotActionsTest, ACameraPictureIsTakenAndAHugeOneRefusedAsTooLarge)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    scriptedDialogs().expectOpenFile(writeFile(QStringLiteral("camara.jpg"), cameraJpeg()));
    press(slotButton("imgdocin", 0));
    ASSERT_TRUE(waitForTakenPictures());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    EXPECT_EQ(platform::PictureReader(stored(1, QStringLiteral("img_foto1")).toByteArray()).size(), QSize(8000, 7000));
    EXPECT_TRUE(canvas(0)->isFilled());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("enorme.jpg"), jpegDeclaring(QSize(30000, 30000))))});
    dropData(1, &data);
    ASSERT_TRUE(waitForTakenPictures());
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList(QStringLiteral("La imagen enorme.jpg es demasiado grande y no se importó (se admiten hasta 200 megapíxeles).")));
    EXPECT_FALSE(stored(1, QStringLiteral("img_foto2")).isValid());
    EXPECT_FALSE(canvas(1)->isFilled());
}

// A camera picture dropped on a slot lets the window, and the application it was dragged from, go
// at once: the slot shows its reduced copy while the whole picture is encoded and stored elsewhere.
// It is stored in the report it was dropped on though the user chooses another report, another
// page, or closes the window meanwhile, and the window waits for none of it.
TEST_F(PictureSlotActionsTest, ACameraPictureIsStoredWholeAfterTheDropEvenWhenTheUserMovesOn)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    insertReport(2, 2, QStringLiteral("2025-01-04"), QStringLiteral("Dos"));
    openPage();
    ASSERT_EQ(page().shownReportKey(), QStringLiteral("1"));
    const QString camera = writeFile(QStringLiteral("camara.jpg"), cameraJpeg());
    const auto drop = [&](int slot) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(camera)});
        dropData(slot, &data);
    };
    const auto storedSize = [&](int report, int slot) {
        return platform::PictureReader(stored(report, QStringLiteral("img_foto%1").arg(slot + 1)).toByteArray()).size();
    };

    drop(0);
    EXPECT_FALSE(stored(1, QStringLiteral("img_foto1")).isValid()) << "the drop waited for the whole picture";
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas(0)->isFilled(); }));
    pointerEnters(list());
    list()->selectRow(1);
    EXPECT_TRUE(page().takingPictures()) << "leaving the report waited for the whole picture";
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(page().shownReportKey(), QStringLiteral("2"));
    EXPECT_FALSE(canvas(0)->isFilled()) << "report 2 shows the picture given to report 1";
    ASSERT_TRUE(waitForTakenPictures());
    EXPECT_EQ(storedSize(1, 0), QSize(8000, 7000));
    EXPECT_EQ(stored(1, QStringLiteral("img1n")).toString(), QStringLiteral("camara.jpg"));
    EXPECT_FALSE(stored(2, QStringLiteral("img_foto1")).isValid());

    // Back on report 1, its picture shows with its file name.
    pointerEnters(list());
    list()->selectRow(0);
    ASSERT_TRUE(waitForReport());
    ASSERT_TRUE(waitForPictures());
    EXPECT_TRUE(canvas(0)->isFilled());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("img_doc_name1"))->text(), QStringLiteral("camara.jpg"));

    // Another page at once, then the window closed at once: it goes before the picture is on its
    // way to the file, and closing stores what is on its way.
    drop(2);
    panel().subNavigation().go(PageIndex::Notas, PageIndex::Notas);
    EXPECT_TRUE(page().takingPictures()) << "leaving the page waited for the whole picture";
    std::optional<bool> shownWhenStored;
    QObject::connect(database().backgroundWriter(), &BackgroundWriter::written, &panel(),
            [&] { shownWhenStored = panel().isVisible(); });
    panel().close();
    EXPECT_EQ(shownWhenStored, std::optional<bool>(false)) << "the window waited for the picture";
    EXPECT_EQ(storedSize(1, 2), QSize(8000, 7000));
    EXPECT_EQ(stored(1, QStringLiteral("img3n")).toString(), QStringLiteral("camara.jpg"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// While a camera picture is on its way to its slot, what the user does to the slot or the report
// afterwards is what stays: a later picture, the slot's picture deleted, the report deleted.
TEST_F(PictureSlotActionsTest, WhatTheUserDoesWhileAPictureIsStoredIsWhatStays)
{
    const QByteArray later = jpeg(QSize(40, 30), Qt::blue);
    const QString camera = writeFile(QStringLiteral("camara.jpg"), cameraJpeg());
    const QString small = writeFile(QStringLiteral("pequena.jpg"), later);
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool reportKept;
        QString name;  // img1n as stored
        QSize picture; // of img_foto1 as stored; empty when none
    };
    const Case cases[] = {
        {"another picture given to the slot",
         [&] {
             scriptedDialogs().expectOpenFile(small);
             press(slotButton("imgdocin", 0));
         },
         true, QStringLiteral("pequena.jpg"), QSize(40, 30)},
        {"the slot's picture deleted",
         [&] {
             scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
             press(slotButton("imgdocdel", 0));
         },
         true, QString(), QSize()},
        {"the report deleted",
         [&] {
             scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
             press(QStringLiteral("Canvas90"));
         },
         false, QString(), QSize()},
    };
    for (const Case& meanwhile : cases) {
        execute(QStringLiteral("DELETE FROM imagenes"));
        insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
        openPage();
        scriptedDialogs().expectOpenFile(camera);
        press(slotButton("imgdocin", 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return canvas(0)->isFilled(); })) << meanwhile.what;
        meanwhile.meanwhile();
        ASSERT_TRUE(waitForTakenPictures()) << meanwhile.what;
        EXPECT_EQ(stored(1, QStringLiteral("img_ID")).isValid(), meanwhile.reportKept) << meanwhile.what;
        if (meanwhile.reportKept) {
            EXPECT_EQ(stored(1, QStringLiteral("img1n")).toString(), meanwhile.name) << meanwhile.what;
            EXPECT_EQ(platform::PictureReader(stored(1, QStringLiteral("img_foto1")).toByteArray()).size(), meanwhile.picture)
                << meanwhile.what;
        }
        EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << meanwhile.what << ": " << scriptedDialogs().messages().join(u'|').toStdString();
    }
}

// A picture the database refuses to store is not lost without a word: the user is told, and the
// slot shows what the report holds.
TEST_F(PictureSlotActionsTest, APictureThatCannotBeStoredIsToldAndTheSlotShowsWhatIsStored)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    execute(QStringLiteral("CREATE TRIGGER refuse_pictures BEFORE UPDATE OF img_foto1 ON imagenes "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    openPage();
    scriptedDialogs().expectOpenFile(writeFile(QStringLiteral("camara.jpg"), cameraJpeg()));
    press(slotButton("imgdocin", 0));
    ASSERT_TRUE(waitForTakenPictures());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scriptedDialogs().messages().isEmpty(); }));
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList(QStringLiteral("No se pudo guardar la imagen camara.jpg en el documento; vuelve a insertarla. "
                                         "Error: disco lleno")));
    EXPECT_FALSE(stored(1, QStringLiteral("img_foto1")).isValid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas(0)->isFilled(); }));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("img_doc_name1"))->text().isEmpty());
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
        EXPECT_EQ(QFile::permissions(viewed), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
            << "the viewed copy is the user's alone";

        const QString exported = QDir(homePath()).filePath(QStringLiteral("exportada.jpg"));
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

TEST_F(PictureSlotActionsTest, AnExportedPictureAlwaysCarriesAJpegSuffix)
{
    const QByteArray picture = jpeg(QSize(8, 8), Qt::red);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto1"), picture}});
    openPage();
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"foto.jpg", "foto.jpg"},
        {"FOTO.JPEG", "FOTO.JPEG"},
        {"foto.png", "foto.png.jpg"},
        {"otra", "otra.jpg"},
    };
    for (const auto& c : cases) {
        const QDir home(homePath());
        scriptedDialogs().expectSaveFile(home.filePath(QLatin1String(c.typed)));
        press(slotButton("imgdocexp", 0));
        EXPECT_EQ(contents(home.filePath(QLatin1String(c.written))), picture) << c.typed;
        if (QLatin1String(c.typed) != QLatin1String(c.written)) {
            EXPECT_FALSE(QFile::exists(home.filePath(QLatin1String(c.typed)))) << c.typed;
        }
        EXPECT_TRUE(scriptedDialogs().fileChoices().last().nameFilters.join(u' ').contains(QLatin1String("*.jpg")));
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The chooser checked the name typed; the file written carries ".jpg" after it, so a file of that
// name is asked about first and kept unless the user says to replace it.
TEST_F(PictureSlotActionsTest, AnExportReplacesAFileOnlyWhenTheUserSaysSo)
{
    const QByteArray picture = jpeg(QSize(8, 8), Qt::red);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto1"), picture}});
    openPage();
    const QDir home(homePath());
    const QString study = writeFile(QStringLiteral("estudio.jpg"), "el estudio de ayer");
    const QString studyPng = writeFile(QStringLiteral("estudio.png.jpg"), "otro estudio");

    for (const QString& typed : {QStringLiteral("estudio"), QStringLiteral("estudio.png")}) {
        scriptedDialogs().expectSaveFile(home.filePath(typed));
        scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
        press(slotButton("imgdocexp", 0));
    }
    EXPECT_EQ(contents(study), QByteArray("el estudio de ayer"));
    EXPECT_EQ(contents(studyPng), QByteArray("otro estudio"));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("estudio")))) << "nothing is written under another name";
    ASSERT_EQ(scriptedDialogs().confirmations().size(), 2);
    EXPECT_TRUE(scriptedDialogs().confirmations().first().message.contains(QLatin1String("estudio.jpg")));
    EXPECT_TRUE(scriptedDialogs().confirmations().last().message.contains(QLatin1String("estudio.png.jpg")));

    scriptedDialogs().expectSaveFile(home.filePath(QStringLiteral("estudio")));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press(slotButton("imgdocexp", 0));
    EXPECT_EQ(contents(study), picture);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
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
    ASSERT_TRUE(waitForPictures());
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

// The copy was written and only the desktop found nothing to open it with: that is what is said.
TEST_F(PictureSlotActionsTest, ViewingWithNoApplicationToOpenTheCopySaysSo)
{
    const QByteArray picture = jpeg(QSize(8, 8), Qt::red);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"), {{QStringLiteral("img_foto1"), picture}});
    openPage();
    desktop().setResult(false);
    press(slotButton("imgdocview", 0));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(QStringLiteral("Ninguna aplicación pudo abrir el documento.")));
    EXPECT_EQ(contents(QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("Foto1.jpg"))), picture);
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
        ASSERT_TRUE(waitForTakenPictures());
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

namespace {

// A busy machine while it lives: more threads wanting a processor than it has, so that any
// thread of the program may wait its turn at any point.
class BusyMachine {
public:
    BusyMachine()
    {
        for (unsigned i = 0; i < 2 * std::max(1u, std::thread::hardware_concurrency()); ++i)
            m_spinners.emplace_back([this] {
                while (m_busy)
                    ;
            });
    }
    ~BusyMachine()
    {
        m_busy = false;
        for (std::thread& spinner : m_spinners)
            spinner.join();
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::atomic<bool> m_busy = true;
    std::vector<std::thread> m_spinners;
};

} // namespace

// A row of the report read as a picture given to a slot is stored may come from before the store
// and arrive after it, on a busy machine. The slot then keeps the picture and the file name it
// was given, as the report stores them, never those it had before.
TEST_F(PictureSlotActionsTest, ARowReadBeforeAPictureIsStoredNeverShowsTheSlotAsItWas)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    const BusyMachine busy;
    for (int attempt = 0; attempt < 60 && !HasFailure(); ++attempt) {
        SCOPED_TRACE(attempt);
        const int slot = attempt % 2;
        const QString name = QStringLiteral("retrato%1.jpg").arg(attempt);
        const QByteArray picture = jpeg(QSize(30 + attempt, 60), Qt::red);
        scriptedDialogs().expectOpenFile(writeFile(name, picture));
        press(slotButton("imgdocin", slot));
        ASSERT_TRUE(waitForTakenPictures());
        // The rows asked for meanwhile have arrived.
        QTest::qWait(50);
        EXPECT_EQ(stored(1, QStringLiteral("img%1n").arg(slot + 1)).toString(), name);
        EXPECT_EQ(find<QLineEdit>(slotButton("img_doc_name", slot))->text(), name);
        EXPECT_EQ(canvas(slot)->backdrop().size(), QSize(30 + attempt, 60)) << "the slot shows another picture";
    }
}
