// Times the photo gallery on a category of 2,000 photos of 1600 × 1200 (about 400 KB each):
// listing the category, showing a picture the first time and again, and a drop of 20 photos,
// each beside the bare engine (and the bare encoder for the drop); and a camera picture dropped,
// beside its bare decode at the size shown.
#include "BenchApplication.h"
#include "CameraPicture.h"
#include "CameraTaking.h"
#include "RatioReporter.h"
#include "app/App.h"
#include "app/Variables.h"
#include "gallery/GaleriaPage.h"
#include "gallery/GalleryCanvas.h"
#include "mainwindow/Panel.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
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
        const QByteArray stored = jpeg(photo(1), 75);
        sqlite3_exec(g->bare, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(g->bare,
                           "INSERT INTO galeria_imagenes (titulo_foto, comentarios_foto, fecha_foto, foto, nombre_archivo, "
                           "categoria) VALUES (?, 'Evolución postoperatoria', '2024-03-05', ?, ?, 'Cirugias')",
                           -1, &insert, nullptr);
        for (int i = 0; i < Photos; ++i) {
            const QByteArray title = "Control " + QByteArray::number(i);
            const QByteArray file = "IMG_" + QByteArray::number(i) + ".jpg";
            sqlite3_bind_text(insert, 1, title.constData(), int(title.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 2, stored.constData(), int(stored.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, file.constData(), int(file.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(g->bare, "COMMIT", nullptr, nullptr, nullptr);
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

// Every iteration shows a picture never shown before, decoded from its bytes.
void GalleryShowFirst_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    int id = 0;
    for (auto _ : state)
        g->panel->galeria().GaleriaMostrar(QString::number(++id % Photos + 1));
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

void GalleryShowAgain_ours(benchmark::State& state)
{
    Gallery* g = BenchApplication::orSkip(state, gallery());
    if (!g)
        return;
    g->panel->galeria().GaleriaMostrar(QStringLiteral("7"));
    for (auto _ : state)
        g->panel->galeria().GaleriaMostrar(QStringLiteral("7"));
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
