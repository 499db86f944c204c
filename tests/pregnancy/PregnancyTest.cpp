/*
 * Provides the steps the pregnancy tests share: it adds the patient, drives the main window
 * through its controls by name, and reads the stored rows back through a query of its own. Pages
 * are opened by way of the patient list, after the base class has signed in. The readers give a
 * recognisable value when a control is missing, while the steps that act stop with a fatal
 * failure.
 */
#include "PregnancyTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoryControls.h"
#include "mainwindow/PageIndex.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QTest>

void PregnancyTest::SetUp()
{
    SignedInTest::SetUp();
    // A fatal failure in the base only returns from the base, so without this check the insert
    // would run on an unfinished set-up.
    if (HasFatalFailure())
        return;
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (?, 'Luna', 'Ana', '2026-03-15 09:00:00')"),
            {PatientId});
}

void PregnancyTest::openPage(int page)
{
    // Set before the page opens, so that the page is opened under this specialty.
    app().Especialidad = 1;
    openFromPatientList(PatientId, page);
}

void PregnancyTest::newNote()
{
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas76")), Qt::LeftButton);
}

QString PregnancyTest::shown(const QString& name)
{
    QWidget* control = find<QWidget>(name);
    return control ? HistoryControls::text(control) : QString();
}

void PregnancyTest::type(const QString& name, const QString& text)
{
    QWidget* control = find<QWidget>(name);
    ASSERT_TRUE(control);
    HistoryControls::setText(control, text);
}

void PregnancyTest::clickSegment(const QString& selector, int segment)
{
    auto* control = find<SegmentedControl>(selector);
    ASSERT_TRUE(control);
    // Says plainly why a click would have no effect, instead of leaving a later check to fail.
    ASSERT_TRUE(control->isEnabled()) << selector.toStdString() << " is disabled";
    QTest::mouseClick(control->segment(segment), Qt::LeftButton);
}

int PregnancyTest::selectedSegment(const QString& selector)
{
    auto* control = find<SegmentedControl>(selector);
    // -2 marks a missing control, apart from the -1 of a switch with nothing selected.
    return control ? control->selectedIndex() : -2;
}

QStringList PregnancyTest::pregnancyRows(int patient)
{
    QStringList rows;
    std::optional<RecordSet> found = reader().SQLSelect(
        QStringLiteral("SELECT embarazo, fur, trimestre, reporte_fecha_inicial FROM embarazo WHERE paciente_id=? "
                       "ORDER BY embarazo_id"),
        {patient});
    for (; found && !found->AfterLastRow(); found->MoveNext()) {
        QStringList columns;
        for (const char* column : {"embarazo", "fur", "trimestre", "reporte_fecha_inicial"}) {
            const QString name = QLatin1String(column);
            columns << (found->IsNull(name) ? QStringLiteral("null") : found->Text(name));
        }
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

QString PregnancyTest::daysBeforeToday(int days)
{
    // 20 gives "23/02/2026"; a negative number gives a day after the pinned one.
    return pinnedNow().date().addDays(-days).toString(QStringLiteral("dd/MM/yyyy"));
}
