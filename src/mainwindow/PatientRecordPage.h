#pragma once

#include "mainwindow/CarriedVitals.h"
#include "mainwindow/WindowPage.h"

#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A page that shows records of the current patient (the patient page, clinical history, notes,
// prescriptions, imaging reports). The sub-navigation between them asks the page it leaves and
// the page it opens through these hooks; a page overrides the ones it needs. Its store
// (storeShown) runs before another page of the patient opens, before the page reloads from its
// own label and before the session ends.
class PatientRecordPage : public WindowPage {
    Q_OBJECT
public:
    PatientRecordPage(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    // Why the user may not leave the page now (shown as is), empty when nothing stops it.
    virtual QString refusalToLeave() const { return {}; }
    // Loads the page for the current patient as it opens.
    virtual void openForCurrentPatient() {}
    // Vital signs that a note or prescription opened from here starts with, if the page has any.
    virtual std::optional<CarriedVitals> vitalsToCarry() const { return std::nullopt; }

    // Where the sub-navigation puts its labels, at the right of the page's title.
    QHBoxLayout* navigationArea() const { return m_navigation; }

    // The object names of the folio label and of the surnames and given-names labels that show
    // the current patient at the top of the page.
    struct PatientHeaderNames {
        QString folio;
        QString surnames;
        QString givenNames;
    };
    void addPatientHeader(const PatientHeaderNames& names);
    // Shows "Folio: <key>" and the patient's names in the page's header, when it has one.
    void showPatient(const QString& key, const QString& surnames, const QString& givenNames);
    // The surnames and given names the header shows; empty without a header.
    QString shownSurnames() const;
    QString shownGivenNames() const;

protected:
    // Where the page puts its own controls, below the title row.
    QVBoxLayout* contentLayout() const { return m_content; }

private:
    QLabel* m_title;
    QLabel* m_folio = nullptr;
    QLabel* m_surnames = nullptr;
    QLabel* m_givenNames = nullptr;
    QHBoxLayout* m_navigation;
    QVBoxLayout* m_content;
    QHBoxLayout* m_header;
};
