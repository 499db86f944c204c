/*
 * Puts a signed-in main window on top of the database fixture and drives it with real key and
 * mouse events. SetUp goes from database to sign-in to window and stops at the first fatal
 * failure; TearDown takes the window away before the database.
 */
#include "SignedInTest.h"

#include "app/Variables.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/SubNavigation.h"
#include "patients/PacientesPage.h"
#include "patients/PatientListStatements.h"
#include "widgets/RecordList.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void focus(QWidget* control)
{
    // A widget gets the focus only in the active window, and may get it later through the event
    // loop, hence the activation first and the wait after.
    QApplication::setActiveWindow(control->window());
    control->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); })) << control->objectName().toStdString();
}

} // namespace

void SignedInTest::SetUp()
{
    DatabaseTest::SetUp();
    if (HasFatalFailure())
        return;
    signIn();
    if (HasFatalFailure())
        return;
    panel_ = new Panel;
    panel_->show();
}

void SignedInTest::TearDown()
{
    // The QPointer is null when SetUp stopped early or the window is already gone, and deleting
    // null does nothing.
    delete panel_.data();
    DatabaseTest::TearDown();
}

void SignedInTest::typeKeys(QWidget* control, const QString& text)
{
    ASSERT_TRUE(control);
    focus(control);
    QTest::keyClicks(control, text);
}

void SignedInTest::pressKey(RecordList& list, Qt::Key key)
{
    auto* view = list.findChild<QTableView*>();
    ASSERT_TRUE(view);
    focus(view);
    QTest::keyClick(view, key);
}

void SignedInTest::storeFirstPatient()
{
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (1, 'Robles', 'Elena', '2026-01-01 10:00:00')"));
}

void SignedInTest::openFromPatientList(qint64 patientId, int page)
{
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Pacientes);
    panel().pacientes().PacientesLista(PatientListStatements::all());
    auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
    ASSERT_TRUE(patients);
    // Selecting the row is what makes the patient current, which is checked before the label is
    // clicked.
    patients->selectRow(patients->findRowByTag(QVariant(patientId)));
    ASSERT_EQ(Variables::mCurrentPacienteID, QString::number(patientId));
    NavigationLabel* label = panel().subNavigation().label(PageIndex::Pacientes, page);
    ASSERT_TRUE(label);
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), page);
}
