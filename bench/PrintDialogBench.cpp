// Times the print icon of the documents page until the print dialog shows, through the real
// print path (the PDF written, read back, a printer made for the print system, the dialog), the
// dialog then closed by the benchmark as a user cancels it. Beside it, its floor: the print
// dialog alone, made and shown. Cold is the first print of the session; warm the best of the next
// three. The print system is asked for its printers behind the dialog, so a slow print server
// (CUPS_SERVER pointing at one) must not change the times.
#include "PrintDialogBench.h"

#include "BenchApplication.h"
#include "BenchTable.h"
#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "mainwindow/Panel.h"
#include "output/Print.h"
#include "platform/PrintDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <sqlcipher/sqlite3.h>

namespace {

const QString Content = QStringLiteral("Se hace constar que la paciente acudió a consulta por molestias intermitentes, "
                                       "sin datos de alarma; se indica reposo, dieta blanda y control en una semana. ")
                            .repeated(12);

// Milliseconds from `start` until a print dialog is shown, which is then cancelled; NAN when
// none shows within 60 s.
double untilPrintDialog(const std::function<void()>& start)
{
    QElapsedTimer clock;
    double shown = NAN;
    QTimer watch;
    watch.setInterval(1);
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<platform::PrintDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            shown = double(clock.nsecsElapsed()) / 1e6;
            watch.stop();
            dialog->reject();
        } else if (clock.elapsed() > 60000) {
            watch.stop();
        }
    });
    watch.start();
    clock.start();
    start(); // returns once the dialog was cancelled
    watch.stop();
    return shown;
}

class PrintDialogBench {
public:
    PrintDialogBench()
    {
        sqlite3_close(BenchApplication::createPractice(m_folder.path()));
        QString fontProblem;
        if (!FontInstaller::install(&fontProblem))
            qFatal("%s", qPrintable(fontProblem));
        Variables::MedicoID = QStringLiteral("1");
        Variables::mCurrentPacienteID.clear();
        m_panel = new Panel;
        m_panel->show();
        m_panel->findChild<QCheckBox*>(QStringLiteral("CheckBoxImpresion"))->setChecked(true);
        m_panel->Menu_Action(QStringLiteral("Documentos"));
        press("Canvas116"); // a new document, stored at once
        m_panel->findChild<QLineEdit*>(QStringLiteral("doc_titulo"))->setText(QStringLiteral("Constancia médica"));
        m_panel->findChild<QPlainTextEdit*>(QStringLiteral("doc_contenido"))->setPlainText(Content);
        m_panel->findChild<QLineEdit*>(QStringLiteral("doc_nombre_paciente"))->setText(QStringLiteral("Ana Pérez"));
    }
    ~PrintDialogBench() { delete m_panel; }

    void run()
    {
        const Printing::PrintFunction replaced = Printing::installPrintFunction(Printing::print);
        addRow("print icon to print dialog, cold", once(), NAN);
        double best = NAN;
        for (int run = 0; run < 3; ++run)
            best = std::fmin(best, once());
        addRow("print icon to print dialog, warm", best, bareDialog());
        Printing::installPrintFunction(replaced);
    }

private:
    void press(const char* icon)
    {
        QWidget* button = m_panel->findChild<QWidget*>(QLatin1String(icon));
        Q_ASSERT(button);
        QTest::mousePress(button, Qt::LeftButton);
    }

    double once()
    {
        return untilPrintDialog([this] { press("Canvas120"); });
    }

    // The print dialog alone, made and shown.
    static double bareDialog()
    {
        return untilPrintDialog([] {
            platform::PrintDialog dialog;
            dialog.exec();
        });
    }

    static void addRow(const char* operation, double milliseconds, double floor)
    {
        BenchTable::Row row;
        row.operation = operation;
        row.ours = milliseconds;
        row.floor = floor;
        BenchTable::instance().add(row);
    }

    QTemporaryDir m_folder;
    Panel* m_panel = nullptr;
};

} // namespace

void measureThePrintDialog()
{
    PrintDialogBench bench;
    bench.run();
}
