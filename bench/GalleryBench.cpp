// Times the photo gallery on a category of 2,000 photos of 1600 × 1200 (about 400 KB each):
// listing the category, showing a picture the first time and again, and a drop of 20 photos,
// each beside the bare engine (and the bare encoder for the drop); a camera picture dropped,
// beside its bare decode at the size shown; and entries of camera pictures chosen in the list,
// one at a time and with the arrow key held, beside the bare read and decode of one; an entry of a
// camera picture saved and one deleted, and a search over a category of camera pictures.
#include "BenchApplication.h"
#include "CameraPicture.h"
#include "CameraTaking.h"
#include "RatioReporter.h"
#include "StallWatch.h"
#include "app/App.h"
#include "app/PictureDecoder.h"
#include "app/Variables.h"
#include "gallery/GaleriaPage.h"
#include "gallery/GalleryCanvas.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int Photos = 2000;
constexpr int DroppedPhotos = 20;
const QString Category = QStringLiteral("Cirugias");
const char* const ListStatement = "SELECT galeria_ID, titulo_foto, comentarios_foto, fecha_foto, nombre_archivo, categoria "
                                  "FROM galeria_imagenes WHERE categoria=? AND (titulo_foto LIKE ? OR comentarios_foto "
                                  "LIKE ? OR fecha_foto LIKE ? OR nombre_archivo LIKE ?) ORDER BY galeria_ID";

// A photograph-like picture: smooth shading with grain, so it compresses as photos do.
QImage photo(int seed)
{
    QImage picture(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator grain(seed);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int(grain.bounded(24));
            line[x] = qRgb((x / 7 + noise + seed) & 255, (y / 5 + noise) & 255, ((x + y) / 11 + noise) & 255);
        }
    }
    return picture;
}

QByteArray jpeg(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    writer.write(picture);
    return bytes;
}

// `count` entries of `category` holding `picture`, titled `titlePrefix` and their number, in one
// transaction.
void insertEntries(sqlite3* bare, const QByteArray& category, const QByteArray& titlePrefix, const QByteArray& picture,
                   int count)
{
    sqlite3_exec(bare, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(bare,
                       "INSERT INTO galeria_imagenes (titulo_foto, comentarios_foto, fecha_foto, foto, nombre_archivo, "
                       "categoria) VALUES (?, 'Evolución postoperatoria', '2024-03-05', ?, ?, ?)",
                       -1, &insert, nullptr);
    for (int i = 0; i < count; ++i) {
        const QByteArray title = titlePrefix + QByteArray::number(i);
        const QByteArray file = "IMG_" + QByteArray::number(i) + ".jpg";
        sqlite3_bind_text(insert, 1, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, picture.constData(), int(picture.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, category.constData(), int(category.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr);
}

struct Gallery {
    QTemporaryDir folder;
    QTemporaryDir dropFolder;
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
    QList<QUrl> dropped;
};

Gallery* gallery()
{
    static Gallery* shared = []() -> Gallery* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* g = new Gallery;
        g->bare = app().QelDB.IsOpen() ? BenchApplication::openBare() : BenchApplication::createPractice(g->folder.path());
        insertEntries(g->bare, Category.toUtf8(), "Control ", jpeg(photo(1), 75), Photos);
        for (int i = 0; i < DroppedPhotos; ++i) {
            const QString path = QDir(g->dropFolder.path()).filePath(QStringLiteral("drop%1.jpg").arg(i));
            photo(100 + i).save(path, "jpg", 92);
            g->dropped << QUrl::fromLocalFile(path);
        }
        Variables::MedicoID = QStringLiteral("1");
        g->panel = new Panel;
        g->panel->resize(1238, 714);
        g->panel->show();
        return g;
    }();
    return shared;
}

void GalleryList_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    for (auto _ : state)
        g->panel->galeria().GaleriaLista(Category, QString());
}

void GalleryList_bare(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(g->bare, ListStatement, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, "Cirugias", -1, SQLITE_STATIC);
        for (int i = 2; i <= 5; ++i)
            sqlite3_bind_text(statement, i, "%", -1, SQLITE_STATIC);
        while (sqlite3_step(statement) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
        sqlite3_finalize(statement);
    }
}

// Until the entry is shown whole, its texts and its picture read in the background.
void showEntry(GaleriaPage& page, const QString& id)
{
    page.GaleriaMostrar(id);
    while (page.readingEntry())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Every iteration shows a picture never shown before, decoded from its bytes.
void GalleryShowFirst_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    int id = 0;
    for (auto _ : state)
        showEntry(g->panel->galeria(), QString::number(++id % Photos + 1));
}

// The floor: the bare read of the row's picture and its decode at the canvas's size.
void GalleryShowFirst_bare(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    int id = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(g->bare, "SELECT * FROM galeria_imagenes WHERE galeria_ID=?", -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, ++id % Photos + 1);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(statement, 4)), sqlite3_column_bytes(statement, 4));
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "jpg");
            reader.setScaledSize(QSize(571, 597));
            benchmark::DoNotOptimize(reader.read());
        }
        sqlite3_finalize(statement);
    }
}

// Two entries shown by turns, their pictures from the canvas's copies.
void GalleryShowAgain_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    GaleriaPage& page = g->panel->galeria();
    showEntry(page, QStringLiteral("7"));
    showEntry(page, QStringLiteral("8"));
    bool seventh = true;
    for (auto _ : state) {
        showEntry(page, seventh ? QStringLiteral("7") : QStringLiteral("8"));
        seventh = !seventh;
    }
}

// The gallery page shown, its canvas laid out, with `category` listed to drop pictures on.
GaleriaPage& droppingOn(Gallery& g, const QString& category)
{
    GaleriaPage& page = g.panel->galeria();
    page.GaleriaAbrir();
    page.findChild<QComboBox*>(QStringLiteral("ComboBoxGalerias"))->lineEdit()->setText(category);
    QCoreApplication::processEvents();
    return page;
}

// From the drop until every photo is stored.
void GalleryDrop20_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    GaleriaPage& page = droppingOn(*g, QStringLiteral("Drops"));
    for (auto _ : state) {
        page.ListBoxGalery_DropObject(g->dropped);
        while (page.importingPictures())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The floor: the bare decode, encode and insert of each photo.
void GalleryDrop20_bare(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    for (auto _ : state) {
        for (const QUrl& file : g->dropped) {
            const QByteArray bytes = jpeg(QImage(file.toLocalFile()), 75);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(g->bare,
                               "INSERT INTO galeria_imagenes (foto, fecha_foto, nombre_archivo, categoria) "
                               "VALUES (?, '2026-01-01', 'x.jpg', 'Drops')",
                               -1, &insert, nullptr);
            sqlite3_bind_blob(insert, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_finalize(insert);
        }
    }
}

// A camera picture of 8000 × 6000 (about 14 MB) dropped on the gallery, until the canvas shows it
// (the time) and until it is stored whole ("stored_ms"), with the window's longest stall
// meanwhile ("stall_ms", of it "busy_ms" working); beside it the bare decode of that file at the
// canvas's size.
void GalleryDropCamera_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    GaleriaPage& page = droppingOn(*g, QStringLiteral("Cámara"));
    const auto* canvas = page.findChild<GalleryCanvas*>(QStringLiteral("CanvasGalery"));
    const QList<QUrl> camera{QUrl::fromLocalFile(cameraFile())};
    CameraTaking taking;
    for (auto _ : state) {
        const qint64 before = canvas->shown().cacheKey();
        taking.time(
            state, [&] { page.ListBoxGalery_DropObject(camera); }, [&] { return canvas->shown().cacheKey() != before; },
            [&] { return page.importingPictures(); });
    }
    taking.report(state);
}

void GalleryDropCamera_bare(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    const GaleriaPage& page = droppingOn(*g, QStringLiteral("Cámara"));
    decodeCameraFile(state, page.findChild<GalleryCanvas*>(QStringLiteral("CanvasGalery"))->size());
}

constexpr int CameraEntries = 8;
const QString CameraCategory = QStringLiteral("Fotos de cámara");

// The gallery page listing a category of CameraEntries camera pictures, each entry titled
// "Cámara <row>".
GaleriaPage& listingCameras(Gallery& g)
{
    static const bool stored = [&g] {
        QFile file(cameraFile());
        file.open(QIODevice::ReadOnly);
        insertEntries(g.bare, CameraCategory.toUtf8(), "Cámara ", file.readAll(), CameraEntries);
        return true;
    }();
    Q_UNUSED(stored);
    return droppingOn(g, CameraCategory);
}

// The camera pictures listed are decoded anew when chosen: the canvas keeps no copy of them.
void forgetCameras(GaleriaPage& page)
{
    const auto* list = page.findChild<RecordList*>(QStringLiteral("ListBoxGalery"));
    auto* canvas = page.findChild<GalleryCanvas*>(QStringLiteral("CanvasGalery"));
    for (int row = 0; row < list->rowCount(); ++row)
        canvas->forget(list->rowTag(row).toString());
}

bool showsWhole(const GaleriaPage& page)
{
    return !page.readingEntry() && !page.findChild<GalleryCanvas*>(QStringLiteral("CanvasGalery"))->shown().isNull();
}

// An entry of a camera picture chosen in the list, until the canvas shows its picture (the time)
// and until its title shows ("texts_ms"), with the window's longest stall meanwhile ("stall_ms",
// of it "busy_ms" working).
void GalleryChooseCamera_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    GaleriaPage& page = listingCameras(*g);
    auto* list = page.findChild<RecordList*>(QStringLiteral("ListBoxGalery"));
    const auto* title = page.findChild<QLineEdit*>(QStringLiteral("titulo_foto"));
    StallWatch watch;
    double texts = 0;
    double stall = 0;
    double busy = 0;
    int row = 0;
    for (auto _ : state) {
        forgetCameras(page);
        row = (row + 1) % CameraEntries;
        const QString shownTitle = QStringLiteral("Cámara %1").arg(row);
        QElapsedTimer clock;
        clock.start();
        watch.start();
        list->selectRow(row);
        double textsAt = -1;
        while (!showsWhole(page)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (textsAt < 0 && title->text() == shownTitle)
                textsAt = double(clock.nsecsElapsed()) / 1e6;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        watch.stop();
        texts = std::max(texts, textsAt < 0 ? double(clock.nsecsElapsed()) / 1e6 : textsAt);
        stall = std::max(stall, watch.longest());
        busy = std::max(busy, watch.busiest());
    }
    state.counters["texts_ms"] = texts;
    state.counters["stall_ms"] = stall;
    state.counters["busy_ms"] = busy;
}

// The floor: the bare read of one entry's camera picture and its decode at the canvas's size.
void GalleryChooseCamera_bare(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    const GaleriaPage& page = listingCameras(*g);
    const QSize bound = page.findChild<GalleryCanvas*>(QStringLiteral("CanvasGalery"))->size();
    const QByteArray category = CameraCategory.toUtf8();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(g->bare, "SELECT foto FROM galeria_imagenes WHERE categoria=? LIMIT 1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, category.constData(), int(category.size()), SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
            benchmark::DoNotOptimize(PictureDecoder::jpegWithin(bytes, bound));
        }
        sqlite3_finalize(statement);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// The arrow key held over the camera pictures' entries, one step every 33 ms as the keyboard
// repeats it, from the first step until the last entry's picture shows (the time), with the time
// from the last step ("after_last_ms") and the window's longest stall ("stall_ms", of it
// "busy_ms" working).
void GalleryWalkCameras_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    GaleriaPage& page = listingCameras(*g);
    auto* list = page.findChild<RecordList*>(QStringLiteral("ListBoxGalery"));
    auto* view = list->findChild<QTableView*>();
    StallWatch watch;
    double afterLast = 0;
    double stall = 0;
    double busy = 0;
    for (auto _ : state) {
        list->selectRow(0);
        while (!showsWhole(page))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        forgetCameras(page);
        view->setFocus();
        QElapsedTimer clock;
        clock.start();
        watch.start();
        for (int step = 1; step < CameraEntries; ++step) {
            QTest::keyClick(view, Qt::Key_Down);
            QElapsedTimer repeat;
            repeat.start();
            while (repeat.elapsed() < 33)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        const qint64 lastStep = clock.nsecsElapsed();
        while (!showsWhole(page))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        watch.stop();
        afterLast = std::max(afterLast, double(clock.nsecsElapsed() - lastStep) / 1e6);
        stall = std::max(stall, watch.longest());
        busy = std::max(busy, watch.busiest());
    }
    state.counters["after_last_ms"] = afterLast;
    state.counters["stall_ms"] = stall;
    state.counters["busy_ms"] = busy;
}

// The key of the first camera picture listed.
qint64 firstCamera(Gallery& g)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(g.bare, "SELECT min(galeria_ID) FROM galeria_imagenes WHERE categoria=?", -1, &statement, nullptr);
    const QByteArray category = CameraCategory.toUtf8();
    sqlite3_bind_text(statement, 1, category.constData(), int(category.size()), SQLITE_STATIC);
    const qint64 key = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    return key;
}

// The entry of a camera picture given a new title and saved with the save icon, until the list
// shows the title stored (the time), with the window's longest stall meanwhile ("stall_ms", of
// it "busy_ms" working).
void GallerySaveCamera_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    GaleriaPage& page = listingCameras(*g);
    auto* list = page.findChild<RecordList*>(QStringLiteral("ListBoxGalery"));
    auto* title = page.findChild<QLineEdit*>(QStringLiteral("titulo_foto"));
    auto* save = page.findChild<IconButton*>(QStringLiteral("CanvasGaleriaGuardar"));
    list->selectRow(0);
    while (!showsWhole(page))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    StallWatch watch;
    double stall = 0;
    double busy = 0;
    int saves = 0;
    for (auto _ : state) {
        const QString typed = QStringLiteral("Cámara 0, revisión %1").arg(++saves);
        title->setText(typed);
        QElapsedTimer clock;
        clock.start();
        watch.start();
        emit save->pressed();
        while (page.savingEntries() || list->cellText(0, 2) != typed)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        watch.stop();
        stall = std::max(stall, watch.longest());
        busy = std::max(busy, watch.busiest());
    }
    state.counters["stall_ms"] = stall;
    state.counters["busy_ms"] = busy;
}

// The floor, and the window's stall while the save ran on its connection: the bare update of
// the camera picture's title.
void GallerySaveCamera_bare(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    listingCameras(*g);
    const qint64 key = firstCamera(*g);
    int saves = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(g->bare, "UPDATE galeria_imagenes SET titulo_foto=? WHERE galeria_ID=?", -1, &update, nullptr);
        const QByteArray typed = "Cámara 0, a mano " + QByteArray::number(++saves);
        sqlite3_bind_text(update, 1, typed.constData(), int(typed.size()), SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, key);
        sqlite3_step(update);
        sqlite3_finalize(update);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

constexpr int SearchedCameras = 50;

// A search over a category of SearchedCameras camera pictures, the engine's page cache emptied
// first: the time it holds the window's thread.
void GallerySearchCameras_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    const QString category = QStringLiteral("Cámaras buscadas");
    static const bool stored = [&] {
        QFile file(cameraFile());
        file.open(QIODevice::ReadOnly);
        insertEntries(g->bare, category.toUtf8(), "Cámara ", file.readAll(), SearchedCameras);
        return true;
    }();
    Q_UNUSED(stored);
    GaleriaPage& page = droppingOn(*g, category);
    const auto* list = page.findChild<RecordList*>(QStringLiteral("ListBoxGalery"));
    for (auto _ : state) {
        app().QelDB.SQLExecute(QStringLiteral("PRAGMA shrink_memory"));
        QElapsedTimer clock;
        clock.start();
        page.GaleriaLista(category, QStringLiteral("Cámara 4"));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (list->rowCount() != 11)
            state.SkipWithError("the search did not find its 11 entries");
    }
}

// The gallery rows keyed `key`, as the file holds them.
int rowsWithKey(sqlite3* bare, sqlite3_int64 key)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(bare, "SELECT count(*) FROM galeria_imagenes WHERE galeria_ID=?", -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, key);
    const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return rows;
}

// Answers every question with its action; a message ends the run, as no delete may be refused.
class ConfirmingDialogs final : public platform::Dialogs {
public:
    void MsgBox(const QString& text) override { qFatal("Unexpected message: %s", qPrintable(text)); }
    Answer confirm(const Confirmation&) override { return Answer::Action; }
    QString openFile(const FileChoice&) override { return {}; }
    QString saveFile(const FileChoice&) override { return {}; }
    std::optional<platform::PrintChoice> printDialog() override { return std::nullopt; }
};

// A camera picture's entry chosen and deleted with the delete icon, its question answered:
// until it is deleted in the file and the page knows it (the time) and until the list shows it gone ("list_ms"), with
// the window's longest stall meanwhile ("stall_ms", of it "busy_ms" working).
void GalleryDeleteCamera_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    const QString category = QStringLiteral("Cámaras borradas");
    QFile file(cameraFile());
    file.open(QIODevice::ReadOnly);
    const QByteArray camera = file.readAll();
    GaleriaPage& page = droppingOn(*g, category);
    auto* list = page.findChild<RecordList*>(QStringLiteral("ListBoxGalery"));
    auto* remove = page.findChild<IconButton*>(QStringLiteral("CanvasGaleriaEliminar"));
    std::unique_ptr<platform::Dialogs> before = platform::installDialogs(std::make_unique<ConfirmingDialogs>());
    StallWatch watch;
    double listed = 0;
    double stall = 0;
    double busy = 0;
    for (auto _ : state) {
        insertEntries(g->bare, category.toUtf8(), "Borrada ", camera, 1);
        const sqlite3_int64 key = sqlite3_last_insert_rowid(g->bare);
        page.GaleriaLista(category, QString());
        list->selectRow(0);
        while (page.readingEntry())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        app().QelDB.SQLExecute(QStringLiteral("PRAGMA shrink_memory"));
        QElapsedTimer clock;
        clock.start();
        watch.start();
        emit remove->pressed();
        while (list->rowCount() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        listed = std::max(listed, double(clock.nsecsElapsed()) / 1e6);
        while (rowsWithKey(g->bare, key) > 0 || page.savingEntries())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        watch.stop();
        stall = std::max(stall, watch.longest());
        busy = std::max(busy, watch.busiest());
    }
    platform::installDialogs(std::move(before));
    state.counters["list_ms"] = listed;
    state.counters["stall_ms"] = stall;
    state.counters["busy_ms"] = busy;
}

} // namespace

BENCHMARK(GalleryList_ours)->Name("GalleryList/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(GalleryList_bare)->Name("GalleryList/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(GalleryShowFirst_ours)->Name("GalleryShowFirst/ours")->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(GalleryShowFirst_bare)->Name("GalleryShowFirst/bare")->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(GalleryShowAgain_ours)->Name("GalleryShowAgain/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(GalleryDrop20_ours)->Name("GalleryDrop20/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GalleryDrop20_bare)->Name("GalleryDrop20/bare")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GalleryDropCamera_ours)->Name("GalleryDropCamera/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(GalleryDropCamera_bare)->Name("GalleryDropCamera/bare")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(GalleryChooseCamera_ours)->Name("GalleryChooseCamera/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(GalleryChooseCamera_bare)->Name("GalleryChooseCamera/bare")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(GalleryWalkCameras_ours)->Name("GalleryWalkCameras/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(GallerySaveCamera_ours)->Name("GallerySaveCamera/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(GallerySaveCamera_bare)->Name("GallerySaveCamera/bare")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(GallerySearchCameras_ours)->Name("GallerySearchCameras/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(GalleryDeleteCamera_ours)->Name("GalleryDeleteCamera/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
