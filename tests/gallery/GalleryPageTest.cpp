#include "BackgroundWork.h"
#include "EncodedPicture.h"
#include "FullDisk.h"
#include "HeldReader.h"
#include "ReadsByThread.h"
#include "SignedInTest.h"
#include "SlowDisk.h"

#include "app/Variables.h"
#include "gallery/GaleriaPage.h"
#include "gallery/GalleryCanvas.h"
#include "mainwindow/PageIndex.h"
#include "platform/PictureReader.h"
#include "widgets/IconButton.h"
#include "widgets/PictureFit.h"
#include "widgets/RecordList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDateTimeEdit>
#include "dialogs/RecordDatePicker.h"
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <optional>

namespace {

// A picture file of `size` whose pixels say which way is up: the left half red, the right blue.
QString writePicture(const QString& path, QSize size, const char* format,
                     QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    QImageWriter writer(path, format);
    writer.setTransformation(orientation);
    EXPECT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
    return path;
}

QImage decoded(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "jpg").read();
}

QByteArray jpegBytes(QColor colour = Qt::green)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    QImageWriter(&buffer, "jpg").write(picture);
    return bytes;
}

} // namespace

class GalleryPageTest : public SignedInTest {
protected:
    // Made before the database opens, to see every connection's reads.
    void SetUp() override
    {
        reads.emplace(QStringLiteral("galeria_imagenes"));
        SignedInTest::SetUp();
    }
    void TearDown() override
    {
        reads->stop();
        if (held)
            held->release(); // else closing the database would wait for it
        SignedInTest::TearDown();
        held.reset();
        reads.reset();
    }

    GaleriaPage& page() { return panel().galeria(); }
    RecordList* list() { return find<RecordList>(QStringLiteral("ListBoxGalery")); }
    QComboBox* categories() { return find<QComboBox>(QStringLiteral("ComboBoxGalerias")); }
    QLineEdit* field(const char* name) { return find<QLineEdit>(QLatin1String(name)); }
    void press(const char* icon) { emit find<IconButton>(QLatin1String(icon))->pressed(); }
    // The save icon pressed, and its store done and shown.
    void save()
    {
        press("CanvasGaleriaGuardar");
        if (BackgroundWriter* writer = database().backgroundWriter())
            writer->finish();
    }

    void openGallery()
    {
        QAction* item = panel().toolbar()->findChild<QAction*>(QStringLiteral("Galeria"));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), PageIndex::Galeria);
    }
    void chooseCategory(const QString& category) { categories()->lineEdit()->setText(category); }
    GalleryCanvas* canvas() { return find<GalleryCanvas>(QStringLiteral("CanvasGalery")); }
    // Waits until the texts and the picture of the entry chosen have arrived from the background reader.
    bool waitForEntry() { return QTest::qWaitFor([this] { return !page().readingEntry(); }); }
    // Selects `row` by code, as a store selects it again, and waits for its entry.
    void choose(int row)
    {
        list()->selectRow(row);
        ASSERT_TRUE(waitForEntry());
    }
    // Holds the background reader (`held`) from the moment the title `title` shows: once that
    // entry's texts have arrived, its picture waits until the test lets go.
    void holdReaderOnceShown(const QString& title)
    {
        QObject::connect(field("titulo_foto"), &QLineEdit::textChanged, &page(), [this, title](const QString& text) {
            if (text == title && !held)
                held.emplace(database());
        });
    }
    // Waits until the background reader has answered all that was asked of it before, and the
    // window has taken the answers.
    bool readerCaughtUp()
    {
        LatestQuery last(database(), nullptr, LatestQuery::Start::OffWindow);
        bool answered = false;
        QObject::connect(&last, &LatestQuery::finished, [&answered] { answered = true; });
        last.run(QStringLiteral("SELECT 1"));
        return QTest::qWaitFor([&answered] { return answered; });
    }

    // Small pictures named `names` in a folder of their own.
    QStringList pictureFiles(const QStringList& names)
    {
        const QDir folder(QDir(homePath()).filePath(QStringLiteral("drop")));
        EXPECT_TRUE(folder.mkpath(QStringLiteral(".")));
        QStringList files;
        for (const QString& name : names)
            files << writePicture(folder.filePath(name), QSize(64, 32), "jpg");
        return files;
    }
    QString cameraFile()
    {
        QFile camera(QDir(homePath()).filePath(QStringLiteral("camara.jpg")));
        EXPECT_TRUE(camera.open(QIODevice::WriteOnly) && camera.write(cameraJpeg()) == cameraJpeg().size());
        return camera.fileName();
    }
    bool waitForImport() { return QTest::qWaitFor([this] { return !page().importingPictures(); }, 60000); }
    QString storedFiles()
    {
        return reader().SQLSelect(QStringLiteral("SELECT group_concat(nombre_archivo) AS files FROM galeria_imagenes"))
            ->Text(QStringLiteral("files"));
    }

    void addPicture(const QString& category, const QString& title, const QString& date, const QString& file,
                    const QByteArray& picture = jpegBytes())
    {
        execute(QStringLiteral("INSERT INTO galeria_imagenes (titulo_foto, comentarios_foto, fecha_foto, foto, "
                               "nombre_archivo, categoria) VALUES (?, ?, ?, ?, ?, ?)"),
                {title.isNull() ? QVariant() : QVariant(title), QStringLiteral("Comentario ") + title, date,
                 picture, file, category});
    }
    // The canvas shows a picture of about `colour` (as JPEG keeps it).
    bool shows(QColor colour)
    {
        const QImage& shown = canvas()->shown();
        if (shown.isNull())
            return false;
        const QColor centre = shown.pixelColor(shown.rect().center());
        return qAbs(centre.red() - colour.red()) < 12 && qAbs(centre.green() - colour.green()) < 12
            && qAbs(centre.blue() - colour.blue()) < 12;
    }

    std::optional<ReadsByThread> reads;
    std::optional<HeldReader> held;

    // Drops `files` on the list's rows as the desktop does, and waits until they are stored.
    void drop(const QStringList& files)
    {
        letGo(files);
        ASSERT_TRUE(waitForImport());
    }

    // Drops `files` on the list's rows and lets the desktop go on.
    void letGo(const QStringList& files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        QWidget* rows = list()->findChild<QAbstractItemView*>()->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(rows, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(rows, &dropped);
    }

    QStringList column(int index)
    {
        QStringList cells;
        for (int row = 0; row < list()->rowCount(); ++row)
            cells << list()->cellText(row, index);
        return cells;
    }
};
BACKGROUND_WORK_SUITE(GalleryPageTest);

TEST_F(GalleryPageTest, ChoosingACategoryListsItsPicturesInKeyOrderAndEnablesTheEntry)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Antes"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("cirugias"), QStringLiteral("Otra categoría"), QStringLiteral("2024-03-06"), QStringLiteral("x.jpg"));
    addPicture(QStringLiteral("Cirugias"), QString(), QStringLiteral("2024-04-01"), QStringLiteral("2024 nota.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Después"), QStringLiteral("2025-01-09"), QStringLiteral("c.png"));
    openGallery();
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(field("titulo_foto")->isEnabled());

    chooseCategory(QStringLiteral("Cirugias"));
    EXPECT_EQ(page().mCurrentGaleria(), QStringLiteral("Cirugias"));
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(2), (QStringList{"Antes", "", "Después"}));
    EXPECT_EQ(column(5), (QStringList{"a.jpg", "2024 nota.jpg", "c.png"}));
    EXPECT_EQ(list()->selectedRow(), -1);
    // No entry is shown yet: there is nothing to store typing in.
    for (const char* name : {"titulo_foto", "comentarios_foto"})
        EXPECT_FALSE(field(name)->isEnabled()) << name;
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(find<IconButton>(QStringLiteral("CanvasGaleriaGuardar"))->isEnabled());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("CocoaControlGaleria"))->isVisible());
    EXPECT_FALSE(field("fecha_foto")->isVisible());

    // Prefix search over title, comments, date and file name, through the page's listing.
    struct Case {
        const char* search;
        QStringList files;
    };
    const Case searches[] = {
        {"2024", {"a.jpg", "2024 nota.jpg"}},
        {"2024-03-05", {"a.jpg"}},
        {"ANT", {"a.jpg"}},
        {"c.", {"c.png"}},
        {"nada", {}},
    };
    for (const Case& c : searches) {
        page().GaleriaLista(page().mCurrentGaleria(), QLatin1String(c.search));
        EXPECT_EQ(column(5), c.files) << c.search;
    }
}

TEST_F(GalleryPageTest, DroppedPicturesBecomeJpegRowsOfTheCategoryAndTheLastIsShown)
{
    const QString folder = QDir(homePath()).filePath(QStringLiteral("drop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString upright = writePicture(QDir(folder).filePath(QStringLiteral("uno.jpg")), QSize(64, 32), "jpg");
    const QString turned = writePicture(QDir(folder).filePath(QStringLiteral("dos.jpg")), QSize(64, 32), "jpg",
                                        QImageIOHandler::TransformationRotate90);
    const QString png = writePicture(QDir(folder).filePath(QStringLiteral("tres.png")), QSize(50, 20), "png");
    const QString text = QDir(folder).filePath(QStringLiteral("notas.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    openGallery();

    // No category chosen yet: nothing is imported.
    page().ListBoxGalery_DropObject({QUrl::fromLocalFile(upright)});
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{"Antes de continuar, selecciona o crea una categoría."});

    chooseCategory(QStringLiteral("Cirugias"));
    drop({upright, text, turned, folder, png});

    ASSERT_EQ(list()->rowCount(), 3);
    EXPECT_EQ(list()->selectedRow(), 2);
    EXPECT_EQ(field("nombre_archivo")->text(), QStringLiteral("tres.png"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("CanvasGalery"))->grab().isNull());
    EXPECT_EQ(page().mCurrentGaleriaID(), list()->rowTag(2).toString());

    struct Expected {
        const char* file;
        QSize size;
    };
    const Expected rows[] = {{"uno.jpg", {64, 32}}, {"dos.jpg", {32, 64}}, {"tres.png", {50, 20}}};
    std::optional<RecordSet> stored =
        reader().SQLSelect(QStringLiteral("SELECT * FROM galeria_imagenes ORDER BY galeria_ID"));
    ASSERT_TRUE(stored);
    for (const Expected& row : rows) {
        ASSERT_FALSE(stored->AfterLastRow()) << row.file;
        EXPECT_EQ(stored->Text(QStringLiteral("nombre_archivo")), QLatin1String(row.file));
        EXPECT_EQ(stored->Text(QStringLiteral("categoria")), QStringLiteral("Cirugias"));
        EXPECT_EQ(stored->Text(QStringLiteral("fecha_foto")), QStringLiteral("2026-03-15"));
        EXPECT_TRUE(stored->IsNull(QStringLiteral("titulo_foto")));
        const QByteArray bytes = stored->Bytes(QStringLiteral("foto"));
        EXPECT_TRUE(bytes.startsWith("\xFF\xD8")) << row.file << ": stored as JPEG";
        const QImage picture = decoded(bytes);
        EXPECT_EQ(picture.size(), row.size) << row.file << ": full size, upright";
        stored->MoveNext();
    }
    // The turned picture is stored upright: its red half is now on top.
    std::optional<RecordSet> turnedRow = reader().SQLSelect(
        QStringLiteral("SELECT foto FROM galeria_imagenes WHERE nombre_archivo='dos.jpg'"));
    const QImage upright2 = decoded(turnedRow->Bytes(QStringLiteral("foto")));
    EXPECT_GT(qRed(upright2.pixel(16, 4)), 200);
    EXPECT_GT(qBlue(upright2.pixel(16, 60)), 200);
}

// A phone's picture is stored whole; pictures larger than a camera takes are named in one message.
TEST_F(GalleryPageTest, ACameraPictureIsImportedAndHugeOnesAreNamedAsTooLarge)
{
    const QDir home(homePath());
    const auto writeFile = [&home](const QString& name, const QByteArray& bytes) {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    };
    const QString camera = writeFile(QStringLiteral("camara.jpg"), cameraJpeg());
    const QString huge = writeFile(QStringLiteral("enorme.jpg"), jpegDeclaring(QSize(30000, 30000)));
    const QString wide = writeFile(QStringLiteral("panorama.jpg"), jpegDeclaring(QSize(60000, 4000)));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));

    drop({huge, camera, wide});

    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList(QStringLiteral("Estas imágenes son demasiado grandes y no se importaron (se admiten hasta 200 "
                                         "megapíxeles): enorme.jpg, panorama.jpg")));
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(field("nombre_archivo")->text(), QStringLiteral("camara.jpg"));
    std::optional<RecordSet> stored = reader().SQLSelect(QStringLiteral("SELECT foto FROM galeria_imagenes"));
    ASSERT_TRUE(stored && !stored->AfterLastRow());
    QBuffer bytes;
    bytes.setData(stored->Bytes(QStringLiteral("foto")));
    EXPECT_EQ(QImageReader(&bytes).size(), QSize(8000, 7000));
}

// The pictures dropped show at once while their store waits for another program's write lock:
// the window goes on meanwhile, and the list shows them once they are stored, the last selected.
TEST_F(GalleryPageTest, DroppedPicturesShowWhileTheirStoreWaitsAndAreListedOnceStored)
{
    const QStringList files = pictureFiles({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    ASSERT_TRUE(reader().SQLExecute(QStringLiteral("BEGIN IMMEDIATE"))) << reader().ErrorMessage().toStdString();

    letGo(files);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas()->shown().isNull(); }));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
    EXPECT_TRUE(page().importingPictures()) << "the window waited for the store";
    EXPECT_EQ(list()->rowCount(), 0) << "listed before it is stored";

    ASSERT_TRUE(reader().SQLExecute(QStringLiteral("COMMIT")));
    ASSERT_TRUE(waitForImport());
    EXPECT_EQ(column(5), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(list()->selectedRow(), 1);
    EXPECT_EQ(field("nombre_archivo")->text(), QStringLiteral("b.jpg"));
    EXPECT_EQ(Variables::fecha_foto, QStringLiteral("2026-03-15"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboBoxGaleriasCategoria"))->currentText(), QStringLiteral("Cirugias"));
    EXPECT_FALSE(canvas()->shown().isNull());

    // The entry shown is the picture stored last: a title typed is saved into its row.
    typeKeys(field("titulo_foto"), QStringLiteral("Segunda"));
    save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(titulo_foto) AS value FROM galeria_imagenes WHERE nombre_archivo='b.jpg'")),
              QStringLiteral("Segunda"));
    EXPECT_EQ(column(2), (QStringList{"", "Segunda"}));
    EXPECT_EQ(list()->selectedRow(), 1);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A camera picture dropped on the gallery lets the desktop go at once: the canvas shows it while
// it is encoded whole elsewhere, and it is stored in its category though the window is closed
// meanwhile.
TEST_F(GalleryPageTest, ADroppedCameraPictureShowsAtOnceAndIsStoredThoughTheWindowCloses)
{
    QFile camera(QDir(homePath()).filePath(QStringLiteral("camara.jpg")));
    ASSERT_TRUE(camera.open(QIODevice::WriteOnly) && camera.write(cameraJpeg()) == cameraJpeg().size());
    camera.close();
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    const auto* canvas = find<GalleryCanvas>(QStringLiteral("CanvasGalery"));
    ASSERT_TRUE(canvas->shown().isNull());

    letGo({camera.fileName()});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM galeria_imagenes")), QStringLiteral("0"))
        << "the drop waited for the whole picture";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->shown().isNull(); }));
    panel().close();
    std::optional<RecordSet> stored = reader().SQLSelect(QStringLiteral("SELECT nombre_archivo, categoria FROM galeria_imagenes"));
    ASSERT_TRUE(stored && !stored->AfterLastRow());
    EXPECT_EQ(stored->Text(QStringLiteral("nombre_archivo")), QStringLiteral("camara.jpg"));
    EXPECT_EQ(stored->Text(QStringLiteral("categoria")), QStringLiteral("Cirugias"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A camera picture dropped on the gallery lets the desktop and the window go at once: it is
// stored whole in the category it was dropped on though the user leaves the page or the category
// at once, and the page shows nothing of a category it no longer lists.
TEST_F(GalleryPageTest, ADroppedCameraPictureIsStoredWholeThoughTheUserMovesOnAtOnce)
{
    const QString camera = cameraFile();
    const auto trigger = [this](const char* item) {
        QAction* action = panel().toolbar()->findChild<QAction*>(QLatin1String(item));
        ASSERT_TRUE(action);
        action->trigger();
    };
    struct Case {
        const char* what;
        std::function<void()> movesOn;
        QStringList listed; // once stored, as the gallery shows it then
    };
    const Case cases[] = {
        {"another page", [&] { trigger("Pacientes"); }, {"camara.jpg"}},
        {"another category", [&] { chooseCategory(QStringLiteral("Consultas")); }, {}},
    };
    for (const Case& c : cases) {
        execute(QStringLiteral("DELETE FROM galeria_imagenes"));
        openGallery();
        chooseCategory(QString()); // chosen afresh below: no picture shown
        chooseCategory(QStringLiteral("Cirugias"));
        ASSERT_TRUE(canvas()->shown().isNull()) << c.what;

        letGo({camera});
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM galeria_imagenes")), QStringLiteral("0"))
            << c.what << ": the drop waited for the whole picture";
        c.movesOn();
        EXPECT_TRUE(page().importingPictures()) << c.what << ": moving on waited for the whole picture";
        ASSERT_TRUE(waitForImport()) << c.what;
        openGallery();
        EXPECT_EQ(column(5), c.listed) << c.what;
        EXPECT_EQ(canvas()->shown().isNull(), c.listed.isEmpty()) << c.what;
        std::optional<RecordSet> stored = reader().SQLSelect(QStringLiteral("SELECT nombre_archivo, categoria, foto FROM galeria_imagenes"));
        ASSERT_TRUE(stored && !stored->AfterLastRow()) << c.what;
        EXPECT_EQ(stored->Text(QStringLiteral("nombre_archivo")), QStringLiteral("camara.jpg")) << c.what;
        EXPECT_EQ(stored->Text(QStringLiteral("categoria")), QStringLiteral("Cirugias")) << c.what;
        EXPECT_EQ(platform::PictureReader(stored->Bytes(QStringLiteral("foto"))).size(), QSize(8000, 7000)) << c.what;
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// The picture the database refuses is said once, by name, and stops the drop: the pictures
// after it are not stored, those before it stay, and the list shows what is stored, the last
// of them selected.
TEST_F(GalleryPageTest, FailingInsertStopsTheDropKeepingThePicturesBeforeIt)
{
    const QStringList files = pictureFiles({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    execute(QStringLiteral("CREATE TRIGGER refuse_b BEFORE INSERT ON galeria_imagenes WHEN NEW.nombre_archivo = 'b.jpg' "
                           "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    drop(files);

    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("No se pudo guardar la imagen b.jpg en la galería; ni ella ni las que le seguían se "
                                         "importaron. Error: disk is full")});
    EXPECT_EQ(storedFiles(), QStringLiteral("a.jpg"));
    EXPECT_EQ(column(5), QStringList{"a.jpg"});
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(field("nombre_archivo")->text(), QStringLiteral("a.jpg"));
}

// On a full disk nothing of the drop is stored, not even in part: the user is told once, and the
// page goes on showing the picture it showed.
TEST_F(GalleryPageTest, OnAFullDiskNothingOfTheDropIsStoredAndThePageShowsWhatItShowed)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Antes"), QStringLiteral("2024-03-05"), QStringLiteral("antes.jpg"));
    const QStringList files = pictureFiles({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    const QImage shownBefore = canvas()->shown();
    ASSERT_FALSE(shownBefore.isNull());
    {
        const FullDisk full;
        drop(files);
    }

    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("No se pudo guardar la imagen a.jpg en la galería; ni ella ni las que le seguían se "
                                         "importaron. Error: database or disk is full")});
    EXPECT_EQ(storedFiles(), QStringLiteral("antes.jpg"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM galeria_imagenes")), QStringLiteral("1"));
    EXPECT_EQ(column(5), QStringList{"antes.jpg"});
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Antes"));
    EXPECT_EQ(canvas()->shown(), shownBefore);
}

TEST_F(GalleryPageTest, SaveWritesTheEntryAndKeepsThePictureSelected)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    const QByteArray pictureBefore =
        reader().SQLSelect(QStringLiteral("SELECT foto FROM galeria_imagenes WHERE galeria_ID=2"))->Bytes(QStringLiteral("foto"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));

    press("CanvasGaleriaGuardar");
    press("CanvasGaleriaEliminar");
    EXPECT_EQ(scriptedDialogs().messages(),
              (QStringList{"Antes de continuar, selecciona una categoría y una imagenen.",
                           "Antes de continuar, selecciona una imagen."}));

    choose(1);
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Dos"));
    EXPECT_EQ(find<RecordDatePicker>(QStringLiteral("CocoaControlGaleria"))->editor()->date(), QDate(2024, 3, 6));
    EXPECT_EQ(Variables::fecha_foto, QStringLiteral("2024-03-06"));
    field("titulo_foto")->setText(QStringLiteral("Dos, revisada"));
    find<RecordDatePicker>(QStringLiteral("CocoaControlGaleria"))->editor()->setDate(QDate(2024, 5, 1)); // as the user steps it
    save();

    std::optional<RecordSet> row = reader().SQLSelect(QStringLiteral("SELECT * FROM galeria_imagenes WHERE galeria_ID=2"));
    ASSERT_TRUE(row && !row->AfterLastRow());
    EXPECT_EQ(row->Text(QStringLiteral("titulo_foto")), QStringLiteral("Dos, revisada"));
    EXPECT_EQ(row->Text(QStringLiteral("fecha_foto")), QStringLiteral("2024-05-01"));
    EXPECT_EQ(row->Text(QStringLiteral("categoria")), QStringLiteral("Cirugias"));
    EXPECT_EQ(row->Bytes(QStringLiteral("foto")), pictureBefore) << "the picture is never re-encoded";
    EXPECT_EQ(list()->selectedRow(), 1);
    EXPECT_EQ(page().mCurrentGaleriaID(), QStringLiteral("2"));

    // Saved into another category: it leaves the list, and the page shows no picture the list
    // lacks, neither in the fields nor large.
    auto* large = find<GalleryCanvas>(QStringLiteral("CanvasGalery"));
    ASSERT_FALSE(large->shown().isNull());
    find<QComboBox>(QStringLiteral("ComboBoxGaleriasCategoria"))->setEditText(QStringLiteral("Consultorio"));
    save();
    EXPECT_EQ(column(2), QStringList{"Uno"});
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_EQ(field("titulo_foto")->text(), QString());
    EXPECT_TRUE(large->shown().isNull());
    EXPECT_EQ(page().mCurrentGaleriaID(), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT categoria AS value FROM galeria_imagenes WHERE galeria_ID=2")),
              QStringLiteral("Consultorio"));
}

// What was typed into the picture shown is stored before another shows: one chosen by keyboard
// or pointer, or the last of the files dropped. A refused store is said and loses nothing: the
// picture keeps what was typed, shown again when the user comes back, and stores it later.
TEST_F(GalleryPageTest, WhatWasTypedIsStoredBeforeAnotherPictureShows)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    typeKeys(field("titulo_foto"), QStringLiteral(", revisada"));
    const auto stored = [this](const char* column, int key) {
        return scalar(QStringLiteral("SELECT %1 AS value FROM galeria_imagenes WHERE galeria_ID=?").arg(QLatin1String(column)), {key});
    };
    const auto refused = [this](int count) {
        return QTest::qWaitFor([this, count] { return scriptedDialogs().messages().size() == count; });
    };
    execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON galeria_imagenes BEGIN SELECT RAISE(ABORT, 'locked'); END"));

    // Refused while the picture is still shown: the text stays, to be stored on moving on.
    press("CanvasGaleriaGuardar");
    ASSERT_TRUE(refused(1));
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno, revisada"));
    // Refused once the user has moved on: shown again when the user comes back.
    pressKey(*list(), Qt::Key_Down);
    EXPECT_EQ(list()->selectedRow(), 1);
    ASSERT_TRUE(refused(2));
    EXPECT_EQ(scriptedDialogs().messages(), (QStringList{QStringLiteral("Error: locked"), QStringLiteral("Error: locked")}));
    EXPECT_EQ(stored("titulo_foto", 1), QStringLiteral("Uno"));
    ASSERT_TRUE(waitForEntry());
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Dos"));
    pressKey(*list(), Qt::Key_Up);
    ASSERT_TRUE(waitForEntry());
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno, revisada"));
    EXPECT_EQ(field("comentarios_foto")->text(), QStringLiteral("Comentario Uno"));

    execute(QStringLiteral("DROP TRIGGER locked"));
    reads->start();
    pressKey(*list(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored("titulo_foto", 1) == QStringLiteral("Uno, revisada"); }));
    EXPECT_EQ(stored("comentarios_foto", 1), QStringLiteral("Comentario Uno"));
    EXPECT_EQ(list()->selectedRow(), 1);
    ASSERT_TRUE(waitForEntry());
    reads->stop();
    EXPECT_EQ(reads->blobRowsOnWindowThread(), 0) << "the store read the picture on the window's thread";
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Dos"));

    typeKeys(field("comentarios_foto"), QStringLiteral(" y notas"));
    const QString folder = QDir(homePath()).filePath(QStringLiteral("drop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    drop({writePicture(QDir(folder).filePath(QStringLiteral("tres.jpg")), QSize(64, 32), "jpg")});
    EXPECT_EQ(stored("comentarios_foto", 2), QStringLiteral("Comentario Dos y notas"));
    EXPECT_EQ(list()->rowCount(), 3);
    EXPECT_EQ(scriptedDialogs().messages().size(), 2);
}

// A camera picture chosen in the list lets the window go at once: its texts show as soon as they
// are read, before the picture, which is read and decoded at the canvas's size off the window's
// thread; until then the canvas shows no other entry's picture. Shown again, it needs no reading.
TEST_F(GalleryPageTest, AChosenPictureIsReadAndDecodedOffTheWindowAfterItsTexts)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Cámara"), QStringLiteral("2024-04-01"), QStringLiteral("camara.jpg"),
               cameraJpeg());
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    ASSERT_TRUE(shows(Qt::green));
    QImage shownWithTexts;
    QObject::connect(field("titulo_foto"), &QLineEdit::textChanged, &page(), [&](const QString& text) {
        if (text == QStringLiteral("Cámara"))
            shownWithTexts = canvas()->shown();
    });

    reads->start();
    pressKey(*list(), Qt::Key_Down);
    EXPECT_EQ(page().mCurrentGaleriaID(), QStringLiteral("2"));
    EXPECT_TRUE(canvas()->shown().isNull()) << "a picture shows before the entry's is read";
    EXPECT_FALSE(field("titulo_foto")->isEnabled()) << "typing taken before the entry's texts";

    ASSERT_TRUE(QTest::qWaitFor([this] { return field("titulo_foto")->text() == QStringLiteral("Cámara"); }));
    EXPECT_TRUE(shownWithTexts.isNull()) << "the texts waited for the picture";
    EXPECT_TRUE(field("titulo_foto")->isEnabled());
    EXPECT_EQ(field("comentarios_foto")->text(), QStringLiteral("Comentario Cámara"));
    EXPECT_EQ(field("nombre_archivo")->text(), QStringLiteral("camara.jpg"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboBoxGaleriasCategoria"))->currentText(), QStringLiteral("Cirugias"));
    EXPECT_EQ(Variables::fecha_foto, QStringLiteral("2024-04-01"));
    ASSERT_TRUE(waitForEntry());
    EXPECT_EQ(canvas()->shown().size(), PictureFit::size(QSize(8000, 7000), canvas()->size()));
    EXPECT_TRUE(shows(Qt::darkCyan));

    // The entry before shows again from the copy the canvas keeps.
    pressKey(*list(), Qt::Key_Up);
    EXPECT_TRUE(shows(Qt::green));
    ASSERT_TRUE(waitForEntry());
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno"));
    reads->stop();
    EXPECT_EQ(reads->statementsOnWindowThread(), QStringList()) << "the window's thread read the gallery";
    EXPECT_EQ(reads->blobRowsOnWindowThread(), 0) << "the window's thread read a picture";
    EXPECT_EQ(reads->blobRowsElsewhere(), 1);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// The picture of an entry the user left before it arrived never shows: neither beside another
// entry, not even until that one's texts arrive, nor on a page that shows none.
TEST_F(GalleryPageTest, APictureArrivingForAnEntryNoLongerShownIsNotShown)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"),
               jpegBytes(Qt::red));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"),
               jpegBytes(Qt::blue));
    openGallery();
    holdReaderOnceShown(QStringLiteral("Uno"));
    QImage shownWithSecondTexts;
    QObject::connect(field("titulo_foto"), &QLineEdit::textChanged, &page(), [&](const QString& text) {
        if (text == QStringLiteral("Dos"))
            shownWithSecondTexts = canvas()->shown();
    });
    struct Case {
        const char* what;
        std::function<void()> leave; // the first entry, while its picture is on its way
        const char* title;           // shown afterwards
        std::optional<QColor> shown; // the canvas afterwards
    };
    const Case cases[] = {
        {"another entry", [&] { pressKey(*list(), Qt::Key_Down); }, "Dos", QColor(Qt::blue)},
        {"another category", [&] { chooseCategory(QStringLiteral("Consultas")); }, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chooseCategory(QStringLiteral("Cirugias"));
        choose(1);
        ASSERT_TRUE(shows(Qt::blue));
        held.reset();
        shownWithSecondTexts = QImage();

        pressKey(*list(), Qt::Key_Up);
        ASSERT_TRUE(QTest::qWaitFor([this] { return held.has_value(); }));
        EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno"));
        EXPECT_TRUE(canvas()->shown().isNull()) << "another entry's picture beside the texts of the first";
        c.leave();
        held->release();
        ASSERT_TRUE(waitForEntry());
        ASSERT_TRUE(readerCaughtUp());
        EXPECT_EQ(field("titulo_foto")->text(), QLatin1String(c.title));
        if (c.shown) {
            EXPECT_TRUE(shows(*c.shown));
            EXPECT_EQ(page().mCurrentGaleriaID(), QStringLiteral("2"));
            EXPECT_EQ(shownWithSecondTexts, canvas()->shown()) << "the first entry's picture came between";
        } else {
            EXPECT_TRUE(canvas()->shown().isNull());
        }
    }
}

// An entry deleted, by another copy of the program, before it was read leaves the list and the
// page, as after a delete.
TEST_F(GalleryPageTest, AnEntryDeletedBeforeItIsReadLeavesTheListAndThePage)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    held.emplace(database());

    pressKey(*list(), Qt::Key_Down);
    execute(QStringLiteral("DELETE FROM galeria_imagenes WHERE galeria_ID=2"));
    held->release();
    ASSERT_TRUE(waitForEntry());
    EXPECT_EQ(column(2), QStringList{"Uno"});
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_TRUE(page().mCurrentGaleriaID().isEmpty());
    EXPECT_EQ(field("titulo_foto")->text(), QString());
    EXPECT_FALSE(field("titulo_foto")->isEnabled());
    EXPECT_TRUE(canvas()->shown().isNull());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// What is typed while the picture comes stays as typed when it arrives, and the save writes it
// without reading the picture on the window's thread, nor changing it.
TEST_F(GalleryPageTest, WhatIsTypedWhileThePictureComesIsKeptAndSaved)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"),
               jpegBytes(Qt::red));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    const QString pictureBefore = scalar(QStringLiteral("SELECT hex(foto) AS value FROM galeria_imagenes WHERE galeria_ID=1"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    holdReaderOnceShown(QStringLiteral("Uno"));
    list()->selectRow(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return held.has_value(); }));

    typeKeys(field("titulo_foto"), QStringLiteral(", revisada"));
    typeKeys(field("comentarios_foto"), QStringLiteral(" y notas"));
    held->release();
    ASSERT_TRUE(waitForEntry());
    EXPECT_TRUE(shows(Qt::red));
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno, revisada"));
    EXPECT_EQ(field("comentarios_foto")->text(), QStringLiteral("Comentario Uno y notas"));

    reads->start();
    save();
    reads->stop();
    EXPECT_EQ(reads->blobRowsOnWindowThread(), 0) << "the save read the picture on the window's thread";
    EXPECT_EQ(scalar(QStringLiteral("SELECT titulo_foto || '|' || comentarios_foto AS value FROM galeria_imagenes WHERE galeria_ID=1")),
              QStringLiteral("Uno, revisada|Comentario Uno y notas"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT hex(foto) AS value FROM galeria_imagenes WHERE galeria_ID=1")), pictureBefore);
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(column(2), (QStringList{"Uno, revisada", "Dos"}));
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno, revisada"));
    EXPECT_TRUE(shows(Qt::red));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// The texts of an entry of a camera picture are stored off the window's thread, by the save icon
// or by moving on: the window draws on while the disk is slow to take them, the user moves on at
// once, and the list shows them once they are stored.
TEST_F(GalleryPageTest, TheTextsOfACameraEntryAreStoredWhileTheWindowDrawsAndTheUserMovesOn)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"),
               cameraJpeg());
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    struct Case {
        const char* what;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"the save icon", [&] { press("CanvasGaleriaGuardar"); }},
        {"another entry", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(0);
        const QString title = QStringLiteral("Uno, ") + QLatin1String(c.what);
        field("titulo_foto")->setText(title);

        const double stall = longestStallOnSlowDisk(database().FilePath(), testKey(), [&] {
            c.store();
            pressKey(*list(), Qt::Key_Down);
        });
        EXPECT_LT(stall, WaitedForTheDisk) << "the window waited for the store";
        EXPECT_EQ(list()->selectedRow(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return column(2).first() == title; }, 20000)) << column(2).join(u'|').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT titulo_foto || '|' || length(foto) AS value FROM galeria_imagenes WHERE galeria_ID=1")),
                  title + u'|' + QString::number(cameraJpeg().size()));
        EXPECT_EQ(list()->selectedRow(), 1);
        EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Dos"));
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

// While the texts of the entry chosen are on their way, the date picker shows no date, never the
// date of the entry left; then the entry's own.
TEST_F(GalleryPageTest, TheDatePickerShowsNoOtherEntrysDateWhileTheEntryLoads)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    const QDateTimeEdit* date = find<RecordDatePicker>(QStringLiteral("CocoaControlGaleria"))->editor();
    ASSERT_EQ(date->date(), QDate(2024, 3, 5));
    const QString firstShown = date->text();

    held.emplace(database());
    pressKey(*list(), Qt::Key_Down);
    EXPECT_FALSE(date->isEnabled());
    EXPECT_EQ(date->text().trimmed(), QString()) << "shows " << firstShown.toStdString() << " of the entry left";
    held->release();
    ASSERT_TRUE(waitForEntry());
    EXPECT_TRUE(date->isEnabled());
    EXPECT_EQ(date->date(), QDate(2024, 3, 6));
    EXPECT_FALSE(date->text().trimmed().isEmpty());
}

// A category chosen while the picture shown cannot be stored lists that category, and the
// refusal is said: what was typed shows again with the picture in its own category, and a drop
// files its pictures under the category listed.
TEST_F(GalleryPageTest, ARefusedStoreOnChangingCategoryLosesNothingTyped)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    typeKeys(field("titulo_foto"), QStringLiteral(", revisada"));
    execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON galeria_imagenes BEGIN SELECT RAISE(ABORT, 'locked'); END"));

    chooseCategory(QStringLiteral("Consultas"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !scriptedDialogs().messages().isEmpty(); }));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: locked")});
    EXPECT_EQ(page().mCurrentGaleria(), QStringLiteral("Consultas"));
    EXPECT_EQ(list()->rowCount(), 0);

    execute(QStringLiteral("DROP TRIGGER locked"));
    const QString folder = QDir(homePath()).filePath(QStringLiteral("drop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    drop({writePicture(QDir(folder).filePath(QStringLiteral("dos.jpg")), QSize(64, 32), "jpg")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(categoria) AS value FROM galeria_imagenes")),
              QStringLiteral("Cirugias,Consultas"));
    EXPECT_EQ(list()->rowCount(), 1);

    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno, revisada"));
    chooseCategory(QStringLiteral("Consultas"));
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return scalar(QStringLiteral("SELECT titulo_foto AS value FROM galeria_imagenes WHERE galeria_ID=1"))
            == QStringLiteral("Uno, revisada");
    }));
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
}

TEST_F(GalleryPageTest, DeleteAsksAndRemovesOnlyAfterACommit)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);

    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press("CanvasGaleriaEliminar");
    EXPECT_EQ(list()->rowCount(), 2);
    ASSERT_EQ(scriptedDialogs().confirmations().size(), 1);
    EXPECT_EQ(scriptedDialogs().confirmations().first().message, QStringLiteral("¿Deseas eliminar la imagen de la galería?"));
    EXPECT_EQ(scriptedDialogs().confirmations().first().explanation,
              QStringLiteral("La imagen de la galería se eliminara permanentemente."));

    // Refused: said, and nothing is lost; the entry is listed, shown and current again, with what
    // was typed into it.
    typeKeys(field("titulo_foto"), QStringLiteral(", revisada"));
    execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON galeria_imagenes BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("CanvasGaleriaEliminar");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !scriptedDialogs().messages().isEmpty(); }));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error al eliminar la imagen: locked")});
    ASSERT_TRUE(waitForEntry());
    EXPECT_EQ(column(2), (QStringList{"Uno", "Dos"}));
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(page().mCurrentGaleriaID(), QStringLiteral("1"));
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno, revisada"));

    execute(QStringLiteral("DROP TRIGGER keep"));
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press("CanvasGaleriaEliminar");
    EXPECT_EQ(column(2), QStringList{"Dos"});
    EXPECT_EQ(column(1), QStringList{"1"});
    EXPECT_TRUE(field("titulo_foto")->text().isEmpty());
    EXPECT_TRUE(page().mCurrentGaleriaID().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return scalar(QStringLiteral("SELECT count(*) AS value FROM galeria_imagenes")) == "1"; }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT galeria_ID || titulo_foto AS value FROM galeria_imagenes")), QStringLiteral("2Dos"));
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
}

// Deleting the entry of a camera picture lets the window draw on while the disk is slow to take
// it, also with a save of that entry still on its way: the entry leaves the list at once, and is
// deleted once stored, after the save.
TEST_F(GalleryPageTest, ACameraEntryDeletedLeavesTheListWhileTheWindowDrawsAndGoesAfterItsSave)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"),
               cameraJpeg());
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Tres"), QStringLiteral("2024-03-07"), QStringLiteral("c.jpg"),
               cameraJpeg());
    // The order the entries' rows are written in.
    execute(QStringLiteral("CREATE TABLE writes (what TEXT)"));
    execute(QStringLiteral("CREATE TRIGGER updated AFTER UPDATE ON galeria_imagenes "
                           "BEGIN INSERT INTO writes VALUES ('update ' || OLD.galeria_ID); END"));
    execute(QStringLiteral("CREATE TRIGGER deleted AFTER DELETE ON galeria_imagenes "
                           "BEGIN INSERT INTO writes VALUES ('delete ' || OLD.galeria_ID); END"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    struct Case {
        const char* what;
        std::function<void()> before; // the delete
        QStringList listed;           // at once
        const char* written;
    };
    const Case cases[] = {
        {"alone", [] {}, {"Uno", "Tres"}, "delete 2"},
        {"its save on its way",
         [&] {
             field("titulo_foto")->setText(QStringLiteral("Tres, revisada"));
             press("CanvasGaleriaGuardar");
         },
         {"Uno"},
         "update 3,delete 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(1);
        const QString id = page().mCurrentGaleriaID();
        scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);

        const double stall = longestStallOnSlowDisk(database().FilePath(), testKey(), [&] {
            c.before();
            press("CanvasGaleriaEliminar");
            EXPECT_EQ(column(2), c.listed) << "listed while its delete waits";
        });
        EXPECT_LT(stall, WaitedForTheDisk) << "the window waited for the delete";
        EXPECT_EQ(list()->selectedRow(), -1);
        EXPECT_TRUE(page().mCurrentGaleriaID().isEmpty());
        EXPECT_EQ(field("titulo_foto")->text(), QString());
        EXPECT_TRUE(canvas()->shown().isNull());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return scalar(QStringLiteral("SELECT count(*) AS value FROM galeria_imagenes WHERE galeria_ID = ?"), {id}) == "0";
        }, 20000));
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(what) AS value FROM writes WHERE what LIKE ?"), {QStringLiteral("% ") + id}),
                  QLatin1String(c.written));
        EXPECT_EQ(column(2), c.listed);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT galeria_ID || titulo_foto AS value FROM galeria_imagenes")), QStringLiteral("1Uno"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}

TEST_F(GalleryPageTest, TypedDatesReachTheGlobalOnlyWhenTheyNameADay)
{
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    QLineEdit* typed = field("fecha_foto");
    struct Case {
        const char* text;
        const char* stored; // the global afterwards
    };
    const Case cases[] = {
        {"5/3/2024", "2024-03-05"}, {"05-03-2024", "2024-03-05"}, {"31/02/2024", "2024-03-05"},
        {"aa/bb/cccc", "2024-03-05"}, {"", "2024-03-05"},         {"29/02/2024", "2024-02-29"},
    };
    for (const Case& c : cases) {
        typed->setText(QLatin1String(c.text));
        typed->selectAll();
        EXPECT_EQ(Variables::fecha_foto, QLatin1String(c.stored)) << c.text;
    }
}

// Another entry chosen, then its title clicked and typed into before its texts arrive: the keys
// wait for them and land in that entry's title, never in the list's search.
TEST_F(GalleryPageTest, KeysTypedBeforeTheChosenEntryArrivesLandInIt)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    held.emplace(database());

    list()->selectRow(1);
    ASSERT_FALSE(field("titulo_foto")->isEnabled());
    QTest::mouseClick(field("titulo_foto"), Qt::LeftButton);
    QWidget* keyboard = QApplication::focusWidget();
    ASSERT_TRUE(keyboard);
    QTest::keyClicks(keyboard, QStringLiteral(" tecleado"));
    held->release();

    ASSERT_TRUE(waitForEntry());
    EXPECT_EQ(list()->selectedRow(), 1);
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Dos tecleado"));
    save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT titulo_foto AS value FROM galeria_imagenes WHERE galeria_ID=2")),
              QStringLiteral("Dos tecleado"));
}

// The window closes only once what it handed over is stored: a save refused at the close keeps
// it open with the typing shown; one refused after the user moved on is asked about, kept unless
// the user lets it go.
TEST_F(GalleryPageTest, TheWindowClosesOnlyOnceWhatItHandedOverIsStored)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Dos"), QStringLiteral("2024-03-06"), QStringLiteral("b.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    typeKeys(field("titulo_foto"), QStringLiteral(", revisada"));
    execute(QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON galeria_imagenes BEGIN SELECT RAISE(ABORT, 'locked'); END"));

    EXPECT_FALSE(panel().close());
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: locked")});
    ASSERT_TRUE(database().IsOpen());
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno, revisada"));

    // Refused after the user moved on: the close asks, and "Volver" keeps the window.
    pressKey(*list(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([this] { return scriptedDialogs().messages().size() == 2; }));
    ASSERT_TRUE(waitForEntry());
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    EXPECT_FALSE(panel().close());
    ASSERT_EQ(scriptedDialogs().confirmations().size(), 1);
    EXPECT_EQ(scriptedDialogs().confirmations().first().message, QStringLiteral("Hay cambios que no se pudieron guardar."));
    ASSERT_TRUE(database().IsOpen());

    execute(QStringLiteral("DROP TRIGGER locked"));
    pressKey(*list(), Qt::Key_Up);
    ASSERT_TRUE(waitForEntry());
    EXPECT_EQ(field("titulo_foto")->text(), QStringLiteral("Uno, revisada"));
    EXPECT_TRUE(panel().close());
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT titulo_foto FROM galeria_imagenes WHERE galeria_ID = 1"))
                  ->Text(QStringLiteral("titulo_foto")),
              QStringLiteral("Uno, revisada"));
    EXPECT_EQ(scriptedDialogs().confirmations().size(), 1);
}

// A quit while another program holds the practice's lock: the window keeps drawing, says what
// waits and why, and closes once the typing is stored.
TEST_F(GalleryPageTest, AQuitBehindAnotherProgramsLockSaysWhatWaitsAndStoresItFirst)
{
    addPicture(QStringLiteral("Cirugias"), QStringLiteral("Uno"), QStringLiteral("2024-03-05"), QStringLiteral("a.jpg"));
    openGallery();
    chooseCategory(QStringLiteral("Cirugias"));
    choose(0);
    typeKeys(field("titulo_foto"), QStringLiteral(", revisada"));
    QStringList notices;
    database().setLockNotice([&notices](const QString& text) { notices.append(text); });

    bool closed = false;
    double stall = 0;
    {
        const HeldWriteLock anotherProgram(database().FilePath(), testKey(), SlowDiskHold);
        ASSERT_TRUE(anotherProgram.held());
        stall = longestStallDuring([&] { closed = panel().close(); });
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(stall, WaitedForTheDisk / 4) << "the window stopped drawing while the quit waited";
    EXPECT_TRUE(notices.contains(QStringLiteral(
        "Otro programa está usando el archivo del consultorio. Lo que escribiste se guardará en cuanto lo deje.")))
        << notices.join(u'|').toStdString();
    EXPECT_EQ(notices.last(), QString());
    EXPECT_EQ(reader().SQLSelect(QStringLiteral("SELECT titulo_foto FROM galeria_imagenes WHERE galeria_ID = 1"))
                  ->Text(QStringLiteral("titulo_foto")),
              QStringLiteral("Uno, revisada"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'|').toStdString();
}
