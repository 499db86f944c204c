// Times what the window does on a practice of 50,000 patients with 250,000 progress notes (and
// one patient with 60 imaging reports of two 1 MB pictures), as a user sees it: from the event that starts an operation until its rows are shown, with the
// longest stall of the window's thread meanwhile. Each beside its floor, the same statement
// stepped through on a bare connection with the application's page cache and journal. Cold is
// the first run after both connections open; warm the best of the next three.
#include "WindowBench.h"

#include "BenchApplication.h"
#include "BenchPractice.h"
#include "BenchTable.h"
#include "CameraPicture.h"
#include "StallWatch.h"
#include "app/App.h"
#include "app/PictureDecoder.h"
#include "app/Variables.h"
#include "database/KeyedFile.h"
#include "history/HistoriaClinicaPage.h"
#include "history/ValueLists.h"
#include "imaging/ImagenesPage.h"
#include "imaging/PictureSlotCanvas.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "mainwindow/SubNavigation.h"
#include "patients/PacientesPage.h"
#include "patients/PatientListStatements.h"
#include "widgets/RecordList.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QKeyEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <fcntl.h>
#include <malloc.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

namespace {

using namespace PatientListStatements;

// A bare connection with the application's settings: its key, its page cache, the journal of
// the file.
sqlite3* openFloor()
{
    return BenchApplication::openBare();
}

// Steps through the statement reading every column as text, as a list would.
double floorMilliseconds(sqlite3* db, const QString& sql, const QVariantList& values)
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr);
    QList<QByteArray> bound;
    for (const QVariant& value : values)
        bound.append(value.toString().toUtf8());
    for (int i = 0; i < bound.size(); ++i)
        bindText(statement, i + 1, bound.at(i));
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column)
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    }
    sqlite3_finalize(statement);
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Measured {
    double milliseconds = 0;
    double stall = 0;
    double busy = 0;
};

// Starts `action` from the event loop, runs the loop until `shown()`, and a little longer so
// that painting what was shown counts in the stall.
Measured measure(const std::function<void()>& action, const std::function<bool()>& shown)
{
    StallWatch watch;
    QElapsedTimer clock;
    bool started = false;
    watch.start();
    QTimer::singleShot(2, [&] {
        clock.start();
        action();
        started = true;
    });
    while (!started || !shown())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    Measured result;
    result.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    watch.stop();
    result.stall = watch.longest();
    result.busy = watch.busiest();
    return result;
}

// Drops the pages of the practice's file and of its log from the system's cache, so that the
// next read of them comes from the disk as on the first pass after a start of the machine.
void evictFromSystemCache(const QString& databasePath)
{
    for (const QString& path : {databasePath, databasePath + QStringLiteral("-wal")}) {
        const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (file < 0)
            continue;
        ::fdatasync(file); // only pages already on the disk can be dropped
        ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
        ::close(file);
    }
}

// A search of each family of criteria.
struct Search {
    const char* operation;
    int criterion;
    const char* text;
};
const Search Searches[] = {
    {"search, a patient column (surnames)", Apellidos, "Apellido12 "},
    {"search, history diagnoses", DiagnosticosHistoria, "diabetes"},
    {"search, note diagnoses", DiagnosticosNotas, "Migra"},
    {"search, note date", FechaCreacionNota, "10/03/2025"},
    {"search, creation date", FechaCreacionPaciente, "10/03/2020"},
    {"search, heart flag", CorazonRojo, ""},
};

// The patient whose imaging reports the arrow keys walk: 60 reports of two pictures of 1 MB.
constexpr int ImagingPatient = 2;
constexpr int ImagingReports = 60;
constexpr int FirstImagingReport = 1000001;
constexpr int DownKeys = 20;
constexpr int AutoRepeatMilliseconds = 33;

void fillImagingReports(sqlite3* db)
{
    // About 1 MB each.
    const QByteArray pictures[] = {PictureDecoder::encodeJpeg(cameraPicture(QSize(1280, 960), 1), 92),
                                   PictureDecoder::encodeJpeg(cameraPicture(QSize(1280, 960), 2), 92)};
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* report = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion, img_titulo, img_foto1, "
                       "img_foto2, img1n, img2n) VALUES (?, ?, ?, ?, ?, ?, ?, 'a.jpg', 'b.jpg')",
                       -1, &report, nullptr);
    for (int n = 0; n < ImagingReports; ++n) {
        sqlite3_bind_int(report, 1, FirstImagingReport + n);
        sqlite3_bind_int(report, 2, n + 1);
        sqlite3_bind_int(report, 3, ImagingPatient);
        bindText(report, 4, QStringLiteral("2025-%1-%2").arg(n % 12 + 1, 2, 10, QLatin1Char('0')).arg(n % 28 + 1, 2, 10, QLatin1Char('0')).toUtf8());
        bindText(report, 5, "Ultrasonido " + QByteArray::number(n + 1));
        for (int slot = 0; slot < 2; ++slot)
            sqlite3_bind_blob(report, 6 + slot, pictures[slot].constData(), int(pictures[slot].size()), SQLITE_STATIC);
        sqlite3_step(report);
        sqlite3_reset(report);
    }
    sqlite3_finalize(report);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

const char* const ValueListBoxes[] = {"hc_origen", "hc_ec", "hc_religion", "hc_esc", "hc_nac", "hc_residencia", "hc_ocu", "hc_planificacion"};
const char* const DiagnosisBoxes[] = {"hc_dx1", "hc_dx2", "hc_dx3", "hc_dx4", "hc_dx5"};

// Counts the resets of a model: every fill of a list or a pick list ends with one.
class ResetCount {
public:
    explicit ResetCount(QAbstractItemModel* model)
    {
        m_connection = QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++m_count; });
    }
    ~ResetCount() { QObject::disconnect(m_connection); }
    int count() const { return m_count; }

private:
    QMetaObject::Connection m_connection;
    int m_count = 0;
};

class WindowBench {
public:
    WindowBench()
    {
        sqlite3* filling = BenchApplication::createPractice(m_folder.path());
        fillPatientsAndNotes(filling);
        fillImagingReports(filling);
        sqlite3_close_v2(filling);
        Variables::MedicoID = QStringLiteral("1");
        m_panel = new Panel;
        m_panel->resize(1238, 714);
        m_panel->show();
        QCoreApplication::processEvents();
        m_listModel = m_panel->pacientes().findChild<RecordList*>(QStringLiteral("ListboxPacientes"))
                          ->findChild<QTableView*>()
                          ->model();
    }

    void run()
    {
        patientList();
        searches();
        typingWithNoteDiagnoses();
        pickLists();
        openingThePatientPage();
        walkingTheImagingList();
        sessionMemory();
    }

private:
    // Both connections closed and opened again: nothing of the file in their caches.
    void reopen()
    {
        if (m_floor)
            sqlite3_close_v2(m_floor);
        QString failure;
        app().QelDB.Close();
        if (!app().QelDB.SQLite(m_folder.path(), BenchApplication::key(), {}, &failure))
            qFatal("%s", qPrintable(failure));
        m_floor = openFloor();
    }

    // Cold and warm rows for an operation that ends when `shown()` and its floor.
    void coldAndWarm(const std::string& operation, const std::function<void()>& action,
                     const std::function<bool()>& shown, const QString& sql, const QVariantList& values,
                     const std::function<void()>& prepare = {})
    {
        reopen();
        if (prepare)
            prepare();
        const Measured cold = measure(action, shown);
        BenchTable::instance().add(
            {operation + " (cold)", cold.milliseconds, floorMilliseconds(m_floor, sql, values), cold.stall, cold.busy});
        Measured warm{1e9, 0, 0};
        double floor = 1e9;
        for (int run = 0; run < 3; ++run) {
            if (prepare)
                prepare();
            const Measured once = measure(action, shown);
            warm.milliseconds = std::min(warm.milliseconds, once.milliseconds);
            warm.stall = std::max(warm.stall, once.stall);
            warm.busy = std::max(warm.busy, once.busy);
            floor = std::min(floor, floorMilliseconds(m_floor, sql, values));
        }
        BenchTable::instance().add({operation + " (warm)", warm.milliseconds, floor, warm.stall, warm.busy});
    }

    // A fill of the patient list started by `action`, after `before` when given.
    void listFill(const std::string& operation, const std::function<void()>& action, const PatientListStatement& statement,
                  const std::function<void()>& before = {})
    {
        std::unique_ptr<ResetCount> resets;
        coldAndWarm(
            operation, action, [&resets] { return resets->count() > 0; }, statement.sql, statement.values, [&] {
                if (before)
                    before();
                resets = std::make_unique<ResetCount>(m_listModel);
            });
    }

    void patientList()
    {
        listFill("patient list, every patient", [this] { m_panel->pacientes().PacientesLista(all()); }, all());
        // The same, with a patient saved just before: the rows are read again.
        listFill("patient list, every patient, after a save", [this] { m_panel->pacientes().PacientesLista(all()); },
                 all(), [] {
                     app().QelDB.SQLExecute(QStringLiteral("UPDATE paciente SET paciente_nombre = paciente_nombre "
                                                           "WHERE paciente_ID = 1"));
                 });
    }

    // The search's criterion chosen and its text typed, without searching yet.
    void enterSearch(const Search& search)
    {
        PacientesPage& page = m_panel->pacientes();
        page.findChild<QComboBox*>(QStringLiteral("pfiltro1"))->setCurrentIndex(search.criterion);
        auto* field = page.findChild<QLineEdit*>(QStringLiteral("SearchControl1"));
        const QSignalBlocker quiet(field);
        field->setText(QString::fromUtf8(search.text));
    }

    void searches()
    {
        PacientesPage& page = m_panel->pacientes();
        for (const Search& search : Searches) {
            enterSearch(search);
            listFill(search.operation, [&page] { page.Busqueda(); },
                     PatientListStatements::search(search.criterion, QString::fromUtf8(search.text)));
        }
    }

    void typingWithNoteDiagnoses()
    {
        PacientesPage& page = m_panel->pacientes();
        page.findChild<QComboBox*>(QStringLiteral("pfiltro1"))->setCurrentIndex(DiagnosticosNotas);
        auto* field = page.findChild<QLineEdit*>(QStringLiteral("SearchControl1"));
        const QString word = QStringLiteral("Migra");
        std::unique_ptr<ResetCount> resets;
        int resetsAtLastKey = -1;
        const auto type = [&] {
            resetsAtLastKey = -1;
            for (int letter = 0; letter < word.size(); ++letter) {
                QTimer::singleShot(letter * 40, field, [&, letter] {
                    // Counted before the key: rows kept from before are shown within it.
                    if (letter == word.size() - 1)
                        resetsAtLastKey = resets->count();
                    field->insert(word.mid(letter, 1));
                });
            }
        };
        const PatientListStatement last = PatientListStatements::search(DiagnosticosNotas, word);
        coldAndWarm(
            "typing 5 letters, note diagnoses", type,
            [&] { return resetsAtLastKey >= 0 && resets->count() > resetsAtLastKey; }, last.sql, last.values, [&] {
                const QSignalBlocker quiet(field);
                field->clear();
                resets = std::make_unique<ResetCount>(m_listModel);
            });
    }

    void openHistory()
    {
        m_panel->pacientes().findChild<RecordList*>(QStringLiteral("ListboxPacientes"))->selectRow(0);
        m_panel->subNavigation().go(PageIndex::Pacientes, PageIndex::HistoriaClinica);
        QCoreApplication::processEvents();
    }

    void pickLists()
    {
        pointerEntries("pointer entry, 8 value-list pick lists", ValueListBoxes,
                       QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='ocupacion' GROUP BY nombre"));
        pointerEntries("pointer entry, 5 diagnosis pick lists", DiagnosisBoxes, ValueLists::diagnosisStatement());
    }

    // The pointer enters each box in turn, as it does moving down the page; over when every
    // box shows its rows.
    template <std::size_t N>
    void pointerEntries(const std::string& operation, const char* const (&boxes)[N], const QString& floorStatement)
    {
        std::vector<QComboBox*> combos;
        std::vector<std::unique_ptr<ResetCount>> resets;
        const auto enterAll = [&] {
            for (std::size_t box = 0; box < N; ++box) {
                QTimer::singleShot(int(box) * 20, combos[box], [combo = combos[box]] {
                    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), combo->mapToGlobal(QPointF(2, 2)));
                    QCoreApplication::sendEvent(combo, &enter);
                });
            }
        };
        const auto allShown = [&] {
            return std::all_of(resets.begin(), resets.end(), [](const auto& count) { return count->count() > 0; });
        };
        coldAndWarm(operation, enterAll, allShown, floorStatement, {}, [&] {
            if (combos.empty()) {
                openHistory();
                for (const char* name : boxes)
                    combos.push_back(m_panel->historia().findChild<QComboBox*>(QLatin1String(name)));
            }
            resets.clear();
            for (QComboBox* combo : combos)
                resets.push_back(std::make_unique<ResetCount>(combo->model()));
        });
    }

    void openingThePatientPage()
    {
        std::unique_ptr<ResetCount> resets;
        coldAndWarm(
            "toolbar Pacientes, patient page with every patient", [this] { m_panel->Menu_Action(QStringLiteral("Pacientes")); },
            [&resets] { return resets->count() > 0; }, all().sql, {},
            [&] { resets = std::make_unique<ResetCount>(m_listModel); });
    }

    // Down held in the imaging list, as the keyboard repeats it, from its first row: over when the
    // report the keys stopped on shows both its pictures. The cold pass reads the file from the
    // disk: the practice is larger than the engine's page cache, and the system's cache of the
    // file is dropped once the first report shows.
    void walkingTheImagingList()
    {
        ImagenesPage& page = m_panel->imagenes();
        auto* list = page.findChild<RecordList*>(QStringLiteral("ListboxImagenes"));
        QTableView* view = list->findChild<QTableView*>();
        const auto picturesShown = [&page] {
            return page.findChild<PictureSlotCanvas*>(QStringLiteral("img_1"))->isFilled()
                && page.findChild<PictureSlotCanvas*>(QStringLiteral("img_2"))->isFilled();
        };
        const auto holdDown = [view] {
            for (int key = 0; key < DownKeys; ++key) {
                QTimer::singleShot(key * AutoRepeatMilliseconds, view, [view, key] {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), key > 0);
                    QCoreApplication::sendEvent(view, &press);
                });
            }
        };
        QString lastShown;
        bool cold = true;
        const double practiceMegabytes = double(QFileInfo(app().QelDB.FilePath()).size()) / (1024.0 * 1024.0);
        const std::string operation = "imaging list, Down held over 20 reports of 2 × 1 MB pictures, "
            + std::to_string(qRound(practiceMegabytes)) + " MB practice";
        coldAndWarm(
            operation, holdDown,
            [&] { return page.shownReportKey() == lastShown && picturesShown(); },
            QStringLiteral("SELECT img_foto1, img_foto2 FROM imagenes WHERE img_ID = ?"),
            {QString::number(FirstImagingReport)}, [&] {
                Variables::mCurrentPacienteID = QString::number(ImagingPatient);
                m_panel->subNavigation().go(PageIndex::Imagenes, PageIndex::Imagenes);
                list->selectRow(0);
                while (!picturesShown())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                lastShown = QString::number(list->rowTag(DownKeys).toLongLong());
                view->setFocus();
                if (std::exchange(cold, false))
                    evictFromSystemCache(app().QelDB.FilePath());
            });
        Variables::mCurrentPacienteID.clear();
    }

    // The memory the application holds as a session leaves it: the practice opened afresh, the
    // whole list, a search of each family, every pick list of the history and every page shown.
    // What the benchmark's own connections freed is handed back first, as a new process would
    // start without it; nothing is handed back after that.
    void sessionMemory()
    {
        sqlite3_close_v2(m_floor);
        m_floor = nullptr;
        reopen();
        sqlite3_close_v2(m_floor);
        m_floor = nullptr;
        malloc_trim(0);

        PacientesPage& page = m_panel->pacientes();
        const auto untilListed = [this](const std::function<void()>& action) {
            const ResetCount resets(m_listModel);
            measure(action, [&resets] { return resets.count() > 0; });
        };
        untilListed([&page] { page.PacientesLista(all()); });
        for (const Search& search : Searches) {
            enterSearch(search);
            untilListed([&page] { page.Busqueda(); });
        }
        openHistory();
        const auto enter = [this](const char* name) {
            auto* combo = m_panel->historia().findChild<QComboBox*>(QLatin1String(name));
            const ResetCount resets(combo->model());
            measure(
                [combo] {
                    QEnterEvent entering(QPointF(2, 2), QPointF(2, 2), combo->mapToGlobal(QPointF(2, 2)));
                    QCoreApplication::sendEvent(combo, &entering);
                },
                [&resets] { return resets.count() > 0; });
        };
        std::for_each(std::begin(ValueListBoxes), std::end(ValueListBoxes), enter);
        std::for_each(std::begin(DiagnosisBoxes), std::end(DiagnosisBoxes), enter);
        QStackedWidget* pages = m_panel->PagePanelInicio();
        for (int shown = 0; shown < PageIndex::Count; ++shown) {
            pages->setCurrentIndex(shown);
            QCoreApplication::processEvents();
        }

        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                BenchTable::instance().setMemory(line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0,
                                                 double(sqlite3_memory_used()) / (1024.0 * 1024.0));
            }
        }
    }

    QTemporaryDir m_folder;
    sqlite3* m_floor = nullptr;
    Panel* m_panel = nullptr;
    QAbstractItemModel* m_listModel = nullptr;
};

} // namespace

void measureTheWindow()
{
    WindowBench bench;
    bench.run();
}
