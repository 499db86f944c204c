#pragma once

#include <QObject>
#include <array>
#include <functional>

class EmptyStateOverlay;
class NavigationLabel;
class PatientRecordPage;
struct PanelState;

// The labels that lead between the pages of the current patient (patient page, clinical
// history, notes, prescriptions, imaging reports), and what following one does: refuse without
// a patient, leave through the window's page change (which stores the page left), carry the
// vital signs, open the target page.
class SubNavigation : public QObject {
    Q_OBJECT
public:
    static constexpr int PageCount = 5; // page numbers 0 to 4 of the main window
    using Pages = std::array<PatientRecordPage*, PageCount>;
    // The window's page change: stores the page shown, then runs `prepare` and shows `page`;
    // false when the store failed.
    using ShowPage = std::function<bool(int page, const std::function<void()>& prepare)>;

    SubNavigation(Pages pages, PanelState& state, EmptyStateOverlay& overlay, ShowPage showPage,
                  QObject* parent = nullptr);

    // What the label on page `from` that leads to page `to` does.
    void go(int from, int to);

    // The patient page's labels work only while a patient is chosen.
    void setPatientLabelsEnabled(bool enabled);

    // The label on page `onPage` that leads to `target`; none for the patient page's own.
    NavigationLabel* label(int onPage, int target) const { return m_labels[onPage][target]; }

private:
    void addLabels(int onPage);

    Pages m_pages;
    PanelState& m_state;
    EmptyStateOverlay& m_overlay;
    ShowPage m_showPage;
    std::array<std::array<NavigationLabel*, PageCount>, PageCount> m_labels{};
};
