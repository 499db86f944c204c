// Times the attachment slots on a practice of 50,000 patients: a 20 MB PDF dropped on a history
// slot beside the bare BLOB write of its bytes, the same document viewed beside the bare BLOB
// read, and a history whose five slots hold 2 MB PDFs and 5 MB JPEGs shown again beside the
// bare read of the patient's row.
#include "BenchApplication.h"
#include "BenchTable.h"
#include "RatioReporter.h"
#include "SilentDesktop.h"
#include "app/App.h"
#include "app/Variables.h"
#include "history/AttachmentSlots.h"
#include "history/AttachmentFile.h"
#include "history/HistoriaClinicaPage.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "platform/Desktop.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int Patients = 50000;
constexpr int ShownPatient = 25000; // five filled slots
constexpr int DropPatient = 25001;  // the dropped document
constexpr qint64 DroppedSize = 20 * 1000 * 1000;

// The fixed seed gives the same bytes on every run, so timings stay comparable, and pseudo-random
// bytes leave a compressor almost nothing to gain.
QByteArray noise(qint64 size, unsigned seed)
{
    // The buffer can start uninitialized because the loop below overwrites each byte.
    QByteArray bytes(size, Qt::Uninitialized);
    std::mt19937 random(seed);
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

// A one-page PDF that carries an unused stream of incompressible bytes, as a scanned report
// would, to about `size` bytes.
QByteArray pdfOfSize(qint64 size)
{
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    // Notes where the object starts before appending it, then numbers it by the count so far. The
    // header is 9 bytes, so object 1 starts at offset 9. The order of the calls below fixes the
    // numbers, and references such as "2 0 R" depend on it.
    const auto object = [&](const QByteArray& body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // A red rectangle that leaves 50 points free on each side of the 612 x 792 page: 50 + 512 =
    // 562 and 50 + 692 = 742.
    const QByteArray drawing("0.8 0.1 0.1 rg 50 50 512 692 re f");
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>");
    object("<< /Length " + QByteArray::number(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream");
    // About 1,000 bytes are left for the rest of the file: a size of 20,000,000 gets 19,999,000
    // bytes of filler. A size below 1,000 gets an empty filler, not a negative length.
    const QByteArray filler = noise(std::max<qint64>(0, size - 1000), 11);
    object("<< /Length " + QByteArray::number(filler.size()) + " >>\nstream\n" + filler + "\nendstream");
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, since entry 0 heads the list of free
    // ones; five objects give "0 6".
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes long, since readers find it by position: offset 9
    // becomes "0000000009", followed by the ten characters of " 00000 n " and the newline.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A photo of noise at the highest quality: about 5 MB of JPEG.
QByteArray largeJpeg()
{
    QImage picture(1900, 1900, QImage::Format_RGB32);
    std::mt19937 random(5);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The generator fills all 32 bits; the mask forces the top byte to 0xFF, which
        // Format_RGB32 expects there.
        for (int x = 0; x < picture.width(); ++x)
            line[x] = random() | 0xFF000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 92);
    return bytes;
}

// Everything goes into one transaction, so the 50,000 inserts share a single commit. Only
// ShownPatient gets documents; doc1 of DropPatient is left for the drop benchmarks to fill.
void fill(sqlite3* db)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) VALUES (?, ?, ?, ?)",
                       -1, &patient, nullptr);
    for (int p = 1; p <= Patients; ++p) {
        // Surnames repeat every 977 patients: patient 978 is "Apellido1" again, as patient 1 is.
        const QByteArray surname = "Apellido" + QByteArray::number(p % 977);
        const QByteArray name = "Nombre" + QByteArray::number(p);
        sqlite3_bind_int(patient, 1, p);
        // SQLite takes its own copy, because a binding outlives sqlite3_reset while this array
        // ends with the pass. The literal date bound below lives as long as the program and needs
        // no copy.
        sqlite3_bind_text(patient, 2, surname.constData(), int(surname.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(patient, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(patient, 4, "2025-01-01 10:00:00", -1, SQLITE_STATIC);
        sqlite3_step(patient);
        sqlite3_reset(patient);
    }
    sqlite3_finalize(patient);
    const QByteArray pdf = pdfOfSize(2 * 1000 * 1000);
    const QByteArray jpeg = largeJpeg();
    sqlite3_stmt* slotUpdate = nullptr;
    // Numbered parameters let two buffers fill five columns: ?1, the PDF, goes into slots 1, 3 and
    // 5 and ?2, the JPEG, into 2 and 4, about 16 MB in one row.
    sqlite3_prepare_v2(db, "UPDATE paciente SET doc1=?1, doc2=?2, doc3=?1, doc4=?2, doc5=?1, doc1n='a.pdf', doc2n='b.jpg', "
                           "doc3n='c.pdf', doc4n='d.jpg', doc5n='e.pdf' WHERE paciente_ID=?3",
                       -1, &slotUpdate, nullptr);
    // Bound without a copy, so both arrays must stay alive and unchanged until the statement is
    // finalized.
    sqlite3_bind_blob(slotUpdate, 1, pdf.constData(), int(pdf.size()), SQLITE_STATIC);
    sqlite3_bind_blob(slotUpdate, 2, jpeg.constData(), int(jpeg.size()), SQLITE_STATIC);
    sqlite3_bind_int(slotUpdate, 3, ShownPatient);
    sqlite3_step(slotUpdate);
    sqlite3_finalize(slotUpdate);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The fixture that the benchmarks below share. The application's database and `bare` are two
// connections to one file, so what one commits the other can read.
struct Practice {
    QTemporaryDir folder;
    sqlite3* bare = nullptr;
    Panel* panel = nullptr;
    AttachmentSlots* historySlots = nullptr; // the history's
    QString droppedFile;
    QByteArray droppedBytes;
};

// Builds the fixture on the first call and hands out the same one afterwards. A null result is
// kept too, so every later call also returns null.
Practice* practice()
{
    static Practice* shared = []() -> Practice* {
        if (!BenchApplication::ready())
            return nullptr;
        auto* p = new Practice;
        // The application object may still hold a database that another benchmark opened; it is
        // closed before this practice takes its place.
        app().QelDB.Close();
        p->bare = BenchApplication::createPractice(p->folder.path());
        fill(p->bare);
        p->droppedBytes = pdfOfSize(DroppedSize);
        p->droppedFile = QDir(p->folder.path()).filePath(QStringLiteral("estudio.pdf"));
        QFile file(p->droppedFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(p->droppedBytes) != p->droppedBytes.size())
            qFatal("cannot write %s", qPrintable(p->droppedFile));
        file.close();
        platform::installDesktop(std::make_unique<SilentDesktop>());
        // Both values are set before the Panel is constructed, so its constructor already runs
        // with them.
        Variables::MedicoID = QStringLiteral("1");
        app().Especialidad = 1;
        p->panel = new Panel;
        p->panel->resize(1238, 714);
        p->panel->show();
        p->panel->PagePanelInicio()->setCurrentIndex(PageIndex::HistoriaClinica);
        p->historySlots = p->panel->historia().findChild<AttachmentSlots*>();
        // Handles the events that showing the window has queued, so that they don't fall into the
        // first timed loop.
        QCoreApplication::processEvents();
        return p;
    }();
    return shared;
}

// Shows the patient's history before the caller's timed loop starts, so the slots belong to that
// patient and the showing is not measured. On null the run is already marked as skipped and the
// caller must return without entering its loop.
Practice* practiceFor(benchmark::State& state, int patient)
{
    Practice* p = practice();
    if (!p) {
        state.SkipWithError("the application object was made by another benchmark");
        return nullptr;
    }
    // The current patient is set before the history is shown, and the same string is passed on.
    Variables::mCurrentPacienteID = QString::number(patient);
    p->panel->historia().PacientesMostrarHC(Variables::mCurrentPacienteID);
    return p;
}

// Each pass drops the same file on slot 0, so passes after the first replace a document that is
// already there.
void Drop_ours(benchmark::State& state)
{
    Practice* p = practiceFor(state, DropPatient);
    if (!p)
        return;
    for (auto _ : state)
        p->historySlots->dropFiles(0, {QUrl::fromLocalFile(p->droppedFile)});
}

void Drop_bare(benchmark::State& state)
{
    Practice* p = practiceFor(state, DropPatient);
    if (!p)
        return;
    // An open blob can't change its length, so the column is first set to 20 MB of zeros for the
    // write to overwrite. The statement text is built outside the loop to keep that work out of
    // the timing.
    const QByteArray update = "UPDATE paciente SET doc1 = zeroblob(" + QByteArray::number(p->droppedBytes.size()) +
                              ") WHERE paciente_ID = " + QByteArray::number(DropPatient);
    for (auto _ : state) {
        sqlite3_exec(p->bare, update.constData(), nullptr, nullptr, nullptr);
        sqlite3_blob* blob = nullptr;
        // The row is addressed by its rowid, so this relies on paciente_ID being the table's
        // rowid. The 1 opens the blob for writing.
        sqlite3_blob_open(p->bare, "main", "paciente", "doc1", DropPatient, 1, &blob);
        sqlite3_blob_write(blob, p->droppedBytes.constData(), int(p->droppedBytes.size()), 0);
        // Outside an explicit transaction, closing a writable blob commits it, so the cost of the
        // commit is part of the measured time.
        sqlite3_blob_close(blob);
    }
}

// Needs the document that a drop benchmark stored earlier in the same process, as do the two reads
// below: filling the practice puts nothing in this patient's doc1.
void View_ours(benchmark::State& state)
{
    Practice* p = practiceFor(state, DropPatient);
    if (!p)
        return;
    for (auto _ : state)
        p->historySlots->viewDocument(0);
}

// Times the application's own read of the column without the viewer, which helps to tell the cost
// of reading from the rest of View_ours.
void Read_ours(benchmark::State& state)
{
    Practice* p = practiceFor(state, DropPatient);
    if (!p)
        return;
    for (auto _ : state) {
        QByteArray bytes;
        AttachmentFile::readStored(app().QelDB, QStringLiteral("paciente"), QStringLiteral("doc1"), DropPatient, AttachmentFile::slotMessages(), &bytes);
    }
}

void View_bare(benchmark::State& state)
{
    Practice* p = practiceFor(state, DropPatient);
    if (!p)
        return;
    for (auto _ : state) {
        sqlite3_blob* blob = nullptr;
        sqlite3_blob_open(p->bare, "main", "paciente", "doc1", DropPatient, 0, &blob);
        // The size comes from the open blob, so the array has exactly the room that the read
        // fills.
        QByteArray bytes(sqlite3_blob_bytes(blob), Qt::Uninitialized);
        sqlite3_blob_read(blob, bytes.data(), int(bytes.size()), 0);
        sqlite3_blob_close(blob);
        // Keeps the compiler from dropping a buffer that nothing else uses.
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Takes the fixture directly, because practiceFor would already show this patient before the timer
// starts.
void Show_ours(benchmark::State& state)
{
    Practice* p = practice();
    if (!p) {
        state.SkipWithError("the application object was made by another benchmark");
        return;
    }
    Variables::mCurrentPacienteID = QString::number(ShownPatient);
    // The first showing decodes the five files; every later one finds them decoded.
    QElapsedTimer first;
    first.start();
    p->panel->historia().PacientesMostrarHC(Variables::mCurrentPacienteID);
    BenchTable::instance().add({"History with five filled slots, first showing", first.nsecsElapsed() / 1e6, NAN, NAN});
    for (auto _ : state)
        p->panel->historia().PacientesMostrarHC(Variables::mCurrentPacienteID);
}

void Show_bare(benchmark::State& state)
{
    Practice* p = practice();
    if (!p) {
        state.SkipWithError("the application object was made by another benchmark");
        return;
    }
    for (auto _ : state) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(p->bare, "SELECT * FROM paciente WHERE paciente_ID = ?", -1, &query, nullptr);
        sqlite3_bind_int(query, 1, ShownPatient);
        while (sqlite3_step(query) == SQLITE_ROW) {
            // Asking for each column as a blob makes the bare side fetch the five documents too,
            // not just the short fields.
            for (int column = 0; column < sqlite3_column_count(query); ++column)
                benchmark::DoNotOptimize(sqlite3_column_blob(query, column));
        }
        sqlite3_finalize(query);
    }
}

} // namespace

// Benchmarks run in the order of registration, so the drops store the document before the views
// read it. A filter that picks only the views leaves them without it.
BENCHMARK(Drop_ours)->Name("AttachmentDrop20MB/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Drop_bare)->Name("AttachmentDrop20MB/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(View_ours)->Name("AttachmentView20MB/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Read_ours)->Name("AttachmentRead20MB/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(View_bare)->Name("AttachmentView20MB/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Show_ours)->Name("HistoryFiveSlotsShownAgain/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Show_bare)->Name("HistoryFiveSlotsShownAgain/bare")->Unit(benchmark::kMillisecond);
