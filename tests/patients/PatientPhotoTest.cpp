/*
 * Follows a patient's photo from a dropped or chosen file to the database and to the frame on the
 * sheet. A dropped picture is stored with the file's own bytes, while a chosen one must be a JPEG
 * and is encoded again. Both are worked on in the background, so a test waits for the page to
 * finish before it reads what was stored through a second connection. Other cases cover refused
 * files, failed writes, deletion, and a change of patient while a photo is still being read or
 * taken.
 */
#include "PatientPageTest.h"

#include "BackgroundWork.h"
#include "EncodedPicture.h"
#include "HeldReader.h"

#include "app/Pictures.h"
#include "app/Variables.h"
#include "patients/PatientPhotoFrame.h"
#include "platform/PictureReader.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

using Answer = platform::Dialogs::Answer;

class PatientPhotoTest : public PatientPageTest {
protected:
    void SetUp() override
    {
        PatientPageTest::SetUp();
        if (HasFatalFailure())
            return;
        // These bytes are no picture: the frame shows nothing for them, yet a test can tell
        // whether the stored value was touched.
        storePatient(1, {{"paciente_apellidos", "Uno"}, {"foto", QByteArray("old photo")}, {"nombre_foto", "old.jpg"}});
    }

    PatientPhotoFrame* frame() { return find<PatientPhotoFrame>(QStringLiteral("pfoto")); }
    IconButton* deleteIcon() { return find<IconButton>(QStringLiteral("FotoEliminar")); }

    // The format is given apart from the name, so a PNG can be written under a .jpg name.
    QString pictureFile(const QString& name, const QSize& size, const char* format)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        const QString path = QDir(homePath()).filePath(name);
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }

    // Sends the frame what a drag would send it. The mime data lives until both events have been
    // delivered, because the events only point to it.
    void drop(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // The drop goes where the drag was let in.
        QDragEnterEvent enter(QPoint(80, 90), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame(), &enter);
        QDropEvent dropped(QPointF(80, 90), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame(), &dropped);
    }

    // Photo files are read and encoded away from the window's thread.
    bool waitForPhotos()
    {
        // Gives false when photos are still being taken after a minute, so callers assert on it.
        return QTest::qWaitFor([this] { return !page().takingPhotos(); }, 60000);
    }

    // Both a missing row and an empty photo come back as empty bytes.
    QByteArray storedPhoto()
    {
        std::optional<RecordSet> row = reader().SQLSelect(QStringLiteral("SELECT foto FROM paciente WHERE paciente_ID = 1"));
        return row && !row->AfterLastRow() ? row->Bytes(QStringLiteral("foto")) : QByteArray();
    }
};
BACKGROUND_WORK_SUITE(PatientPhotoTest);

// A PNG that claims 60,000 × 60,000 pixels and holds none of them.
QByteArray hugePngHeader()
{
    // The checksum PNG asks for on every chunk, worked out bit by bit: it starts from all ones and
    // is inverted at the end. With a wrong one the file could be refused as damaged, before its
    // size is considered.
    const auto crc32 = [](const QByteArray& bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        return ~crc;
    };
    // PNG numbers have the highest byte first: 60000 is EA60 in hexadecimal and becomes the bytes
    // 00 00 EA 60.
    const auto bigEndian = [](quint32 value) {
        const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, 4);
    };
    // A chunk is length, type, data and checksum. The length counts the data alone, while the
    // checksum covers the type as well.
    const auto chunk = [&](const QByteArray& type, const QByteArray& data) {
        return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
    };
    // Two sizes of four bytes and five bytes more make the 13 bytes of a PNG header. The explicit
    // length is needed because the literal contains zero bytes, at which it would otherwise end.
    const QByteArray header = bigEndian(60000) + bigEndian(60000) + QByteArray("\x08\x02\x00\x00\x00", 5);
    const QByteArray noPixels("\x78\x9c\x03\x00\x00\x00\x00\x01", 8); // an empty zlib stream
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", noPixels) + chunk("IEND", {});
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST_F(PatientPhotoTest, ADroppedPictureIsStoredAsItsFileAndShownInItsProportions)
{
    chooseRow(0);
    EXPECT_FALSE(frame()->showsPhoto()) << "\"old photo\" is no picture";
    EXPECT_FALSE(deleteIcon()->isVisible());
    const QString png = pictureFile(QStringLiteral("retrato.png"), {2000, 1000}, "PNG");
    const QString other = pictureFile(QStringLiteral("otra.png"), {10, 10}, "PNG");

    // Only the first of the two files is taken.
    drop({png, other});
    ASSERT_TRUE(waitForPhotos());

    // Compared byte for byte: a dropped picture is not encoded again.
    EXPECT_EQ(storedPhoto(), fileBytes(png));
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("retrato.png"));
    EXPECT_TRUE(frame()->showsPhoto());
    // The width is the limit: 171 × 1000 / 2000 is 85.5, cut to 85.
    EXPECT_EQ(frame()->backdrop().size(), QSize(171, 85)); // 2 : 1 within 171 × 187
    EXPECT_TRUE(deleteIcon()->isVisible());

    // Listing everyone leaves no patient chosen, so the frame has to let go of the photo.
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    EXPECT_FALSE(frame()->showsPhoto());
    chooseRow(0);
    // The stored photo is read and decoded away from the window's thread.
    EXPECT_TRUE(QTest::qWaitFor([this] { return frame()->showsPhoto(); })) << "shown again when the patient is chosen";
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PatientPhotoTest, DropsThatStoreNothing)
{
    QFile text(QDir(homePath()).filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no soy una foto");
    text.close();
    QFile huge(QDir(homePath()).filePath(QStringLiteral("enorme.png")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 60,000 × 60,000 is 3,600 megapixels, well over the 200 that are accepted.
    huge.write(hugePngHeader());
    huge.close();
    const QString png = pictureFile(QStringLiteral("retrato.png"), {20, 20}, "PNG");

    // Sets the current patient's key without choosing a row, so no patient's sheet is shown
    // although the key names an existing one.
    Variables::mCurrentPacienteID = QStringLiteral("1");
    frame(); // the window is open, with no row chosen
    drop({png});
    ASSERT_TRUE(waitForPhotos());
    // A drop with no patient shown is ignored silently; the messages checked at the end belong to
    // the two later files.
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    chooseRow(0);
    drop({text.fileName()});
    // Waiting between the drops keeps the messages in a known order.
    ASSERT_TRUE(waitForPhotos());
    drop({huge.fileName()});
    ASSERT_TRUE(waitForPhotos());

    EXPECT_EQ(storedPhoto(), QByteArray("old photo"));
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("old.jpg"));
    EXPECT_EQ(scriptedDialogs().messages(),
              (QStringList{QStringLiteral("El archivo notas.txt no es una imagen."),
                           QStringLiteral("La imagen enorme.png es demasiado grande y no se importó (se admiten hasta 200 megapíxeles).")}));
}

TEST_F(PatientPhotoTest, AFileThatIsNoPictureKeepsThePhotoShown)
{
    chooseRow(0);
    // A real photo is stored first, so that there is one on show which the refused files could
    // wrongly replace.
    const QString png = pictureFile(QStringLiteral("retrato.png"), {20, 20}, "PNG");
    drop({png});
    ASSERT_TRUE(waitForPhotos());
    const QString notes = QDir(homePath()).filePath(QStringLiteral("notas.jpg"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no soy una foto");
    text.close();

    // The same bad file goes in both ways, by drop and by the button, and each gives the same
    // message: hence two of them below.
    drop({notes});
    ASSERT_TRUE(waitForPhotos());
    scriptedDialogs().expectOpenFile(notes);
    find<QPushButton>(QStringLiteral("PushButton22"))->click();
    ASSERT_TRUE(waitForPhotos());

    EXPECT_EQ(scriptedDialogs().messages(), QStringList(2, QStringLiteral("El archivo notas.jpg no es una imagen.")));
    EXPECT_EQ(storedPhoto(), fileBytes(png));
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("retrato.png"));
    EXPECT_TRUE(frame()->showsPhoto());
}

TEST_F(PatientPhotoTest, AFailedWriteKeepsThePreviousPhotoAndName)
{
    // The trigger fails any update of the photo column, and its text "full" has to appear at the
    // end of the message.
    execute(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE OF foto ON paciente BEGIN SELECT RAISE(ABORT, 'full'); END"));
    chooseRow(0);

    drop({pictureFile(QStringLiteral("retrato.png"), {20, 20}, "PNG")});
    ASSERT_TRUE(waitForPhotos());
    // The message is waited for separately, as it need not be there yet when the page stops taking
    // photos.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scriptedDialogs().messages().isEmpty(); }));

    // Stored in the background, the user may be elsewhere by now: the message names the photo.
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{"No se pudo guardar la foto retrato.png del paciente; vuelve a insertarla. Error: full"});
    EXPECT_EQ(storedPhoto(), QByteArray("old photo"));
    // The photo and its name change together or not at all.
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("old.jpg"));
    EXPECT_FALSE(frame()->showsPhoto());
}

TEST_F(PatientPhotoTest, InsertedPhotoIsStoredAsAFullSizeJpegOfQuality100)
{
    auto* insert = find<QPushButton>(QStringLiteral("PushButton22"));
    insert->click(); // no patient: nothing is asked
    EXPECT_TRUE(scriptedDialogs().fileChoices().isEmpty());

    chooseRow(0);
    const QString jpeg = pictureFile(QStringLiteral("grande.jpg"), {3000, 2000}, "JPEG");
    const QString pngNamedJpeg = pictureFile(QStringLiteral("falsa.jpg"), {30, 20}, "PNG");
    // The answers are used in this order, one per click: a PNG under a JPEG name, an empty path
    // for a cancelled dialog, and a real JPEG.
    scriptedDialogs().expectOpenFile(pngNamedJpeg);
    scriptedDialogs().expectOpenFile(QString());
    scriptedDialogs().expectOpenFile(jpeg);
    insert->click();
    ASSERT_TRUE(waitForPhotos());
    insert->click();
    ASSERT_TRUE(waitForPhotos());
    EXPECT_EQ(storedPhoto(), QByteArray("old photo")) << "a picture of another kind, or cancelled: nothing changes";
    // The kind is judged by the content, since the name ends in .jpg. The cancelled dialog adds no
    // message.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("El archivo falsa.jpg no es una imagen JPEG.")});
    insert->click();
    ASSERT_TRUE(waitForPhotos());

    // Three dialogs for four clicks: the first click, without a patient, opened none.
    ASSERT_EQ(scriptedDialogs().fileChoices().size(), 3);
    EXPECT_EQ(scriptedDialogs().fileChoices().first().nameFilters, QStringList{"JPEG (*.jpg *.jpeg)"});
    // The expected bytes come from decoding the same file and encoding it with the same writer at
    // quality 100, so the comparison also catches a different quality or a reduced picture.
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    ASSERT_TRUE(writer.write(QImageReader(jpeg).read()));
    const QByteArray photo = storedPhoto();
    EXPECT_EQ(photo, expected);
    EXPECT_EQ(QImage::fromData(photo, "JPEG").size(), QSize(3000, 2000));
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("grande.jpg"));
    EXPECT_TRUE(frame()->showsPhoto());
}

// A phone's portrait photo, its pixels stored turned with a tag saying so, is the photo upright
// chosen or dropped: shown so, and stored as every viewer and printout shows it.
TEST_F(PatientPhotoTest, APhonePhotoTaggedAsTurnedIsShownAndStoredUpright)
{
    chooseRow(0);
    const QSize upright(200, 300);
    const QString path = QDir(homePath()).filePath(QStringLiteral("retrato.jpg"));
    QFile file(path);
    // The pixels lie on their side and the tag tells a viewer to turn them by 90 degrees; upright
    // is the size after turning.
    const QByteArray tagged = cameraJpegTagged(upright, QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(tagged) == tagged.size());
    file.close();
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "chosen");
        // Clears the photo left by the round before, so a second way that stores nothing cannot
        // pass on the first one's result.
        execute(QStringLiteral("UPDATE paciente SET foto = NULL WHERE paciente_ID = 1"));
        if (dropped) {
            drop({path});
        } else {
            scriptedDialogs().expectOpenFile(path);
            find<QPushButton>(QStringLiteral("PushButton22"))->click();
        }
        ASSERT_TRUE(waitForPhotos());
        // The stored photo and the one on show are checked separately, because either could be
        // right while the other is still turned.
        EXPECT_TRUE(showsSceneUpright(platform::PictureReader(storedPhoto()).whole(), upright));
        EXPECT_TRUE(showsSceneUpright(frame()->backdrop().toImage(), frame()->backdrop().size()));
        // The scene is 200 wide and 300 high, so upright it has to be taller than wide.
        EXPECT_LT(frame()->backdrop().width(), frame()->backdrop().height());
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Whatever the platform decodes is a picture: one of another kind than a JPEG is refused for its
// kind, and one too large for its size, whatever its kind.
TEST_F(PatientPhotoTest, APictureFileIsRefusedForWhatItReallyIs)
{
    chooseRow(0);
    const QString png = QDir(homePath()).filePath(QStringLiteral("dieciseis.png"));
    const QString huge = QDir(homePath()).filePath(QStringLiteral("enorme.png"));
    // The first file is a genuine PNG, refused for its kind. The second declares 30,000 × 30,000,
    // which is 900 megapixels, and is refused for its size although it is no JPEG either.
    for (const auto& [path, bytes] : {std::pair{png, sixteenBitPng()}, std::pair{huge, pngDeclaring(QSize(30000, 30000))}}) {
        // The file is closed when this object goes out of scope, so the bytes are written out
        // before the file is chosen below.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    for (const QString& path : {png, huge}) {
        scriptedDialogs().expectOpenFile(path);
        find<QPushButton>(QStringLiteral("PushButton22"))->click();
        ASSERT_TRUE(waitForPhotos());
    }
    EXPECT_EQ(scriptedDialogs().messages(),
              (QStringList{QStringLiteral("El archivo dieciseis.png no es una imagen JPEG."),
                           QStringLiteral("La imagen enorme.png es demasiado grande y no se importó (se admiten hasta "
                                          "200 megapíxeles).")}));
}

// A phone's picture is taken both ways; one whose header declares more than a camera takes is
// refused as too large, not as no picture.
TEST_F(PatientPhotoTest, ACameraPictureIsTakenAndAHugeOneRefusedAsTooLarge)
{
    chooseRow(0);
    const QString camera = QDir(homePath()).filePath(QStringLiteral("camara.jpg"));
    QFile cameraFile(camera);
    ASSERT_TRUE(cameraFile.open(QIODevice::WriteOnly) && cameraFile.write(cameraJpeg()) == cameraJpeg().size());
    cameraFile.close();
    const QString huge = QDir(homePath()).filePath(QStringLiteral("enorme.jpg"));
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly) && hugeFile.write(jpegDeclaring(QSize(30000, 30000))) > 0);
    hugeFile.close();

    drop({camera});
    ASSERT_TRUE(waitForPhotos());
    // Dropped, the camera's file is stored unchanged; chosen through the button further down, the
    // same file is encoded again.
    EXPECT_EQ(storedPhoto(), cameraJpeg());
    // The width is the limit again: 171 × 7000 / 8000 is 149.6, cut to 149.
    EXPECT_EQ(frame()->backdrop().size(), QSize(171, 149)); // 8 : 7 within 171 × 187

    scriptedDialogs().expectOpenFile(camera);
    find<QPushButton>(QStringLiteral("PushButton22"))->click();
    ASSERT_TRUE(waitForPhotos());
    EXPECT_NE(storedPhoto(), cameraJpeg()) << "re-encoded";
    // Encoding keeps every pixel. 8,000 × 7,000 is 56 megapixels, within the 200 accepted.
    EXPECT_EQ(platform::PictureReader(storedPhoto()).size(), QSize(8000, 7000));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());

    // The accepted photo is kept for comparison, to show that neither refusal below touches it.
    const QByteArray taken = storedPhoto();
    drop({huge});
    ASSERT_TRUE(waitForPhotos());
    scriptedDialogs().expectOpenFile(huge);
    find<QPushButton>(QStringLiteral("PushButton22"))->click();
    ASSERT_TRUE(waitForPhotos());
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList(2, QStringLiteral("La imagen enorme.jpg es demasiado grande y no se importó (se admiten hasta 200 megapíxeles).")));
    EXPECT_EQ(storedPhoto(), taken);
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("camara.jpg"));
}

// A camera picture chosen as the photo lets the window go at once: the frame shows it reduced
// while it is encoded whole elsewhere, and it is stored for the patient it was given to though
// the user chooses another patient or closes the window meanwhile.
TEST_F(PatientPhotoTest, ACameraPhotoIsStoredWholeAfterTheChoiceEvenWhenTheUserMovesOn)
{
    storePatient(2, {{"paciente_apellidos", "Zeta"}, {"paciente_nombre", "Eva"}});
    // Neither patient has a creation time, so the higher key comes first and patient 1 is in row
    // 1.
    chooseRow(1); // patient 1 is listed second
    ASSERT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));
    const QString camera = QDir(homePath()).filePath(QStringLiteral("camara.jpg"));
    QFile cameraFile(camera);
    ASSERT_TRUE(cameraFile.open(QIODevice::WriteOnly) && cameraFile.write(cameraJpeg()) == cameraJpeg().size());
    cameraFile.close();

    scriptedDialogs().expectOpenFile(camera);
    find<QPushButton>(QStringLiteral("PushButton22"))->click();
    // Read straight after the click, before anything is waited for: the old bytes show that the
    // click returned ahead of the encoding.
    EXPECT_EQ(storedPhoto(), QByteArray("old photo")) << "the choice waited for the whole picture";
    // The frame has to show the reduced picture before the user moves on, so this wait comes
    // before the other patient is chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame()->showsPhoto(); }));
    chooseRow(0);
    ASSERT_EQ(Variables::mCurrentPacienteID, QStringLiteral("2"));
    ASSERT_TRUE(waitForPhotos());
    // storedPhoto reads patient 1, who is no longer current: the photo went to the patient it was
    // chosen for.
    EXPECT_EQ(platform::PictureReader(storedPhoto()).size(), QSize(8000, 7000));
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("camara.jpg"));
    EXPECT_FALSE(frame()->showsPhoto()) << "the other patient has no photo";

    drop({camera});
    // Closed while the photo may still be on its way. Nothing waits between this and the next
    // check, so closing has to finish the storing itself.
    panel().close();
    EXPECT_EQ(stored(2, "nombre_foto"), QStringLiteral("camara.jpg"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PatientPhotoTest, DeletingThePhotoAsksFirst)
{
    chooseRow(0);
    drop({pictureFile(QStringLiteral("retrato.png"), {20, 20}, "PNG")});
    ASSERT_TRUE(waitForPhotos());
    ASSERT_TRUE(deleteIcon()->isVisible());

    scriptedDialogs().expectConfirm(Answer::Cancel);
    // The icon answers the press itself, without a release.
    QTest::mousePress(deleteIcon(), Qt::LeftButton);
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("retrato.png"));
    EXPECT_TRUE(frame()->showsPhoto());

    scriptedDialogs().expectConfirm(Answer::Action);
    QTest::mousePress(deleteIcon(), Qt::LeftButton);

    EXPECT_EQ(scriptedDialogs().confirmations().last().message, QStringLiteral("¿Deseas eliminar la fotografía del paciente?"));
    EXPECT_EQ(scriptedDialogs().confirmations().last().explanation,
              QStringLiteral("La fotografía del paciente se eliminara permanentemente."));
    // Deleting leaves empty values, not NULL, for which stored would give "<NULL>".
    EXPECT_EQ(stored(1, "foto"), QString());
    EXPECT_EQ(stored(1, "nombre_foto"), QString());
    // The default picture itself is back, recognised by its shared image data.
    EXPECT_EQ(frame()->backdrop().cacheKey(), Pictures::usuariodefault().cacheKey());
    EXPECT_FALSE(deleteIcon()->isVisible());
}

// The window's thread never reads a stored photo: the card of a patient chosen shows at once, and
// its photo once the background reader has read and decoded it; a patient chosen meanwhile never
// shows another one's photo.
TEST_F(PatientPhotoTest, AStoredPhotoIsReadAwayFromTheWindowsThread)
{
    storePatient(2, {{"paciente_apellidos", "Dos"}, {"foto", encodedPicture(300, 200, "JPG")}, {"nombre_foto", "dos.jpg"}});
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    // The rows are looked up by surname, so the test doesn't depend on the order of the list.
    const int withPhoto = listedSurnames().indexOf(QStringLiteral("Dos"));
    const int without = listedSurnames().indexOf(QStringLiteral("Uno"));
    ASSERT_GE(withPhoto, 0);
    ASSERT_GE(without, 0);
    {
        // While this object lives the photo cannot be read, so the card's text has to appear
        // without it.
        HeldReader held(database());
        chooseRow(withPhoto);
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("papellidos"))->text(), QStringLiteral("Dos"));
        EXPECT_FALSE(frame()->showsPhoto());
        // The other patient is chosen while the first one's photo is still held back; it is
        // released only after that.
        chooseRow(without);
    }
    // Gives a late photo time to arrive. There is no event to wait for, as the right outcome is
    // that nothing happens.
    QTest::qWait(200);
    EXPECT_FALSE(frame()->showsPhoto()) << "the photo of the patient left";

    // Chosen again, the same patient does show the photo, so the earlier absence was not a picture
    // that cannot be read.
    chooseRow(withPhoto);
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame()->showsPhoto(); }));
    // 171 × 200 / 300 is exactly 114.
    EXPECT_EQ(frame()->backdrop().size(), QSize(171, 114)); // 3 : 2 within 171 × 187
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// A patient whose photo takes longer than a frame to walk past (a camera's photo stands between
// the key and the later columns): the sheet takes no typing and stores nothing until the row read
// away from the window's thread is there, then shows it whole.
TEST_F(PatientPhotoTest, APatientBehindALargePhotoShowsOnceReadAwayFromTheWindow)
{
    // The 40 million bytes are no picture; only their length matters, because it makes the columns
    // behind them slow to reach.
    storePatient(2, {{"paciente_apellidos", "Grande"}, {"paciente_nombre", "Foto"}, {"foto", QByteArray(40'000'000, 'x')},
                     {"nombre_foto", "grande.jpg"}, {"creacion", "2020-05-06 07:08:09"}});
    chooseMenuEntry(QStringLiteral("Mostrar todos"));
    const int row = listedSurnames().indexOf(QStringLiteral("Grande"));
    ASSERT_GE(row, 0);
    auto* surname = find<QLineEdit>(QStringLiteral("papellidos"));
    chooseRow(row);
    // Checked before events are processed again, so the field is still locked while the row is
    // being read.
    EXPECT_FALSE(surname->isEnabled()) << "the row was read on the window's thread";
    // On its way: leaving the page meanwhile stores nothing over the patient.
    EXPECT_TRUE(page().storeShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return surname->isEnabled(); }));
    EXPECT_EQ(surname->text(), QStringLiteral("Grande"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pnombres"))->text(), QStringLiteral("Foto"));
    EXPECT_EQ(stored(2, "creacion"), QStringLiteral("2020-05-06 07:08:09"));
    EXPECT_EQ(stored(2, "paciente_apellidos"), QStringLiteral("Grande"));

    // The typing is added behind the loaded surname, which shows that the sheet takes input again
    // and that storing now writes it.
    QTest::keyClicks(surname, QStringLiteral(" Tecleado"));
    EXPECT_TRUE(page().storeShown());
    EXPECT_EQ(stored(2, "paciente_apellidos"), QStringLiteral("Grande Tecleado"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// A patient deleted while their camera photo is still being taken: the patient created next
// gets the freed key and none of the deleted one's photo, neither stored nor shown.
TEST_F(PatientPhotoTest, ADeletedPatientsPhotoOnItsWayNeverReachesTheNextPatientOfTheKey)
{
    // With photo and name set to NULL first, anything found in them at the end can only have come
    // from the drop.
    execute(QStringLiteral("UPDATE paciente SET foto = NULL, nombre_foto = NULL WHERE paciente_ID = 1"));
    chooseRow(0);
    ASSERT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));
    const QString camera = QDir(homePath()).filePath(QStringLiteral("camara.jpg"));
    QFile cameraFile(camera);
    ASSERT_TRUE(cameraFile.open(QIODevice::WriteOnly) && cameraFile.write(cameraJpeg()) == cameraJpeg().size());
    cameraFile.close();
    // There is deliberately no wait here: the patient has to be deleted while the photo is on its
    // way.
    drop({camera});

    scriptedDialogs().expectConfirm(Answer::Action);
    chooseMenuEntry(QStringLiteral("Eliminar paciente"));
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM paciente")), QStringLiteral("0"));
    // The table is empty, so the new patient gets key 1 again, the key the pending photo was meant
    // for.
    chooseMenuEntry(QStringLiteral("Nuevo paciente"));
    ASSERT_EQ(Variables::mCurrentPacienteID, QStringLiteral("1"));

    // The background work has to end before the checks, or a photo arriving late would go
    // unnoticed.
    ASSERT_TRUE(waitForPhotos());
    EXPECT_EQ(storedPhoto(), QByteArray());
    // Still NULL means that the name was never written for the new patient, not even as empty
    // text.
    EXPECT_EQ(stored(1, "nombre_foto"), QStringLiteral("<NULL>"));
    EXPECT_FALSE(frame()->showsPhoto()) << "the new patient shows the deleted one's photo";
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'\n').toStdString();
}
