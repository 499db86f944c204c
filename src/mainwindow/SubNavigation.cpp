#include "mainwindow/SubNavigation.h"

#include "app/Variables.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/PanelState.h"
#include "mainwindow/PatientRecordPage.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>

namespace {

const QString NoPatient = QStringLiteral("¡Selecciona un paciente, para continuar!");

struct Target {
    const char* name;
    const char* caption;
};
constexpr Target Targets[SubNavigation::PageCount] = {
    {"MenuPacientes", "Pacientes"},
    {"MenuHC", "Historia Clínica"},
    {"MenuNE", "Notas Evolución"},
    {"MenuRecetas", "Recetas"},
    {"MenuIMG", "Imágenes"},
};

} // namespace

SubNavigation::SubNavigation(Pages pages, PanelState& state, EmptyStateOverlay& overlay, ShowPage showPage,
                             QObject* parent)
    : QObject(parent)
    , m_pages(pages)
    , m_state(state)
    , m_overlay(overlay)
    , m_showPage(std::move(showPage))
{
    for (int page = 0; page < PageCount; ++page)
        addLabels(page);
    setPatientLabelsEnabled(false);
}

// The patient page's labels are "MenuHC" …; those of page n are "MenuPacientes<n+1>", "MenuHC<n+1>" ….
void SubNavigation::addLabels(int onPage)
{
    const QString suffix = onPage == PageIndex::Pacientes ? QString() : QString::number(onPage + 1);
    for (int target = 0; target < PageCount; ++target) {
        if (onPage == PageIndex::Pacientes && target == PageIndex::Pacientes)
            continue;
        auto* label = new NavigationLabel(QLatin1String(Targets[target].name) + suffix,
                                          QString::fromUtf8(Targets[target].caption), m_pages[onPage]);
        m_pages[onPage]->navigationArea()->addWidget(label);
        connect(label, &NavigationLabel::activated, this, [this, onPage, target] { go(onPage, target); });
        m_labels[onPage][target] = label;
    }
    // The labels stand in the page's header, above its controls: Tab reaches them first, as a
    // reader does, although they are made after the page. They go right after the last control
    // that takes the keyboard before the page's own.
    QWidget* previous = m_pages[onPage];
    do
        previous = previous->previousInFocusChain();
    while (previous->focusPolicy() == Qt::NoFocus && previous != m_pages[onPage]);
    for (NavigationLabel* label : m_labels[onPage]) {
        if (label) {
            QWidget::setTabOrder(previous, label);
            previous = label;
        }
    }
}

void SubNavigation::setPatientLabelsEnabled(bool enabled)
{
    for (NavigationLabel* label : m_labels[PageIndex::Pacientes]) {
        if (label)
            label->setEnabled(enabled);
    }
}

void SubNavigation::go(int from, int to)
{
    const bool leaving = from != to;
    QString refusal;
    if (to != PageIndex::Pacientes && Variables::mCurrentPacienteID.isEmpty())
        refusal = NoPatient;
    else if (leaving)
        refusal = m_pages[from]->refusalToLeave();

    if (!refusal.isEmpty()) {
        platform::dialogs().MsgBox(refusal);
    } else {
        // Also a page opened from its own label stores first, as its reload shows the stored rows.
        // A failed store has said why; the page then stays as it is, with what was typed.
        m_showPage(to, [this, from, to, leaving] {
            if (leaving && (to == PageIndex::Notas || to == PageIndex::Recetas)) {
                if (from == PageIndex::Pacientes)
                    m_state.vitals = {};
                else if (const std::optional<CarriedVitals> vitals = m_pages[from]->vitalsToCarry())
                    m_state.vitals = *vitals;
            }
            m_pages[to]->openForCurrentPatient();
        });
    }
    // The clinical history is never covered by an empty list's picture, refused or not.
    if (to == PageIndex::HistoriaClinica)
        m_overlay.clearAndMoveAway();
}
