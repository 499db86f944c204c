/*
 * Gives the history tests one patient row and the means to fill it, show it, edit it and read it
 * back. SetUp inserts the row, storeValues writes it by SQL, openHistory brings it onto the page,
 * and shown and type reach the controls through control(). storedRow reads the database directly
 * and not the page, so what was saved is judged independently of what is displayed.
 */
#include "HistoryTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "history/HistoryColumns.h"
#include "history/HistoryControls.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"

#include <QStackedWidget>

#include <QPlainTextEdit>

void HistoryTest::SetUp()
{
    SignedInTest::SetUp();
    if (HasFatalFailure())
        return;
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, creacion) VALUES (?, 'Luna', "
                           "'2026-03-15 09:00:00')"),
            {QLatin1String(PatientId)});
}

QMap<QString, QString> HistoryTest::everyHistoryValue()
{
    QMap<QString, QString> values;
    for (const auto* group : {&HistoryColumns::familyAndHabits(), &HistoryColumns::adultHistory(),
                              &HistoryColumns::ophthalmology(), &HistoryColumns::vitalsToTreatment(),
                              &HistoryColumns::paediatrics()}) {
        // Blanks and line breaks must come back as stored.
        for (const auto& [column, control] : *group)
            values[QLatin1String(column)] = QStringLiteral(" %1 válido ").arg(QLatin1String(column));
    }
    // Selector answers, one of each kind, and the texts that select nothing.
    values[QStringLiteral("hc_alcoholismo")] = QStringLiteral("Si");
    values[QStringLiteral("hc_drogas")] = QStringLiteral("No"); // with a stored detail, kept
    values[QStringLiteral("hcps_cocaina")] = QStringLiteral("Ocasional");
    values[QStringLiteral("hc_habitacion")] = QStringLiteral("Ocasional");
    values[QStringLiteral("hc_inmunizaciones")] = QStringLiteral("Incompletas");
    // The trailing blank sets this apart from a plain "Si" and has to survive the round trip.
    values[QStringLiteral("hc_tabaquismo")] = QStringLiteral("Si ");
    values[QStringLiteral("hc_embarazo")] = QStringLiteral("Si");
    values[QStringLiteral("hc_infertilidad")] = QStringLiteral("No");
    values[QStringLiteral("hc_infertilidadetapa")] = QStringLiteral("2ª");
    values[QStringLiteral("hc_menopausia")] = QStringLiteral("");
    // Longer than the blood-pressure box takes, and a FUR that is no date.
    values[QStringLiteral("hc_ta")] = QStringLiteral("1200");
    values[QStringLiteral("hc_ta2")] = QStringLiteral("80");
    values[QStringLiteral("hc_fur")] = QStringLiteral("no es fecha");
    values[QStringLiteral("hc_peso")] = QStringLiteral("70");
    values[QStringLiteral("hc_talla")] = QStringLiteral("175");
    // Weight 70 and height 175 would compute to 22.86, so a page that recalculated the index on
    // showing or saving would replace this text and be noticed.
    values[QStringLiteral("hc_imc")] = QStringLiteral("escrito a mano");
    values[QStringLiteral("hc_grupo")] = QStringLiteral("Z+");
    values[QStringLiteral("hc_otros")] = QStringLiteral("línea 1\n\tlínea 2\n");
    return values;
}

// Placeholders and bound values are built in the same pass, so they match by position, with the
// patient's key last for the WHERE. A single hc_peso gives `SET "hc_peso"=? WHERE paciente_ID=?`
// bound to "70" and "7". The map must not be empty, because SET needs at least one column.
void HistoryTest::storeValues(const QMap<QString, QString>& values)
{
    QStringList settings;
    QVariantList bound;
    for (auto it = values.begin(); it != values.end(); ++it) {
        settings << QStringLiteral("\"%1\"=?").arg(it.key());
        bound << it.value();
    }
    bound << QLatin1String(PatientId);
    execute(QStringLiteral("UPDATE paciente SET %1 WHERE paciente_ID=?").arg(settings.join(QLatin1Char(','))), bound);
}

QMap<QString, QVariant> HistoryTest::storedRow()
{
    QStringList columns;
    // The column names come from the table itself, so the snapshot also covers columns that the
    // page does not show, and a stray write to one of them is caught.
    std::optional<RecordSet> info = reader().SQLSelect(QStringLiteral("PRAGMA table_info(paciente)"));
    for (; info && !info->AfterLastRow(); info->MoveNext())
        columns << info->Text(QStringLiteral("name"));
    QMap<QString, QVariant> row;
    std::optional<RecordSet> record =
        reader().SQLSelect(QStringLiteral("SELECT * FROM paciente WHERE paciente_ID=?"), {QLatin1String(PatientId)});
    EXPECT_TRUE(record && !record->AfterLastRow());
    // EXPECT_TRUE lets the function go on, so the missing row is caught again here before any
    // column is read.
    if (!record || record->AfterLastRow())
        return row;
    // Values are kept as raw bytes, so blanks and line breaks take part in the comparison, and a
    // NULL stays distinct from an empty text.
    for (const QString& column : columns)
        row[column] = record->IsNull(column) ? QVariant() : QVariant(record->Bytes(column));
    return row;
}

void HistoryTest::openHistory(int specialty)
{
    // openForCurrentPatient takes no arguments, so the specialty and the patient's key have to be
    // in place before it is called.
    app().Especialidad = specialty;
    Variables::mCurrentPacienteID = QLatin1String(PatientId);
    // As the sub-navigation opens it, arriving from another page (which lays the window out for
    // the specialty), without that page's own save.
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Vacia);
    page().openForCurrentPatient();
    // Having gone through Vacia makes this a real change of index even when the history was
    // already open, as in tests that call openHistory in a loop. QStackedWidget signals a change
    // only when the index differs.
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::HistoriaClinica);
}

QWidget* HistoryTest::control(const QString& name)
{
    if (name.startsWith(QStringLiteral("hc_ahf("))) {
        // The prefix "hc_ahf(" is seven characters long, so the digit stands at position 7:
        // "hc_ahf(1)" gives 1. Both areas share the object name "hc_ahf" and are told apart only
        // by their "index" property.
        const int index = name.mid(7, 1).toInt();
        for (auto* area : page().findChildren<QPlainTextEdit*>(QStringLiteral("hc_ahf"))) {
            if (area->property("index").toInt() == index)
                return area;
        }
        ADD_FAILURE() << "no family-history area " << index;
        return nullptr;
    }
    QWidget* found = page().findChild<QWidget*>(name);
    EXPECT_TRUE(found) << "no control " << name.toStdString();
    return found;
}

QString HistoryTest::shown(const QString& name)
{
    QWidget* shownIn = control(name);
    // control() has already recorded a failure for a missing name; the empty text merely lets the
    // test carry on without a null pointer.
    return shownIn ? HistoryControls::text(shownIn) : QString();
}

void HistoryTest::type(const QString& name, const QString& text)
{
    if (QWidget* typedIn = control(name))
        HistoryControls::setText(typedIn, text);
}
