/*
 * Ties the pregnancy controls, found by name on the history page, to the dating calculation and to
 * the two windows opened from there. The switch and EmbarazoHC work with the same set of fields,
 * and each opener stores the history before its window reads the row.
 */
#include "pregnancy/HistoryPregnancy.h"

#include "app/Variables.h"
#include "history/HistoriaClinicaPage.h"
#include "mainwindow/Panel.h"
#include "pregnancy/ControlPrenatal.h"
#include "pregnancy/EstudiosGO.h"
#include "pregnancy/PregnancySwitch.h"
#include "widgets/SegmentedControl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

namespace {

// The assertion carries the control's name, so a debug build reports which one the page lacks.
QLineEdit* field(const HistoriaClinicaPage& page, const char* name)
{
    auto* edit = page.findChild<QLineEdit*>(QLatin1String(name));
    Q_ASSERT_X(edit, "HistoryPregnancy", name);
    return edit;
}

} // namespace

// m_fields must stay declared before m_switch, whose initialiser uses it. The page is the parent
// and destroys this object, which keeps m_page valid.
HistoryPregnancy::HistoryPregnancy(HistoriaClinicaPage& page, Panel& panel)
    : QObject(&page)
    , m_page(page)
    , m_panel(panel)
    , m_fields{field(page, "hc_fur"), field(page, "hc_embarazo"), field(page, "hc_gestacion"),
               field(page, "hc_edadestimada"), field(page, "hc_trimestre")}
    , m_switch(new PregnancySwitch(page.findChild<SegmentedControl*>(QStringLiteral("SegmentedControlHCEmbarazo")),
                                   m_fields, {[this] { EmbarazoHC(); }, false}, this))
{
    connect(page.findChild<QPushButton*>(QStringLiteral("PushButton1")), &QPushButton::clicked, this,
            &HistoryPregnancy::openStudies);
    connect(page.findChild<QPushButton*>(QStringLiteral("PushButton2")), &QPushButton::clicked, this,
            &HistoryPregnancy::openPrenatalChecklist);
}

// A FUR that cannot be read gives no dating, and that empty result is handed to the fields too.
void HistoryPregnancy::EmbarazoHC()
{
    m_fields.showDating(PregnancyDating::date(m_fields.lastPeriod->text(), Variables::pcreacion));
}

// Both windows read the patient's row: what was typed on the history is stored first.
void HistoryPregnancy::openStudies()
{
    QToolTip::hideText();
    m_page.PacientesGuardarHC();
    EstudiosGO::openForHistory(&m_panel, Variables::mCurrentPacienteID);
}

void HistoryPregnancy::openPrenatalChecklist()
{
    QToolTip::hideText();
    m_page.PacientesGuardarHC();
    ControlPrenatal::open(&m_panel, Variables::mCurrentPacienteID);
}
