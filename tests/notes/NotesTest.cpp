/*
 * Drives the notes page for the tests and reads the database behind it. SetUp adds the patient
 * that the notes belong to, storeNote adds rows, and openNotes then reaches the page by way of the
 * patient list. From there shown and type work on the page's controls by name, while storedNote
 * bypasses the page and reads the table. Rows stored after openNotes need a list refill before
 * they can be picked.
 */
#include "NotesTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoryControls.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/SubNavigation.h"
#include "patients/PacientesPage.h"
#include "patients/PatientListStatements.h"
#include "widgets/RecordList.h"

#include <QStackedWidget>
#include <QTest>

void NotesTest::SetUp()
{
    SignedInTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this check stops the
    // insert from running on a half-built window.
    if (HasFatalFailure())
        return;
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (?, 'Luna', 'Ana', '2026-03-15 09:00:00')"),
            {PatientId});
}

RecordList& NotesTest::list()
{
    return *find<RecordList>(QStringLiteral("ListboxNotas"));
}

// Names, marks and values grow in step, so the nth mark always binds the nth value. Column names
// go into the SQL text as given and must be real columns of ne other than the four fixed ones.
// With only ne_motivo added, the statement lists five names and five marks.
void NotesTest::storeNote(int id, int idn, const QString& date, const QMap<QString, QVariant>& columns, int patient)
{
    QStringList names{QStringLiteral("ne_ID"), QStringLiteral("ne_IDn"), QStringLiteral("paciente_ID"),
                      QStringLiteral("ne_fecha")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    QVariantList values{id, idn, patient, date};
    for (auto column = columns.begin(); column != columns.end(); ++column) {
        names << column.key();
        marks << QStringLiteral("?");
        values << column.value();
    }
    execute(QStringLiteral("INSERT INTO ne (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
}

// The specialty is set before the page is reached, because it decides which controls the page
// uses. The assertions here end only this function; a calling test carries on after a failure.
void NotesTest::openNotes(int specialty, int from)
{
    app().Especialidad = specialty;
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Pacientes);
    PacientesPage& patients = panel().pacientes();
    patients.PacientesLista(PatientListStatements::all());
    auto* patientList = find<RecordList>(QStringLiteral("ListboxPacientes"));
    patientList->selectRow(patientList->findRowByTag(QVariant(qint64(PatientId))));
    ASSERT_EQ(Variables::mCurrentPacienteID, QString::number(PatientId));
    // The label clicked below belongs to page `from`, so that page is brought up first unless the
    // patient list already is that page.
    if (from != PageIndex::Pacientes)
        panel().subNavigation().go(PageIndex::Pacientes, from);
    NavigationLabel* label = panel().subNavigation().label(from, PageIndex::Notas);
    ASSERT_TRUE(label);
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), int(PageIndex::Notas));
}

QString NotesTest::shown(const QString& name)
{
    QWidget* control = page().findChild<QWidget*>(name);
    // ASSERT_TRUE needs a void function, so a missing control is recorded as a failure and read as
    // empty text.
    EXPECT_TRUE(control) << "no control " << name.toStdString();
    return control ? HistoryControls::text(control) : QString();
}

void NotesTest::type(const QString& name, const QString& text)
{
    QWidget* control = page().findChild<QWidget*>(name);
    ASSERT_TRUE(control) << "no control " << name.toStdString();
    HistoryControls::setText(control, text);
}

// Column names come from the table itself, so a newly added column is compared without touching
// the tests. A missing note gives an empty map, whereas a stored one has an entry even for its
// NULL columns.
QMap<QString, QVariant> NotesTest::storedNote(int id)
{
    QStringList columns;
    std::optional<RecordSet> info = reader().SQLSelect(QStringLiteral("PRAGMA table_info(ne)"));
    for (; info && !info->AfterLastRow(); info->MoveNext())
        columns << info->Text(QStringLiteral("name"));
    QMap<QString, QVariant> row;
    std::optional<RecordSet> record = reader().SQLSelect(QStringLiteral("SELECT * FROM ne WHERE ne_ID=?"), {id});
    if (!record || record->AfterLastRow())
        return row;
    // Values are kept as raw bytes, so comparisons see exactly what is stored; callers use
    // toString() to get text.
    for (const QString& column : columns)
        row[column] = record->IsNull(column) ? QVariant() : QVariant(record->Bytes(column));
    return row;
}

QList<qint64> NotesTest::listedKeys()
{
    QList<qint64> keys;
    for (int row = 0; row < list().rowCount(); ++row)
        keys << list().rowTag(row).toLongLong();
    return keys;
}
