#include "SolstraTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "output/PrintJob.h"

#include <QCoreApplication>

QDateTime SolstraTest::pinnedNow()
{
    return QDateTime(QDate(2026, 3, 15), QTime(10, 30));
}

void SolstraTest::SetUp()
{
    environment_.emplace();
    ASSERT_TRUE(environment_->errorString().isEmpty()) << environment_->errorString().toStdString();

    dialogs_.emplace(std::make_unique<ScriptedDialogs>());
    clock_.emplace(std::make_unique<FixedClock>(pinnedNow()));
    systemLog_.emplace(std::make_unique<RecordingSystemLog>());
    desktop_.emplace(std::make_unique<RecordingDesktop>());
    folders_.emplace(std::make_unique<platform::SystemFolders>());

    // Shared state starts as it does when the application starts.
    Variables::Reset();
    App& application = app();
    application.QelDB.Close();
    application.Carpeta.clear();
    application.Archivo.clear();
    application.x7.clear();
    application.Especialidad = 0;
    application.Tipo_impresion = 0;
    application.ImpresionReceta_nombre.clear();
}

void SolstraTest::TearDown()
{
    // Empty when SetUp stopped at the environment's assertion; there are no scripted answers to
    // check then.
    if (dialogs_) {
        const QStringList unused = scriptedDialogs().unusedAnswers();
        EXPECT_TRUE(unused.isEmpty()) << "Scripted answers never used: "
                                      << unused.join(QStringLiteral("; ")).toStdString();
    }
    // A print job left by the test would tell the next test its outcome.
    qDeleteAll(app().findChildren<Printing::PrintJob*>(Qt::FindDirectChildrenOnly));
    // Undone in the reverse order of SetUp; each reset puts back the service that was replaced.
    folders_.reset();
    desktop_.reset();
    systemLog_.reset();
    clock_.reset();
    dialogs_.reset();
    environment_.reset();
}

QStringList SolstraTest::messagesBesidesNoPrinter() const
{
    QStringList said = scriptedDialogs().messages();
    // Matched by how the message begins, so a notice with more text after these words is dropped
    // too.
    said.removeIf([](const QString& message) {
        return message.startsWith(QStringLiteral("No se imprimió nada: no hay ninguna impresora disponible."))
               || message.startsWith(
                   QStringLiteral("No se imprimió nada: el servidor de impresión de este equipo no está en marcha."));
    });
    return said;
}
