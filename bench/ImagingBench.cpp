// Times the imaging page on a patient with five reports of ten 4000 × 3000 JPEG pictures of
// quality 100: the list, the display, a store with nothing changed, a save after a title change,
// a picture inserted from a file, a drag between two slots and an import of ten captures, and of
// thirty. Each reports its peak memory above what the process held before it ("peak_MB"); the
// list, the display and the title save run beside their floor on the bare engine. The printouts "R-F 10",
// "F" and "Personalizada" (ten 250 × 250 frames) are timed from the press of the print icon to the
// file written ("file_KB"), the print function doing nothing, beside ten bare reduced decodes at
// their boxes' size drawn on one bare QPdfWriter page.
#include "BareLetterWriter.h"
#include "BenchApplication.h"
#include "CameraPicture.h"
#include "CameraTaking.h"
#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/PictureDecoder.h"
#include "app/Variables.h"
#include "imaging/ImagenesPage.h"
#include "imaging/ImagingPrintouts.h"
#include "imaging/PictureSlotCanvas.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "mainwindow/SubNavigation.h"
#include "output/Print.h"
#include "patients/PacientesPage.h"
#include "patients/PatientPhotoFrame.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "widgets/SegmentedControl.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtMath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <future>

namespace {

constexpr int Reports = 5;
constexpr int Slots = 10;
constexpr QSize PictureSize(4000, 3000);
const QString Patient = QStringLiteral("900001");
const QString ShownReport = QStringLiteral("900001");

// The desktop and the temporary folder inside the benchmark's own folder.
class BenchFolders final : public platform::Folders {
public:
    explicit BenchFolders(QString root) : m_root(std::move(root)) {}
    QString documents() const override { return m_root; }
    QString pictures() const override { return m_root; }
    QString desktop() const override { return m_root; }
    QString home() const override { return m_root; }
    QString applicationData() const override { return m_root; }
    QString privateTemporary(QString*) const override { return m_root; }

private:
    QString m_root;
};

// Answers every file chooser with one picture and every question with its action.
class BenchDialogs final : public platform::Dialogs {
public:
    QString chosenFile;
    void MsgBox(const QString& text) override { qWarning("message: %s", qPrintable(text)); }
    Answer confirm(const Confirmation&) override { return Answer::Action; }
    QString openFile(const FileChoice&) override { return chosenFile; }
    QString saveFile(const FileChoice&) override { return QString(); }
    std::optional<platform::PrintChoice> printDialog() override { return std::nullopt; }
};

struct Imaging {
    QTemporaryDir folder;
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
    BenchDialogs* dialogs = nullptr;
};

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == field) {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

// Peak memory of one operation above what the process held before it.
template <typename Operation>
double peakMegabytes(Operation&& operation)
{
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the present size
    const long before = statusKiB("VmRSS:");
    operation();
    return double(statusKiB("VmHWM:") - before) / 1024.0;
}

Imaging* imaging()
{
    static Imaging* shared = []() -> Imaging* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* p = new Imaging;
        p->bare = app().QelDB.IsOpen() ? BenchApplication::openBare() : BenchApplication::createPractice(p->folder.path());

        QList<QByteArray> pictures;
        for (int slot = 0; slot < Slots; ++slot)
            pictures.append(PictureDecoder::encodeJpeg(cameraPicture(PictureSize, slot), 100));
        sqlite3_exec(p->bare, "BEGIN", nullptr, nullptr, nullptr);
        for (int report = 0; report < Reports; ++report) {
            QString sql = QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo");
            for (int slot = 1; slot <= Slots; ++slot)
                sql += QStringLiteral(", img_foto%1").arg(slot);
            sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?") + QStringLiteral(", ?").repeated(Slots) + QLatin1Char(')');
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(p->bare, sql.toUtf8().constData(), -1, &insert, nullptr);
            sqlite3_bind_int(insert, 1, ShownReport.toInt() + report);
            sqlite3_bind_int(insert, 2, report + 1);
            sqlite3_bind_int(insert, 3, Patient.toInt());
            sqlite3_bind_text(insert, 4, "2025-03-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, "Ultrasonido", -1, SQLITE_STATIC);
            for (int slot = 0; slot < Slots; ++slot)
                sqlite3_bind_blob(insert, 6 + slot, pictures[slot].constData(), int(pictures[slot].size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_finalize(insert);
        }
        sqlite3_exec(p->bare, "COMMIT", nullptr, nullptr, nullptr);

        // The captures of the import and the file of the insert.
        const QDir root(p->folder.path());
        root.mkpath(QStringLiteral("temporales"));
        for (int slot = 0; slot < Slots; ++slot) {
            QFile file(root.filePath(QStringLiteral("temporales/captura%1.jpg").arg(slot, 2, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            file.write(pictures[slot]);
        }
        QFile inserted(root.filePath(QStringLiteral("insertada.jpg")));
        inserted.open(QIODevice::WriteOnly);
        inserted.write(pictures[3]);
        platform::installFolders(std::make_unique<BenchFolders>(p->folder.path()));
        auto dialogs = std::make_unique<BenchDialogs>();
        dialogs->chosenFile = inserted.fileName();
        p->dialogs = dialogs.get();
        platform::installDialogs(std::move(dialogs));

        Variables::MedicoID = QStringLiteral("1");
        Variables::mCurrentPacienteID = Patient;
        p->panel = new Panel;
        p->panel->resize(1238, 714);
        p->panel->show();
        p->panel->subNavigation().go(PageIndex::Imagenes, PageIndex::Imagenes);
        QCoreApplication::processEvents();
        return p;
    }();
    return shared;
}

ImagenesPage* page(benchmark::State& state)
{
    Imaging* p = BenchApplication::orSkip(state, imaging());
    if (!p)
        return nullptr;
    Variables::mCurrentPacienteID = Patient;
    ImagenesPage& shown = p->panel->imagenes();
    if (shown.shownReportKey() != ShownReport) {
        shown.ImagenesLista(Patient, QString());
        shown.ImagenesMostrar(ShownReport);
        p->panel->state().mCurrentImagenesID = ShownReport;
        while (!shown.reportShown())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return &shown;
}

template <typename Operation>
void timeOnPage(benchmark::State& state, Operation operation)
{
    ImagenesPage* shown = page(state);
    if (!shown)
        return;
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, peakMegabytes([&] { operation(*shown); }));
        QCoreApplication::processEvents();
    }
    state.counters["peak_MB"] = peak;
}

void ImagingList_ours(benchmark::State& state)
{
    timeOnPage(state, [](ImagenesPage& shown) { shown.ImagenesLista(Patient, QString()); });
}

void stepList(benchmark::State& state, const char* sql, int columns)
{
    Imaging* p = imaging();
    if (!p)
        return;
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(p->bare, sql, -1, &query, nullptr);
        sqlite3_bind_text(query, 1, "900001", -1, SQLITE_STATIC);
        sqlite3_bind_text(query, 2, "%", -1, SQLITE_STATIC);
        sqlite3_bind_text(query, 3, "%", -1, SQLITE_STATIC);
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(sqlite3_column_blob(query, column));
        }
        sqlite3_finalize(query);
    }
}

void ImagingList_bare(benchmark::State& state)
{
    stepList(state,
             "SELECT img_ID, img_IDn, img_creacion, img_titulo FROM imagenes WHERE paciente_ID=? AND (img_creacion "
             "LIKE ? OR img_titulo LIKE ?) ORDER BY img_creacion DESC, img_IDn DESC",
             4);
}

// What the list would cost through BuscarImagenes, which selects every column.
void ImagingListSelectAll_bare(benchmark::State& state)
{
    stepList(state,
             "SELECT * FROM imagenes WHERE paciente_ID=? AND (img_creacion LIKE ? OR img_titulo LIKE ?) "
             "ORDER BY img_creacion DESC, img_IDn DESC",
             44);
}

// Until every slot shows its picture: they are decoded away from the window's thread.
void ImagingDisplay_ours(benchmark::State& state)
{
    timeOnPage(state, [](ImagenesPage& shown) {
        shown.ImagenesLimpiar();
        shown.ImagenesMostrar(ShownReport);
        for (int slot = 0; slot < Slots; ++slot) {
            auto* canvas = shown.findChild<PictureSlotCanvas*>(QStringLiteral("img_%1").arg(slot + 1));
            while (!canvas->isFilled())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    });
}

// The row read whole and its ten pictures decoded at the canvas's size, side by side.
void ImagingDisplay_bare(benchmark::State& state)
{
    Imaging* p = imaging();
    if (!p)
        return;
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, peakMegabytes([&] {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(p->bare, "SELECT * FROM imagenes WHERE img_ID=?", -1, &query, nullptr);
            sqlite3_bind_text(query, 1, "900001", -1, SQLITE_STATIC);
            sqlite3_step(query);
            std::array<std::future<QImage>, Slots> decoded;
            for (int slot = 0; slot < Slots; ++slot) {
                const int column = 14 + slot; // img_foto1 …
                const QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(sqlite3_column_blob(query, column)),
                                                                 sqlite3_column_bytes(query, column));
                decoded[slot] = std::async(std::launch::async, PictureDecoder::jpegWithin, bytes, QSize(150, 150));
            }
            for (auto& picture : decoded)
                benchmark::DoNotOptimize(picture.get());
            sqlite3_finalize(query);
        }));
    }
    state.counters["peak_MB"] = peak;
}

void ImagingStoreUnchanged_ours(benchmark::State& state)
{
    timeOnPage(state, [](ImagenesPage& shown) { shown.ImagenesGuardar(); });
}

void ImagingSaveTitle_ours(benchmark::State& state)
{
    int edit = 0;
    timeOnPage(state, [&edit](ImagenesPage& shown) {
        shown.findChild<QLineEdit*>(QStringLiteral("img_titulo"))->setText(QStringLiteral("Ultrasonido %1").arg(++edit));
        shown.ImagenesGuardar();
    });
}

void ImagingSaveTitle_bare(benchmark::State& state)
{
    Imaging* p = imaging();
    if (!p)
        return;
    int edit = 0;
    for (auto _ : state) {
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(p->bare, "UPDATE imagenes SET img_titulo=? WHERE img_ID=?", -1, &update, nullptr);
        const QByteArray title = QStringLiteral("Ultrasonido b%1").arg(++edit).toUtf8();
        sqlite3_bind_text(update, 1, title.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, "900001", -1, SQLITE_STATIC);
        sqlite3_step(update);
        sqlite3_finalize(update);
    }
}

void ImagingInsert_ours(benchmark::State& state)
{
    timeOnPage(state, [](ImagenesPage& shown) { shown.insertPicture(0); });
}

// A camera picture of 8000 × 6000 (about 14 MB) chosen for a slot, until the slot shows it
// (the time), and until it is stored whole ("stored_ms"), with the window's longest stall
// meanwhile ("stall_ms", of it "busy_ms" working); beside it the bare decode of that file at the slot's size.
void ImagingInsertCamera_ours(benchmark::State& state)
{
    ImagenesPage* shown = page(state);
    if (!shown)
        return;
    Imaging* p = imaging();
    const QString file = cameraFile();
    auto* canvas = shown->findChild<PictureSlotCanvas*>(QStringLiteral("img_1"));
    CameraTaking taking;
    for (auto _ : state) {
        const qint64 before = canvas->backdrop().cacheKey();
        p->dialogs->chosenFile = file;
        taking.time(
            state, [&] { shown->insertPicture(0); }, [&] { return canvas->backdrop().cacheKey() != before; },
            [&] { return shown->takingPictures(); });
        p->dialogs->chosenFile = QDir(p->folder.path()).filePath(QStringLiteral("insertada.jpg"));
    }
    taking.report(state);
    state.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
}

void ImagingInsertCamera_bare(benchmark::State& state)
{
    if (BenchApplication::orSkip(state, imaging()))
        decodeCameraFile(state, QSize(PictureSlotCanvas::Side, PictureSlotCanvas::Side));
}

// The same camera picture chosen as a patient's photo with "Insertar foto", until the frame shows
// it (the time), and until it is stored whole ("stored_ms"), with the window's longest stall
// meanwhile ("stall_ms", of it "busy_ms" working); beside it the bare decode of that file at the frame's size.
void PatientPhotoCamera_ours(benchmark::State& state)
{
    Imaging* p = BenchApplication::orSkip(state, imaging());
    if (!p)
        return;
    sqlite3_exec(p->bare,
                 "INSERT OR IGNORE INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre) "
                 "VALUES (900001, 'Banco', 'Foto')",
                 nullptr, nullptr, nullptr);
    Variables::mCurrentPacienteID = Patient;
    PacientesPage& patients = p->panel->pacientes();
    auto* frame = patients.findChild<PatientPhotoFrame*>(QStringLiteral("pfoto"));
    auto* insert = patients.findChild<QPushButton*>(QStringLiteral("PushButton22"));
    const QString file = cameraFile();
    CameraTaking taking;
    for (auto _ : state) {
        const qint64 before = frame->backdrop().cacheKey();
        p->dialogs->chosenFile = file;
        taking.time(
            state, [&] { insert->click(); }, [&] { return frame->backdrop().cacheKey() != before; },
            [&] { return patients.takingPhotos(); });
    }
    taking.report(state);
}

void PatientPhotoCamera_bare(benchmark::State& state)
{
    if (BenchApplication::orSkip(state, imaging()))
        decodeCameraFile(state, PatientPhotoFrame::FrameSize);
}

// The camera file as the application stores a picture taken whole: encoded anew at quality 100.
const QByteArray& storedCameraPicture()
{
    static const QByteArray stored = [] {
        QFile camera(cameraFile());
        camera.open(QIODevice::ReadOnly);
        return PictureDecoder::encodeJpeg(PictureDecoder::jpegWithin(camera.readAll(), QSize(8000, 6000)), 100);
    }();
    return stored;
}

// A camera's photo (8000 × 6000, as "Insertar foto" stores it) on one patient: choosing that
// patient after another one, until the frame shows the photo (the time), with the window's
// longest stall meanwhile ("stall_ms", of it "busy_ms" working); beside it the bare decode of
// the camera file at the frame's size.
void PatientCameraPhotoChosen_ours(benchmark::State& state)
{
    Imaging* p = BenchApplication::orSkip(state, imaging());
    if (!p)
        return;
    const QByteArray& photo = storedCameraPicture();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(p->bare,
                       "INSERT OR REPLACE INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, foto, nombre_foto) "
                       "VALUES (900002, 'Banco', 'Camara', ?, 'camara.jpg')",
                       -1, &insert, nullptr);
    sqlite3_bind_blob(insert, 1, photo.constData(), int(photo.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    sqlite3_exec(p->bare, "INSERT OR IGNORE INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre) VALUES (900003, 'Banco', 'Sin foto')",
                 nullptr, nullptr, nullptr);
    PacientesPage& patients = p->panel->pacientes();
    auto* frame = patients.findChild<PatientPhotoFrame*>(QStringLiteral("pfoto"));
    const auto choose = [&](const QString& id) {
        Variables::mCurrentPacienteID = id;
        patients.PacientesMostrarFicha(id);
    };
    CameraTaking taking;
    for (auto _ : state) {
        choose(QStringLiteral("900003"));
        QCoreApplication::processEvents();
        taking.time(
            state, [&] { choose(QStringLiteral("900002")); }, [&] { return frame->showsPhoto(); }, [] { return false; });
    }
    taking.report(state);
    state.counters["photo_MB"] = double(photo.size()) / 1e6;
}

void PatientCameraPhotoChosen_bare(benchmark::State& state)
{
    if (BenchApplication::orSkip(state, imaging()))
        decodeCameraFile(state, PatientPhotoFrame::FrameSize);
}

// A report holding two camera pictures (8000 × 6000, quality 100): a letter typed into its title
// and "Guardar" pressed, until the store is written ("stored_ms"), with the window's longest stall
// meanwhile ("stall_ms"); beside it the bare engine's update of the title, which rewrites the row
// with its pictures.
constexpr int CameraReport = 900100;

void addCameraReport(Imaging* p)
{
    const QByteArray& picture = storedCameraPicture();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(p->bare,
                       "INSERT OR IGNORE INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo, img_foto1, img_foto2) "
                       "VALUES (?, 99, ?, '2020-01-01', 'Camara', ?, ?)",
                       -1, &insert, nullptr);
    sqlite3_bind_int(insert, 1, CameraReport);
    sqlite3_bind_int(insert, 2, Patient.toInt());
    sqlite3_bind_blob(insert, 3, picture.constData(), int(picture.size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert, 4, picture.constData(), int(picture.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
}

void ImagingStoreCameraReport_ours(benchmark::State& state)
{
    ImagenesPage* shown = page(state);
    if (!shown)
        return;
    Imaging* p = imaging();
    addCameraReport(p);
    const QString key = QString::number(CameraReport);
    shown->ImagenesLista(Patient, QString());
    shown->ImagenesMostrar(key);
    p->panel->state().mCurrentImagenesID = key;
    while (!shown->reportShown())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    auto* title = shown->findChild<QLineEdit*>(QStringLiteral("img_titulo"));
    CameraTaking taking;
    for (auto _ : state) {
        taking.time(
            state,
            [&] {
                title->setText(title->text() + QLatin1Char('a'));
                shown->ImagenesGuardar();
            },
            [] { return true; }, [&] { return shown->takingPictures(); });
    }
    taking.report(state);
}

void ImagingStoreCameraReport_bare(benchmark::State& state)
{
    Imaging* p = BenchApplication::orSkip(state, imaging());
    if (!p)
        return;
    addCameraReport(p);
    int edit = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(p->bare, "UPDATE imagenes SET img_titulo=? WHERE img_ID=?", -1, &update, nullptr);
        const QByteArray title = QStringLiteral("Camara b%1").arg(++edit).toUtf8();
        sqlite3_bind_text(update, 1, title.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(update, 2, CameraReport);
        sqlite3_step(update);
        sqlite3_finalize(update);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void ImagingDrag_ours(benchmark::State& state)
{
    timeOnPage(state, [](ImagenesPage& shown) { shown.MoverFotos(0, 1); });
}

void ImagingImport_ours(benchmark::State& state)
{
    timeOnPage(state, [](ImagenesPage& shown) { shown.Canvas111_MouseDown(); });
}

// An import from a capture folder of 30 large captures, of which ten reach the slots: its peak
// memory shows what the import holds besides the slots' pictures.
void ImagingImport30_ours(benchmark::State& state)
{
    Imaging* p = imaging();
    if (!p)
        return;
    const QDir captures(QDir(p->folder.path()).filePath(QStringLiteral("temporales")));
    QStringList added;
    for (int n = Slots; n < 30; ++n) {
        const QString file = captures.filePath(QStringLiteral("captura%1.jpg").arg(n, 2, 10, QLatin1Char('0')));
        QFile::copy(captures.filePath(QStringLiteral("captura%1.jpg").arg(n % Slots, 2, 10, QLatin1Char('0'))), file);
        added.append(file);
    }
    timeOnPage(state, [](ImagenesPage& shown) { shown.Canvas111_MouseDown(); });
    for (const QString& file : std::as_const(added))
        QFile::remove(file);
}

void printNothing(const QString&, bool) {}

// Presses the print icon with the segment chosen; "Personalizada" places the ten pictures in
// frames of 250 points (8.75 cm).
void printIn(benchmark::State& state, int segment, const QString& file)
{
    ImagenesPage* shown = page(state);
    if (!shown)
        return;
    Imaging* p = imaging();
    QString fontProblem;
    if (!FontInstaller::install(&fontProblem))
        qFatal("%s", qPrintable(fontProblem));
    Printing::installPrintFunction(printNothing);
    p->panel->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
    QString settings = QStringLiteral("UPDATE config SET img_etiquetas='");
    for (int slot = 1; slot <= Slots; ++slot)
        settings += QStringLiteral("FOTO%1 ").arg(slot);
    settings += QLatin1Char('\'');
    for (int slot = 1; slot <= Slots; ++slot) {
        settings += QStringLiteral(", img_foto%1_left='%2', img_foto%1_top='%3', img_foto%1_width='8.75', "
                                   "img_foto%1_height='8.75'")
                        .arg(slot)
                        .arg(1 + (slot - 1) % 2 * 10)
                        .arg(1 + (slot - 1) / 2 * 5);
    }
    sqlite3_exec(p->bare, (settings + QStringLiteral(" WHERE ID=1")).toUtf8().constData(), nullptr, nullptr, nullptr);
    p->panel->findChild<SegmentedControl*>(QStringLiteral("SegmentedControlFotos"))->select(segment);
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, peakMegabytes([&] { shown->Canvas92_MouseDown(); }));
        QCoreApplication::processEvents();
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_KB"] = double(QFileInfo(QDir(p->folder.path()).filePath(file)).size()) / 1024.0;
}

void ImagingPrintFotos10_ours(benchmark::State& state)
{
    printIn(state, 6, QStringLiteral("IMG003.pdf"));
}

// The layout alone, without the store and the display again from the database that come first.
void ImagingPrintFotos10Layout_ours(benchmark::State& state)
{
    ImagenesPage* shown = page(state);
    if (!shown)
        return;
    for (auto _ : state)
        ImagingPrintouts(*imaging()->panel).IMG003();
}

void ImagingPrintFotos_ours(benchmark::State& state)
{
    printIn(state, 2, QStringLiteral("IMG0002.pdf"));
}

void ImagingPrintPersonalizada_ours(benchmark::State& state)
{
    printIn(state, 0, QStringLiteral("IMG0001.pdf"));
}

// The floor: the ten stored pictures decoded reduced at a box's pixels at 300 dpi, one at a time,
// each drawn on one bare QPdfWriter page.
void printBare(benchmark::State& state, double boxPoints)
{
    Imaging* p = imaging();
    if (!p)
        return;
    std::array<QByteArray, Slots> stored;
    for (int slot = 0; slot < Slots; ++slot)
        stored[slot] = p->panel->state().Foto[slot].jpeg;
    const int pixels = qCeil(boxPoints / 72 * 300);
    const QString file = QDir(p->folder.path()).filePath(QStringLiteral("bare.pdf"));
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, peakMegabytes([&] {
            BareLetterWriter writer(file);
            for (int slot = 0; slot < Slots; ++slot) {
                const QImage picture = PictureDecoder::jpegWithin(stored[slot], QSize(pixels, pixels));
                writer.painter().drawImage(QRectF(10 + slot % 4 * 150, 10 + slot / 4 * 150, boxPoints, boxPoints),
                                           picture);
            }
            benchmark::DoNotOptimize(writer.finish());
        }));
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_KB"] = double(QFileInfo(file).size()) / 1024.0;
}

void ImagingPrint145_bare(benchmark::State& state)
{
    printBare(state, 145);
}

void ImagingPrint250_bare(benchmark::State& state)
{
    printBare(state, 250);
}

} // namespace

BENCHMARK(ImagingList_ours)->Name("ImagingList/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ImagingList_bare)->Name("ImagingList/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(ImagingListSelectAll_bare)->Name("ImagingListSelectAll/bare")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImagingDisplay_ours)->Name("ImagingDisplay/ours")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ImagingDisplay_bare)->Name("ImagingDisplay/bare")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ImagingStoreUnchanged_ours)->Name("ImagingStoreUnchanged/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ImagingSaveTitle_ours)->Name("ImagingSaveTitle/ours")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ImagingSaveTitle_bare)->Name("ImagingSaveTitle/bare")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ImagingInsert_ours)->Name("ImagingInsert/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImagingInsertCamera_ours)->Name("ImagingInsertCamera/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(ImagingInsertCamera_bare)->Name("ImagingInsertCamera/bare")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(PatientPhotoCamera_ours)->Name("PatientPhotoCamera/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(PatientPhotoCamera_bare)->Name("PatientPhotoCamera/bare")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(PatientCameraPhotoChosen_ours)->Name("PatientCameraPhotoChosen/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(PatientCameraPhotoChosen_bare)->Name("PatientCameraPhotoChosen/bare")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(ImagingStoreCameraReport_ours)->Name("ImagingStoreCameraReport/ours")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(ImagingStoreCameraReport_bare)->Name("ImagingStoreCameraReport/bare")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(ImagingDrag_ours)->Name("ImagingDrag/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImagingImport_ours)->Name("ImagingImport/ours")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ImagingImport30_ours)->Name("ImagingImport30/ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImagingPrintFotos10_ours)->Name("ImagingPrintRF10/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImagingPrintFotos10Layout_ours)->Name("ImagingPrintRF10Layout/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImagingPrintFotos_ours)->Name("ImagingPrintF/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImagingPrint145_bare)->Name("ImagingPrint145/bare")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImagingPrintPersonalizada_ours)->Name("ImagingPrintPersonalizada/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImagingPrint250_bare)->Name("ImagingPrint250/bare")->Unit(benchmark::kMillisecond)->Iterations(3);
