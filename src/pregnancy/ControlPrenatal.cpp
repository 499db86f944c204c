/*
 * Shows one patient's prenatal checklist in a window over its owner and stores it when the window
 * closes. open builds the window, Mostrar asks for the patient's row, and showRow fills the
 * controls when it arrives. m_checklist holds the marks and risk answers as stored until a click
 * changes one, while the two text fields keep their own text; current() joins both for saving and
 * printing. m_rowShown guards the store: with a patient set, Guardar writes nothing until that
 * patient's row has been shown.
 */
#include "pregnancy/ControlPrenatal.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "database/QelDatabase.h"
#include "database/WritesWhileWindowDraws.h"
#include "patients/PatientColumnsRead.h"
#include "patients/PatientRow.h"
#include "platform/Dialogs.h"
#include "platform/SystemLog.h"
#include "pregnancy/PrenatalSheet.h"
#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"
#include "widgets/Placed.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/TypingHold.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolTip>

#include <stdexcept>

namespace {

// These are the values written to the database and compared letter for letter when a row is shown;
// Yes and No are the radio buttons' captions too, so changing one changes both.
const QString Mark = QStringLiteral("X");
const QString Yes = QStringLiteral("Si");
const QString No = QStringLiteral("No");
// The ids the buttons get in their group, by which showRisk and riskAnswer find them.
enum RiskButton : int { YesButton = 0, NoButton = 1 };

// A check box without a caption that answers a click anywhere on its box, not only on the mark.
class MarkBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

QLabel* caption(const QString& name, const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* label = placed(new QLabel(text, parent), geometry);
    label->setObjectName(name);
    CaptionFont::apply(label);
    return label;
}

} // namespace

ControlPrenatal::ControlPrenatal(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_row(new PatientColumnsRead(app().QelDB, this))
    , m_typing(new TypingHold(this))
{
    // Connected before Mostrar can start a read, so that no answer goes unheard.
    connect(m_row, &PatientColumnsRead::arrived, this, &ControlPrenatal::showRow);
    SecondaryWindow::setUp(this, QStringLiteral("ControlPrenatal"), QStringLiteral("EstudiosGO"), QSize(757, 388));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(64, 64);

    SecondaryWindow::heading(QStringLiteral("Control Prenatal"), this, QRect(33, 10, 704, 71));

    // The controls must exist before Mostrar runs, since Limpiar and showChecklist use them
    // without a check.
    buildChecks();
    buildRisks();
    buildTexts();

    auto* saveAndLeave = placedIcon("Canvas2", Pictures::regresar_c(), "Guardar y Salir", this, QPoint(33, 338));
    connect(saveAndLeave, &IconButton::pressed, this, &ControlPrenatal::Canvas2_MouseDown);
    auto* print = placedIcon("Canvas1", Pictures::imprimir_b(), "Imprimir", this, QPoint(83, 338));
    connect(print, &IconButton::pressed, this, &ControlPrenatal::Imprimir);

    // Hidden and disabled, so out of the user's reach: it carries the checked state that Imprimir
    // passes on to the sheet.
    m_printDialog = placed(new QCheckBox(QStringLiteral("Untitled"), this), QRect(407, -48, 100, 20));
    m_printDialog->setObjectName(QStringLiteral("CheckBoxImpresion"));
    m_printDialog->setChecked(true);
    m_printDialog->setEnabled(false);
    m_printDialog->hide();
}

void ControlPrenatal::buildChecks()
{
    constexpr int captionTops[] = {104, 135, 166, 197, 227, 257, 287};
    constexpr int boxTops[] = {108, 139, 169, 199, 229, 259, 289};
    const auto& checks = PrenatalChecklist::checks();
    for (int n = 0; n < PrenatalChecklist::CheckCount; ++n) {
        const PrenatalChecklist::Check& check = checks[size_t(n)];
        // The first seven checks fill the left column and the rest the right one: n = 9 gives row
        // 2, with its caption at 166 and its box at 169. Both tables have seven rows, so more than
        // 14 checks would read past their ends.
        const bool first = n < 7;
        const int row = first ? n : n - 7;
        caption(QLatin1String(check.label), QString::fromUtf8(check.caption), this,
                QRect(first ? 33 : 222, captionTops[row], 118, 23));
        auto* box = placed(new MarkBox(this), QRect(first ? 152 : 327, boxTops[row], 50, 20));
        box->setObjectName(QLatin1String(check.checkBox));
        // Only the user's click changes the mark: showing a stored value leaves it as stored.
        connect(box, &QCheckBox::clicked, this, [this, n](bool ticked) { m_checklist.marks[size_t(n)] = ticked ? Mark : QString(); });
        // One index ties the box, its mark and its entry in checks() together; loading, showing
        // and saving all rely on it.
        m_checks[size_t(n)] = box;
    }
}

void ControlPrenatal::buildRisks()
{
    // `answer` points into m_checklist. It stays good when Limpiar empties the list, because that
    // assigns to the same member rather than replacing it.
    const auto riskGroup = [this](const char* boxName, const char* setName, int top, QString* answer) {
        auto* box = placed(new QGroupBox(this), QRect(389, top, 168, 36));
        box->setObjectName(QLatin1String(boxName));
        auto* group = new QButtonGroup(box);
        for (int index : {YesButton, NoButton}) {
            auto* button = placed(new QRadioButton(index == YesButton ? Yes : No, box),
                                  QRect(index == YesButton ? 9 : 102, 10, 46, 20));
            // The two buttons of a set share its name; the set tells them apart by index.
            button->setObjectName(QLatin1String(setName));
            CaptionFont::apply(button);
            group->addButton(button, index);
        }
        // buttonClicked comes from a user's click and not from setChecked, so showing a stored
        // answer never rewrites it.
        connect(group, &QButtonGroup::buttonClicked, this, [group, answer] { *answer = riskAnswer(group); });
        return group;
    };
    caption(QStringLiteral("GrupoSanguineo"), QStringLiteral("Riesgo Parto Pretermino:"), this, QRect(389, 98, 168, 23));
    // The accent the caption's own text lacks, laid over its "e".
    caption(QStringLiteral("GrupoSanguineo2"), QStringLiteral("´"), this, QRect(497, 97, 10, 23));
    m_pretermRisk = riskGroup("GroupBox1", "RadioButtonRPP", 127, &m_checklist.pretermRisk);
    caption(QStringLiteral("GrupoSanguineo1"), QStringLiteral("Riesgo Preeclampsia:"), this, QRect(389, 166, 168, 23));
    m_preeclampsiaRisk = riskGroup("GroupBox2", "RadioButtonRP2", 191, &m_checklist.preeclampsiaRisk);
}

void ControlPrenatal::buildTexts()
{
    // The column's name serves as the field's object name too.
    const auto text = [this](const char* name, int top) {
        auto* field = placed(new QLineEdit(this), QRect(505, top, 213, 22));
        field->setObjectName(QLatin1String(name));
        field->setFont(QFont(QStringLiteral("Avenir Next")));
        return field;
    };
    caption(QStringLiteral("CP17"), QStringLiteral("EMP:"), this, QRect(389, 239, 118, 23));
    m_emp = text(PrenatalChecklist::EmpColumn, 241);
    caption(QStringLiteral("CP18"), QStringLiteral("Edad gestacional:"), this, QRect(389, 269, 148, 23));
    m_gestationalAge = text(PrenatalChecklist::GestationalAgeColumn, 269);
}

ControlPrenatal* ControlPrenatal::open(QWidget* owner, const QString& patientId)
{
    auto* window = new ControlPrenatal(owner);
    // The read starts before the window is shown, so a window still waiting for its row comes up
    // with its controls already disabled.
    window->Mostrar(patientId);
    SecondaryWindow::showOver(window, owner);
    return window;
}

// Empties the checklist and the two text fields but does not touch the check boxes or radio
// buttons; showChecklist brings those into line.
void ControlPrenatal::Limpiar()
{
    m_checklist = PrenatalChecklist();
    m_emp->clear();
    m_gestationalAge->clear();
}

void ControlPrenatal::Mostrar(const QString& patientId)
{
    Limpiar();
    m_patientName.clear();
    PacienteID = patientId;
    // Without a patient there is no row to wait for: the empty checklist is shown at once, and
    // Guardar later returns on the empty key.
    m_rowShown = patientId.isEmpty();
    if (m_rowShown) {
        showChecklist();
        return;
    }
    // The key is read along with the values so that showRow can tell whether the row belongs to
    // the patient now in PacienteID.
    QStringList columns{QStringLiteral("paciente_ID"), QStringLiteral("paciente_apellidos"), QStringLiteral("paciente_nombre"),
                        QLatin1String(PrenatalChecklist::PretermColumn), QLatin1String(PrenatalChecklist::PreeclampsiaColumn),
                        QLatin1String(PrenatalChecklist::EmpColumn), QLatin1String(PrenatalChecklist::GestationalAgeColumn)};
    for (const auto& check : PrenatalChecklist::checks())
        columns << QLatin1String(check.column);
    m_row->read(patientId, columns);
    // Only an outstanding answer locks the controls. showRow unlocks them and ends the typing
    // hold, with drop after a failed read and release after a good one.
    if (m_row->pending()) {
        setControlsEnabled(false);
        m_typing->hold({m_emp, m_gestationalAge});
    }
}

void ControlPrenatal::showRow(const QueryRows& rows)
{
    // Enabled before the outcome is looked at, so a failed read does not leave the controls
    // locked. m_rowShown stays false in that case, and closing then stores nothing.
    setControlsEnabled(true);
    if (!rows.read()) {
        m_typing->drop();
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + rows.errorMessage);
        return;
    }
    // value() gives an empty list when there is no row and an empty string for a cell out of
    // range, so neither step needs a bounds check.
    const QStringList cells = rows.rows.value(0);
    const auto text = [&](const char* column) { return cells.value(rows.columnIndex(QLatin1String(column))); };
    // A key without a row leaves the checklist empty, and nothing to store.
    if (!rows.rows.isEmpty() && text("paciente_ID") == PacienteID) {
        const auto& checks = PrenatalChecklist::checks();
        for (int n = 0; n < PrenatalChecklist::CheckCount; ++n)
            m_checklist.marks[size_t(n)] = text(checks[size_t(n)].column);
        m_checklist.pretermRisk = text(PrenatalChecklist::PretermColumn);
        m_checklist.preeclampsiaRisk = text(PrenatalChecklist::PreeclampsiaColumn);
        // These two go straight into their fields and not into m_checklist; current() reads them
        // back from there.
        m_emp->setText(text(PrenatalChecklist::EmpColumn));
        m_gestationalAge->setText(text(PrenatalChecklist::GestationalAgeColumn));
        m_patientName = text("paciente_apellidos") + QLatin1Char(' ') + text("paciente_nombre");
        m_rowShown = true;
    }
    showChecklist();
    // Released last, when the stored texts are already in the fields.
    m_typing->release();
}

// The two icon buttons are left out, so the window can still be closed while the row is on its
// way.
void ControlPrenatal::setControlsEnabled(bool enabled)
{
    for (QCheckBox* check : m_checks)
        check->setEnabled(enabled);
    for (QButtonGroup* risk : {m_pretermRisk, m_preeclampsiaRisk}) {
        for (QAbstractButton* button : risk->buttons())
            button->setEnabled(enabled);
    }
    m_emp->setEnabled(enabled);
    m_gestationalAge->setEnabled(enabled);
}

void ControlPrenatal::showChecklist()
{
    // A stored mark that is neither empty nor "X", such as "x", leaves its box as it was. It stays
    // in m_checklist, so saving writes "x" back unless the user clicks that box.
    for (int n = 0; n < PrenatalChecklist::CheckCount; ++n) {
        const QString& mark = m_checklist.marks[size_t(n)];
        if (mark.isEmpty())
            m_checks[size_t(n)]->setChecked(false);
        else if (mark == Mark)
            m_checks[size_t(n)]->setChecked(true);
    }
    showRisk(m_preeclampsiaRisk, m_checklist.preeclampsiaRisk);
    showRisk(m_pretermRisk, m_checklist.pretermRisk);
}

// Checks the button that matches the answer, or clears both for an empty one. Any other text, such
// as "SI", changes no button and stays in m_checklist as stored.
void ControlPrenatal::showRisk(QButtonGroup* risk, const QString& answer)
{
    if (answer.isEmpty()) {
        // An exclusive group keeps one button checked; none is only possible while it is not.
        risk->setExclusive(false);
        for (QAbstractButton* button : risk->buttons())
            button->setChecked(false);
        // Exclusive again, so the user's next click leaves a single answer.
        risk->setExclusive(true);
    } else if (answer == Yes) {
        risk->button(YesButton)->setChecked(true);
    } else if (answer == No) {
        risk->button(NoButton)->setChecked(true);
    }
}

// Gives the text to store for the checked button, or an empty string when neither is checked,
// which showRisk turns back into two clear buttons.
QString ControlPrenatal::riskAnswer(const QButtonGroup* risk)
{
    if (risk->button(NoButton)->isChecked())
        return No;
    return risk->button(YesButton)->isChecked() ? Yes : QString();
}

// The copy is needed because m_checklist does not follow typing: its emp and gestationalAge are
// filled in here alone.
PrenatalChecklist ControlPrenatal::current() const
{
    PrenatalChecklist shown = m_checklist;
    shown.emp = m_emp->text();
    shown.gestationalAge = m_gestationalAge->text();
    return shown;
}

// True means the window may close, not that something was written: it is also the answer when
// there is no patient, no shown row or no row left. Only a failed open or update gives false,
// after a message.
bool ControlPrenatal::Guardar()
{
    QelDatabase& database = app().QelDB;
    if (PacienteID.isEmpty())
        return true;
    // Until the row is shown the window holds nothing of it to store.
    if (!m_rowShown)
        return true;
    // A row of the key alone: the update writes only the checklist, never reading the photo.
    std::optional<RecordSet> row = PatientRow::editable(database, PacienteID);
    if (!row) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
        return false;
    }
    // A patient deleted since the window opened has no row left to write to.
    if (row->AfterLastRow())
        return true;
    const PrenatalChecklist checklist = current();
    // Edit comes before the assignments, and nothing is stored until Update. Every checklist
    // column is assigned, changed or not.
    row->Edit();
    const auto& checks = PrenatalChecklist::checks();
    for (int n = 0; n < PrenatalChecklist::CheckCount; ++n)
        row->Assign(QLatin1String(checks[size_t(n)].column), checklist.marks[size_t(n)]);
    row->Assign(QLatin1String(PrenatalChecklist::PretermColumn), checklist.pretermRisk);
    row->Assign(QLatin1String(PrenatalChecklist::PreeclampsiaColumn), checklist.preeclampsiaRisk);
    row->Assign(QLatin1String(PrenatalChecklist::EmpColumn), checklist.emp);
    row->Assign(QLatin1String(PrenatalChecklist::GestationalAgeColumn), checklist.gestationalAge);
    // The engine writes the row whole, a camera's photo with it: longer than a frame.
    const bool stored = storeWhileWindowDraws(database, [&] { return row->Update(); });
    // Closed whether or not the update succeeded; `stored` keeps the outcome for the message and
    // the caller.
    row->Close();
    if (!stored)
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
    return stored;
}

void ControlPrenatal::Canvas2_MouseDown()
{
    QToolTip::hideText();
    // No save here: close() leads to closeEvent, which stores, so saving here as well would write
    // the row twice.
    close();
}

// Every way out stores, as "Guardar y Salir" does; a failed save keeps the window open with what
// the user ticked and typed.
void ControlPrenatal::closeEvent(QCloseEvent* event)
{
    if (!Guardar()) {
        event->ignore();
        return;
    }
    // Cleared only after Guardar succeeded; done earlier, it would store an empty checklist or
    // lose the input that a failed save must keep.
    Limpiar();
    QWidget::closeEvent(event);
}

// Prints what the window holds now, typed text not yet saved included, and stores nothing.
void ControlPrenatal::Imprimir()
{
    // Whatever the layout runs into ends this printout, never the window or what it holds.
    try {
        PrenatalSheet::print(m_patientName, current(), m_printDialog->isChecked());
    } catch (const std::exception& failure) {
        // The same reason goes to the system log and to the user.
        const QString reason = QString::fromStdString(failure.what());
        platform::systemLog().write(QStringLiteral("Prenatal sheet failed: ") + reason);
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + reason);
    }
}
