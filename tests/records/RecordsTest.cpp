/*
 * Prepares a signed-in window with two patients and offers the steps the record tests share:
 * opening a record, pressing and typing into its widgets, adding fields and reading stored
 * answers. Actions go through the real widgets, while results are read back from the database with
 * queries of their own. A test adds its fields before the menu that shows them is opened or
 * pressed.
 */
#include "RecordsTest.h"

#include "SilentMoviePlayers.h"

#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoriaClinicaPage.h"
#include "mainwindow/PageIndex.h"
#include "platform/MoviePlayer.h"
#include "records/AnswerBlock.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

void RecordsTest::SetUp()
{
    // Installed before the base class sets up, so that whatever it creates already finds the
    // silent players. The previous ones are kept for TearDown.
    previousPlayers_ = platform::installMoviePlayers(std::make_unique<SilentPlayers>());
    SignedInTest::SetUp();
    // A fatal assertion in the base SetUp leaves that function only, so it has to be checked here
    // before the window is used.
    if (HasFatalFailure())
        return;
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, "
                           "paciente_nacimiento, paciente_telefonos, paciente_celular, creacion) "
                           "VALUES (?, 'Luna', 'Ana', '14/2/1990', '555 1234', '55 9876', '2026-03-15 09:00:00')"),
            {QLatin1String(PatientId)});
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, creacion) "
                           "VALUES (8, 'Sol', '2026-03-15 09:00:00')"));
    app().Especialidad = 6;
    // Static state that outlives a test; without the reset a record would open on the menu the
    // previous test pressed last.
    Variables::menu_contenedor = QStringLiteral("1");
}

void RecordsTest::TearDown()
{
    // The reverse order of SetUp: the base class finishes with the silent players still in place,
    // and then the previous ones return.
    SignedInTest::TearDown();
    platform::installMoviePlayers(std::move(previousPlayers_));
}

ContainerDatos& RecordsTest::container()
{
    return *find<ContainerDatos>(QStringLiteral("Main1"));
}

void RecordsTest::openRecord(const QString& patientId)
{
    Variables::mCurrentPacienteID = patientId;
    // Setting a stacked widget to its current index does nothing, so the detour over the empty
    // page makes reopening a record a real page change.
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Vacia);
    panel().historia().openForCurrentPatient();
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::HistoriaClinica);
}

void RecordsTest::pressMenu(int menu)
{
    press(&container(), QStringLiteral("LabelMenu%1").arg(menu));
}

void RecordsTest::press(QWidget* parent, const QString& name)
{
    auto* widget = parent->findChild<QWidget*>(name);
    // Ends this helper but not the calling test, which carries on after the failure.
    ASSERT_TRUE(widget) << name.toStdString();
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

void RecordsTest::typeInto(QWidget* parent, const QString& name, const QString& text)
{
    auto* widget = parent->findChild<QWidget*>(name);
    ASSERT_TRUE(widget) << name.toStdString();
    // Clicking is skipped, so the area needs focus, and the cursor goes to the end so that the
    // keys append to existing text.
    if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) {
        area->setFocus();
        area->moveCursor(QTextCursor::End);
    }
    QTest::keyClicks(widget, text);
}

QString RecordsTest::addField(const QString& category, const QString& nombre, const QString& size, const QString& type)
{
    // A null string becomes SQL NULL, while an empty but non-null one is stored as empty text.
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre, parametro1, parametro2) VALUES (?, ?, ?, ?)"),
            {category, nombre, size.isNull() ? QVariant() : size, type.isNull() ? QVariant() : type});
    return scalar(QStringLiteral("SELECT MAX(id) AS value FROM menu_valores"));
}

QStringList RecordsTest::answer(const QString& nombre, const QString& patientId)
{
    std::optional<RecordSet> row = reader().SQLSelect(
        QStringLiteral("SELECT e.valor1, e.valor2, e.valor3, e.actualizado FROM expediente e JOIN menu_valores m "
                       "ON e.parametro_ID = m.id WHERE m.nombre = ? AND e.paciente_ID = ?"),
        {nombre, patientId});
    // Keeps a missing answer apart from an existing one whose columns are all NULL.
    if (!row || row->AfterLastRow())
        return {QStringLiteral("no row")};
    QStringList columns;
    for (const char* column : {"valor1", "valor2", "valor3", "actualizado"}) {
        const QString name = QLatin1String(column);
        columns << (row->IsNull(name) ? QStringLiteral("NULL") : row->Text(name));
    }
    return columns;
}

int RecordsTest::answerCount(const QString& category, const QString& patientId)
{
    return scalar(QStringLiteral("SELECT COUNT(*) AS value FROM expediente WHERE categoria = ? AND paciente_ID = ?"),
                  {category, patientId})
        .toInt();
}

AnswerBlock* RecordsTest::block(int menu, const QString& nombre)
{
    for (AnswerBlock* candidate : container().blocks(menu)) {
        if (candidate->nombre() == nombre)
            return candidate;
    }
    // Records the failure without ending the test, so callers have to check for null before using
    // the block.
    ADD_FAILURE() << "no block " << nombre.toStdString() << " in menu " << menu;
    return nullptr;
}
