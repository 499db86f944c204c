/*
 * Dates the pregnancy of the note shown and keeps the patient's pregnancy record in step, through
 * a PregnancyRecord created afresh for each operation. EmbarazoNEComprobar brings the stored
 * answer into the note and then passes through EmbarazoNE, which may itself end the pregnancy, so
 * the switch is refreshed last. Methods that use the record check for an empty patient id first,
 * whereas dating on screen works without one. The chart buttons settle the start date before
 * showing the chart.
 */
#include "pregnancy/NotePregnancy.h"

#include "app/App.h"
#include "app/Variables.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"
#include "patients/PacientesPage.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "pregnancy/ControlPrenatal.h"
#include "pregnancy/EstudiosGO.h"
#include "pregnancy/PregnancyRecord.h"
#include "pregnancy/PregnancySwitch.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolTip>

namespace {

constexpr int ChartPage = 6;
const QString Yes = QStringLiteral("Si");

} // namespace

// The member order matters: field() searches m_page, so m_page must be initialised before
// m_fields, and m_selector and m_fields before m_switch.
NotePregnancy::NotePregnancy(NotasPage& page, Panel& panel, QStackedWidget* notePages)
    : QObject(&page)
    , m_page(page)
    , m_panel(panel)
    , m_notePages(notePages)
    , m_selector(page.findChild<SegmentedControl*>(QStringLiteral("SegmentedControlNEEmbarazo")))
    , m_fields{field("ne_fur"), field("ne_embarazo"), field("ne_gestacion"), field("ne_edadestimada"), field("ne_trimestre")}
    , m_switch(new PregnancySwitch(m_selector, m_fields, {[this] { EmbarazoNE(); }, true}, this))
    , m_chartStart(field("TextFieldFechaInicialEmb"))
{
    // An emptied FUR takes its dating with it; the answer and the record stay.
    connect(m_fields.lastPeriod, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            m_fields.clearDating();
    });
    const auto onPress = [this, &page](const char* name, void (NotePregnancy::*handler)()) {
        connect(page.findChild<IconButton*>(QLatin1String(name)), &IconButton::pressed, this, handler);
    };
    onPress("Canvas1", &NotePregnancy::Canvas1_MouseDown);
    onPress("CanvasPlanificacion4", &NotePregnancy::CanvasPlanificacion4_MouseDown);
    onPress("CanvasControlEmbarzo", &NotePregnancy::CanvasControlEmbarzo_MouseDown);
    onPress("CanvasControlPrenatal", &NotePregnancy::CanvasControlPrenatal_MouseDown);
    connect(page.findChild<QPushButton*>(QStringLiteral("PushButton23")), &QPushButton::clicked, this,
            &NotePregnancy::PushButton23_Action);
}

QLineEdit* NotePregnancy::field(const char* name) const
{
    auto* edit = m_page.findChild<QLineEdit*>(QLatin1String(name));
    Q_ASSERT_X(edit, "NotePregnancy::field", name);
    return edit;
}

void NotePregnancy::reportFailure(bool stored, const QString& error)
{
    if (!stored)
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
}

void NotePregnancy::showAnswer()
{
    m_switch->showAnswer();
}

void NotePregnancy::EmbarazoNE()
{
    const std::optional<PregnancyDating::Dating> dating =
        PregnancyDating::date(m_fields.lastPeriod->text(), Variables::ne_creacion);
    m_fields.showDating(dating);
    // A dating of exactly LastWeekOnANote is still kept; only a later week clears the note's
    // fields and selection and then the record. Without a dating nothing is ended.
    if (dating && dating->weeks > PregnancyDating::LastWeekOnANote) {
        m_fields.clearDating();
        m_selector->clearSelection();
        m_fields.answer->clear();
        NotasEliminarEmbarazo();
    }
    if (Variables::mCurrentPacienteID.isEmpty())
        return;
    // The trimester is read from the field, not from `dating`, so what is stored is what the
    // branch above left on the note.
    PregnancyRecord record(app().QelDB, Variables::mCurrentPacienteID);
    reportFailure(record.storeTrimester(m_fields.trimester->text()), record.error());
}

// Touches the record alone; the note's own fields are cleared by EmbarazoNE before it calls this.
void NotePregnancy::NotasEliminarEmbarazo()
{
    if (Variables::mCurrentPacienteID.isEmpty())
        return;
    PregnancyRecord record(app().QelDB, Variables::mCurrentPacienteID);
    reportFailure(record.endFromNote(), record.error());
}

void NotePregnancy::EmbarazoNEComprobar()
{
    if (Variables::mCurrentPacienteID.isEmpty())
        return;
    const PregnancyRecord record(app().QelDB, Variables::mCurrentPacienteID);
    m_fields.answer->setText(record.answer());
    // Only the exact text "Si" brings the FUR over; with another answer the note's FUR stays as it
    // is.
    if (m_fields.answer->text() == Yes) {
        m_fields.lastPeriod->setText(record.lastPeriod());
        EmbarazoNE();
    }
    // The switch tells what the note now holds, also when its dating has just ended the pregnancy.
    showAnswer();
}

// Without a birth date, or when no age can be worked out, nep_semanas keeps its text.
void NotePregnancy::CalcularSemanas()
{
    const std::optional<QDate> birth = m_panel.pacientes().shownBirthDate();
    if (!birth)
        return;
    if (const std::optional<QString> weeks = PregnancyDating::weeksOfAge(*birth, platform::clock().now()))
        field("nep_semanas")->setText(*weeks);
}

// Both callers set or store the start date before coming here.
void NotePregnancy::showChart()
{
    m_page.NEChart();
    m_notePages->setCurrentIndex(ChartPage);
}

void NotePregnancy::Canvas1_MouseDown()
{
    if (!Variables::mCurrentPacienteID.isEmpty()) {
        const PregnancyRecord record(app().QelDB, Variables::mCurrentPacienteID);
        // The first ten characters hold the yyyy-MM-dd part; cutting there keeps a time after it
        // from making the parse fail.
        const QDate start = QDate::fromString(record.chartStart().left(10), QStringLiteral("yyyy-MM-dd"));
        // Another patient's start date must not stay behind for "Generar" to store.
        m_chartStart->setText(start.isValid() ? start.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
    showChart();
}

// A start date that cannot be read is not stored, yet the chart is shown all the same.
void NotePregnancy::PushButton23_Action()
{
    const std::optional<QDate> start = PregnancyDating::dayFirst(m_chartStart->text());
    if (start && !Variables::mCurrentPacienteID.isEmpty()) {
        PregnancyRecord record(app().QelDB, Variables::mCurrentPacienteID);
        reportFailure(record.storeChartStart(*start), record.error());
    }
    showChart();
}

void NotePregnancy::CanvasPlanificacion4_MouseDown()
{
    QToolTip::hideText();
    EstudiosGO::openForNote(&m_panel, m_panel.state().mCurrentNotaID, EstudiosGO::GynaecologicalStudies,
                            QStringLiteral("Estudios Ginecológicos"));
}

// The same form as the studies button opens, on its other page; both are keyed by the note, so
// closing writes to the note's row.
void NotePregnancy::CanvasControlEmbarzo_MouseDown()
{
    QToolTip::hideText();
    EstudiosGO::openForNote(&m_panel, m_panel.state().mCurrentNotaID, EstudiosGO::PregnancyCheck,
                            QStringLiteral("Control de Embarazo"));
}

void NotePregnancy::CanvasControlPrenatal_MouseDown()
{
    QToolTip::hideText();
    ControlPrenatal::open(&m_panel, Variables::mCurrentPacienteID);
}
