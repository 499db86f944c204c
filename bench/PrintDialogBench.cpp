// Times the print icon of every page that prints through the print dialog until the dialog shows,
// through the real print path (the record stored, the PDF laid out and written, the dialog), the
// dialog then closed by the benchmark as a user cancels it: the documents page, a note, a
// prescription in every layout the practice page offers that prints on paper (the form layout
// opens in the PDF viewer instead), the clinical history, the custom record, the prenatal sheet
// and an imaging report; the note and a prescription also with a change typed before each press,
// so that each press stores the record first. Beside each, its floor: the print dialog alone,
// made and shown, and the window thread's longest stall until the dialog shows. Cold is the first
// print of the session; each page's row the best of three after it (its stall the longest of
// them). The print system is asked for its printers behind the dialog, so a slow print server
// (CUPS_SERVER pointing at one) must not change the times. Then, with the dialog accepted on a
// printer of a print server of the benchmark's own, the whole print of a note and of a clinical
// history until the print system took the job and the user was told, with the longest stall of
// the window's thread meanwhile; beside each, its floor: the print system's own client handing it
// the same PDF.
#include "PrintDialogBench.h"

#include "BenchApplication.h"
#include "BenchTable.h"
#include "PrivatePrintServer.h"
#include "StallWatch.h"
#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "history/HistoriaClinicaPage.h"
#include "history/HistoryControls.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"
#include "output/Print.h"
#include "patients/PacientesPage.h"
#include "platform/Dialogs.h"
#include "platform/PrintDialog.h"
#include "platform/Folders.h"
#include "platform/QtDialogs.h"
#include "pregnancy/ControlPrenatal.h"
#include "prescriptions/RecetasPage.h"
#include "records/ContainerDatos.h"
#include "settings/PreferenciasPage.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <sqlcipher/sqlite3.h>

namespace {

const QString Content = QStringLiteral("Se hace constar que la paciente acudió a consulta por molestias intermitentes, "
                                       "sin datos de alarma; se indica reposo, dieta blanda y control en una semana. ")
                            .repeated(12);
const QString PatientId = QStringLiteral("900101");
constexpr qint64 PrescriptionId = 900101;
constexpr int Runs = 3;

// From a press until the print dialog shows, with the window thread's longest stall meanwhile;
// or why no print dialog showed.
struct UntilDialog {
    double milliseconds = NAN;
    double stall = NAN;
    double busy = NAN;
    std::string unmeasured;
};

// A page that prints once its pictures are read shows the dialog a little after the press.
constexpr qint64 Patience = 10000;

// What a window that is not the print dialog says: its title and its text.
std::string whatItSays(const QDialog& window)
{
    QStringList said{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            said << label->text();
    }
    return QStringLiteral("\"%1\" showed instead of the print dialog").arg(said.join(QStringLiteral(": "))).toStdString();
}

// Milliseconds from `start` until a print dialog is shown, which is then cancelled. When another
// window shows instead (the print refused, a message), it is closed and the row says what it
// said; when nothing shows within the patience, the row says so.
UntilDialog untilPrintDialog(const std::function<void()>& start)
{
    QElapsedTimer clock;
    StallWatch stalls;
    UntilDialog shown;
    bool over = false;
    QTimer watch;
    watch.setInterval(1);
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<platform::PrintDialog*>(modal);
        if (dialog && dialog->isVisible()) {
            shown.milliseconds = double(clock.nsecsElapsed()) / 1e6;
            stalls.stop();
            shown.stall = stalls.longest();
            shown.busy = stalls.busiest();
            over = true;
            dialog->reject();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            shown.unmeasured = whatItSays(*other);
            over = true;
            other->reject();
        } else if (clock.elapsed() > Patience) {
            shown.unmeasured = "no print dialog showed within 10 s of the press";
            over = true;
        }
    });
    watch.start();
    stalls.start();
    clock.start();
    start();
    // A page may print once its pictures are read, after the press returned.
    while (!over)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    watch.stop();
    return shown;
}

// The print dialog accepted at once on the benchmark's printer; messages are kept, and every other
// dialog is a failure of the benchmark.
class AcceptedPrintDialog final : public platform::Dialogs {
public:
    QStringList messages;

    void MsgBox(const QString& text) override { messages << text; }
    Answer confirm(const Confirmation& confirmation) override
    {
        qFatal("Unexpected question: %s", qPrintable(confirmation.message));
    }
    QString openFile(const FileChoice&) override { qFatal("Unexpected file chooser"); }
    QString saveFile(const FileChoice&) override { qFatal("Unexpected file chooser"); }
    std::optional<platform::PrintChoice> printDialog() override { return platform::PrintChoice{BenchPrinter}; }

    static inline const QString BenchPrinter = QStringLiteral("Consultorio");
};

class PrintDialogBench {
public:
    PrintDialogBench()
    {
        sqlite3_close(BenchApplication::createPractice(m_folder.path()));
        QString fontProblem;
        if (!FontInstaller::install(&fontProblem))
            qFatal("%s", qPrintable(fontProblem));
        storeRecords();
        Variables::MedicoID = QStringLiteral("1");
        Variables::mCurrentPacienteID.clear();
        Variables::cen_membretado = QStringLiteral("C");
        m_panel = new Panel;
        m_panel->show();
        m_panel->preferencias().findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(true);
        m_panel->Menu_Action(QStringLiteral("Documentos"));
        press(*m_panel, "Canvas116"); // a new document, stored at once
        m_panel->findChild<QLineEdit*>(QStringLiteral("doc_titulo"))->setText(QStringLiteral("Constancia médica"));
        m_panel->findChild<QPlainTextEdit*>(QStringLiteral("doc_contenido"))->setPlainText(Content);
        m_panel->findChild<QLineEdit*>(QStringLiteral("doc_nombre_paciente"))->setText(QStringLiteral("Ana Pérez"));
    }
    ~PrintDialogBench() { delete m_panel; }

    void run()
    {
        // The real dialogs: the benchmarks before this one leave stand-ins of their own.
        std::unique_ptr<platform::Dialogs> before = platform::installDialogs(std::make_unique<platform::QtDialogs>());
        const Printing::PrintFunction replaced = Printing::installPrintFunction(Printing::print);
        const double floor = bareDialog();
        addRow("to print dialog, first print (documents)", documents(), NAN);
        addRow("to print dialog, documents", best([this] { return documents(); }), floor);

        openPatientPage(PageIndex::Notas, [this] { m_panel->notas().openForCurrentPatient(); });
        HistoryControls::setText(m_panel->notas().findChild<QWidget*>(QStringLiteral("ne_nota_medica")), Content);
        app().Especialidad = 1;
        addRow("to print dialog, note", best([this] { return icon(*m_panel, "Canvas80"); }), floor);
        QWidget* note = m_panel->notas().findChild<QWidget*>(QStringLiteral("ne_nota_medica"));
        addRow("to print dialog, note with a change typed", best([this, note] {
                   HistoryControls::setText(note, Content + QString::number(++m_changes));
                   return icon(*m_panel, "Canvas80");
               }),
               floor);

        openPatientPage(PageIndex::Recetas, [this] { m_panel->recetas().openForCurrentPatient(); });
        m_panel->recetas().findChild<RecordList*>(QStringLiteral("ListboxRecetas"))->selectRowByTag(QVariant(PrescriptionId));
        for (const char* code : {"REC0001", "REC0010", "REC0011", "REC0012", "REC0013"}) {
            app().ImpresionReceta_nombre = QLatin1String(code);
            addRow(qPrintable(QStringLiteral("to print dialog, prescription %1").arg(QLatin1String(code))),
                   best([this] { return icon(*m_panel, "Canvas86"); }), floor);
        }
        const QString lastLayout = std::exchange(app().ImpresionReceta_nombre, QStringLiteral("REC0001"));
        auto* diagnosis = m_panel->recetas().findChild<QLineEdit*>(QStringLiteral("re_dx"));
        addRow("to print dialog, prescription REC0001 with a change typed", best([this, diagnosis] {
                   diagnosis->setText(QStringLiteral("Faringitis aguda %1").arg(++m_changes));
                   return icon(*m_panel, "Canvas86");
               }),
               floor);
        app().ImpresionReceta_nombre = lastLayout;
        choosePrescriptionPaper(1);
        addRow("to print dialog, prescription on Carta", best([this] { return icon(*m_panel, "Canvas86"); }), floor);
        choosePrescriptionPaper(0);

        openPatientPage(PageIndex::HistoriaClinica, [this] { m_panel->historia().openForCurrentPatient(); });
        addRow("to print dialog, clinical history", best([this] { return icon(*m_panel, "Canvas94"); }), floor);
        auto* record = m_panel->findChild<ContainerDatos*>(QStringLiteral("Main1"));
        record->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(true);
        addRow("to print dialog, custom record", best([record] { return icon(*record, "Canvas123"); }), floor);
        ControlPrenatal* prenatal = ControlPrenatal::open(m_panel, PatientId);
        prenatal->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(true);
        addRow("to print dialog, prenatal sheet", best([prenatal] { return icon(*prenatal, "Canvas1"); }), floor);
        delete prenatal;

        openPatientPage(PageIndex::Imagenes, [this] { m_panel->imagenes().openForCurrentPatient(); });
        press(*m_panel, "Canvas88"); // a new report, stored at once
        addRow("to print dialog, imaging report", best([this] { return icon(*m_panel, "Canvas92"); }), floor);

        PrivatePrintServer printServer;
        if (!printServer.errorString().isEmpty()
            || !printServer.addPrinter(AcceptedPrintDialog::BenchPrinter, PrivatePrintServer::Device::Catching))
            qFatal("No print server for the benchmark: %s", qPrintable(printServer.errorString()));
        auto accepting = std::make_unique<AcceptedPrintDialog>();
        AcceptedPrintDialog& accepted = *accepting;
        std::unique_ptr<platform::Dialogs> dialogs = platform::installDialogs(std::move(accepting));
        openPatientPage(PageIndex::HistoriaClinica, [this] { m_panel->historia().openForCurrentPatient(); });
        addPrinted("Imprimir → job taken, clinical history", "Canvas94", QStringLiteral("HC0001.pdf"), accepted);
        openPatientPage(PageIndex::Notas, [this] { m_panel->notas().openForCurrentPatient(); });
        addPrinted("Imprimir → job taken, note", "Canvas80", QStringLiteral("NE0001.pdf"), accepted);
        platform::installDialogs(std::move(dialogs));
        Printing::installPrintFunction(replaced);
        platform::installDialogs(std::move(before));
    }

private:
    // The patient, a woman, with one note and one prescription of one drug line.
    static void storeRecords()
    {
        QelDatabase& database = app().QelDB;
        if (!database.SQLExecute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, "
                                                "paciente_genero, creacion) VALUES (?, 'Pérez López', 'Ana', 'Femenino', "
                                                "'2026-03-15 09:00:00')"),
                                 {PatientId})
            || !database.SQLExecute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) "
                                                   "VALUES (900101, 1, ?, '2026-03-15')"),
                                    {PatientId})
            || !database.SQLExecute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha, re_hora, "
                                                   "re_ta, re_peso) VALUES (?, 1, ?, '2026-03-15 09:00:00', '9:00', "
                                                   "'120/80', '60')"),
                                    {PrescriptionId, PatientId})
            || !database.SQLExecute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (?, ?, ?)"),
                                    {PrescriptionId, QStringLiteral("Amoxicilina 500 mg"),
                                     QStringLiteral("Una cápsula cada ocho horas durante siete días")}))
            qFatal("%s", qPrintable(database.ErrorMessage()));
    }

    void openPatientPage(int page, const std::function<void()>& open)
    {
        Variables::mCurrentPacienteID = PatientId;
        m_panel->pacientes().PacientesMostrarFicha(PatientId);
        m_panel->PagePanelInicio()->setCurrentIndex(page);
        open();
    }

    void choosePrescriptionPaper(int segment)
    {
        auto* paper = m_panel->recetas().findChild<SegmentedControl*>(QStringLiteral("SegmentedControlRecetasImp"));
        paper->setVisible(true);
        QTest::mouseClick(paper->segment(segment), Qt::LeftButton);
    }

    UntilDialog documents()
    {
        m_panel->Menu_Action(QStringLiteral("Documentos"));
        return icon(*m_panel, "Canvas120");
    }

    static void press(QWidget& window, const char* icon)
    {
        QWidget* button = window.findChild<QWidget*>(QLatin1String(icon));
        if (!button)
            qFatal("No icon %s", icon);
        QTest::mousePress(button, Qt::LeftButton);
    }

    static UntilDialog icon(QWidget& window, const char* name)
    {
        return untilPrintDialog([&window, name] { press(window, name); });
    }

    // The quickest of the runs, beside the longest stall of any; why not, at the first run that
    // showed no print dialog.
    static UntilDialog best(const std::function<UntilDialog()>& once)
    {
        UntilDialog best{NAN, 0, 0, {}};
        for (int run = 0; run < Runs; ++run) {
            const UntilDialog shown = once();
            if (!shown.unmeasured.empty())
                return shown;
            best.milliseconds = std::fmin(best.milliseconds, shown.milliseconds);
            best.stall = std::max(best.stall, shown.stall);
            best.busy = std::max(best.busy, shown.busy);
        }
        return best;
    }

    // The print dialog alone, made and shown.
    static double bareDialog()
    {
        return best([] {
            return untilPrintDialog([] {
                platform::PrintDialog dialog;
                dialog.exec();
            });
        }).milliseconds;
    }

    // The press on `icon` until the print system took the job and the user was told, and the
    // window thread's longest stall meanwhile, the most of three presses; beside it, the print
    // system's client handing over the PDF the press wrote, `printout`, the best of three.
    void addPrinted(const char* operation, const char* icon, const QString& printout, AcceptedPrintDialog& dialogs)
    {
        BenchTable::Row row;
        row.operation = operation;
        row.stall = 0;
        row.busy = 0;
        for (int run = 0; run < Runs && row.unmeasured.empty(); ++run) {
            dialogs.messages.clear();
            StallWatch watch;
            QElapsedTimer clock;
            watch.start();
            clock.start();
            press(*m_panel, icon);
            const bool told = QTest::qWaitFor([&dialogs] { return !dialogs.messages.isEmpty(); }, Patience);
            row.ours = std::fmin(row.ours, double(clock.nsecsElapsed()) / 1e6);
            watch.stop();
            row.stall = std::max(row.stall, watch.longest());
            row.busy = std::max(row.busy, watch.busiest());
            if (!told)
                row.unmeasured = "the print said nothing within 10 s of the press";
            else if (!dialogs.messages.first().startsWith(QStringLiteral("El sistema de impresión recibió el trabajo")))
                row.unmeasured = QStringLiteral("\"%1\" instead of the job taken").arg(dialogs.messages.first()).toStdString();
        }
        const QString written = QDir(platform::folders().privateTemporary()).filePath(printout);
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            QProcess lp;
            lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), AcceptedPrintDialog::BenchPrinter, QStringLiteral("--"), written});
            if (!lp.waitForFinished() || lp.exitCode() != 0)
                qFatal("lp did not take %s: %s", qPrintable(written), lp.readAllStandardError().constData());
            row.floor = std::fmin(row.floor, double(clock.nsecsElapsed()) / 1e6);
        }
        BenchTable::instance().add(row);
    }

    static void addRow(const char* operation, const UntilDialog& shown, double floor)
    {
        BenchTable::Row row;
        row.operation = operation;
        row.ours = shown.milliseconds;
        row.floor = floor;
        row.stall = shown.stall;
        row.busy = shown.busy;
        row.unmeasured = shown.unmeasured;
        BenchTable::instance().add(row);
    }

    QTemporaryDir m_folder;
    Panel* m_panel = nullptr;
    int m_changes = 0; // a new text for every press that stores a change
};

} // namespace

void measureThePrintDialog()
{
    PrintDialogBench bench;
    bench.run();
}
