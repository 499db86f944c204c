#pragma once

#include "history/FieldGroup.h"
#include "mainwindow/PatientRecordPage.h"

#include <QList>

class AttachmentSlots;
class ContainerDatos;
class DiseaseList;
class HistoryPregnancy;
class IconButton;
class Panel;
class PatientColumnsRead;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class SegmentedControl;
class SelectorField;
class TypingHold;
struct QueryRows;

// The clinical history of the current patient: the sections of the specialty in use, shown from
// and saved into the patient's paciente row, and cleared when no patient is shown.
class HistoriaClinicaPage : public PatientRecordPage {
    Q_OBJECT
public:
    explicit HistoriaClinicaPage(Panel& panel, QWidget* parent = nullptr);

    // Fills the sections of the specialty in use from the patient's row; nothing changes when
    // the key is empty or no row has it.
    void PacientesMostrarHC(const QString& id);
    // Stores what the user changed in the sections of the specialty in use into the current
    // patient's row, after refreshing the lock label. False when the database refused the store
    // (already told); true also when the page holds nothing of the current patient to store.
    bool PacientesGuardarHC();
    // Dates the FUR of the gynaecological history against the history's date.
    void EmbarazoHC();
    // Empties the sections of the specialty in use, without saving; the patient page clears the
    // identification sheet and forgets the current patient.
    void PacientesLimpiar();
    // For the custom specialty, asks the custom record for the menu it showed last.
    void ManusContainers();
    // Copy a chosen file into the first attachment's stored file, and that file out again.
    void PacientesHCDoc1();
    void PacientesHCDocExp1();
    // The attachment slots' export buttons follow the patient sheet's enabled state.
    void enableAttachmentExports(bool enabled);
    // The print icon: saves the page and prints the clinical history in the specialty's layout,
    // at once or, for a row heavy with pictures, once the columns it takes from the row arrive;
    // a refused save prints nothing.
    void Canvas94_MouseDown();

    // The text of control `controlName` as shown, unsaved edits included ("hc_ahf(0)" and
    // "hc_ahf(1)" for the two family-history areas); throws std::invalid_argument for a name
    // the page does not have.
    QString shownText(const QString& controlName) const;

    // The height the page shows for the current patient; empty while it shows another patient
    // or none, so that a new note never takes someone else's height.
    QString shownHeight() const;
    // The height of the current patient's history (hc_talla), which a new prescription starts
    // with from whichever page: as the page shows it while it shows that patient, else as
    // stored. None when the stored one could not be read (the database's message says why).
    std::optional<QString> currentPatientHeight() const;

    bool storeShown() override;
    void openForCurrentPatient() override;
    std::optional<CarriedVitals> vitalsToCarry() const override;

signals:
    // The custom record shows record menu `menu` (1 to 6, after creating the current patient's
    // missing answers of category "menu_0<menu>"), or, for 0, stays empty.
    void customRecordMenuChosen(int menu);

private:
    // Building, one function per part of the page.
    QWidget* buildAntecedentsPage();
    QWidget* buildNonPathologicalPage();
    QWidget* buildPathologicalPage();
    QWidget* buildGynaecologyPage();
    QWidget* buildSystemsPage();
    QWidget* buildExaminationPage();
    QWidget* buildDiagnosesPage();
    QWidget* buildOphthalmologyTabs();
    QWidget* buildPaediatricHistoryPage();
    QWidget* buildPaediatricDevelopmentPage();
    QWidget* buildPaediatricFeedingPage();
    QWidget* buildCustomRecordPage();
    void buildHiddenFields();
    void buildSectionBars(QLayout* into);
    void bindFieldGroups();
    void bindSelectors();
    void connectBodyMeasures();

    // Tells the window's specialty layout which bars and pages each specialty shows.
    void registerSpecialtyLayout();
    void openFirstSectionUnlessShown(int specialtyBar);
    void showSection(int specialtyBar, int segment);
    QWidget* control(const char* name) const;
    // The field groups of the specialty in use.
    QList<FieldGroup*> shownGroups();
    void showHistory(const QueryRows& rows);
    void holdFields(const QList<QWidget*>& fields);
    // The printout of the specialty, once the columns of the row it takes have arrived.
    void printHistory(const QueryRows& rows);
    void releaseFields();
    QWidget* findControl(const QString& name) const;

    Panel& m_panel;
    QLabel* m_folio = nullptr; // PacienteFolio1, the lock label
    IconButton* m_save = nullptr;  // Canvas93
    IconButton* m_print = nullptr; // Canvas94
    QStackedWidget* m_pagePanelHC = nullptr;
    QStackedWidget* m_pagePanelEsp = nullptr;
    QStackedWidget* m_pagePanelAP2 = nullptr;
    QTabWidget* m_tabPanel2 = nullptr;
    QPushButton* m_mostrarDrogas = nullptr;
    QPlainTextEdit* m_familyHistory[2] = {}; // hc_ahf(0) general, hc_ahf(1) ophthalmology
    QList<SegmentedControl*> m_sectionBars; // SegmentedControl1 elements 0–2, then SegmentedControlP
    AttachmentSlots* m_attachments = nullptr;
    DiseaseList* m_diseases = nullptr; // ListboxAHF
    ContainerDatos* m_main1 = nullptr; // the custom record
    HistoryPregnancy* m_pregnancy = nullptr;

    FieldGroup m_familyAndHabits;
    FieldGroup m_adultHistory;
    FieldGroup m_ophthalmology;
    FieldGroup m_vitalsToTreatment;
    FieldGroup m_paediatrics;
    QList<SelectorField*> m_habitSelectors;
    QList<SelectorField*> m_gynaecologySelectors;

    QString m_shownPatient; // the key whose row the page last showed
    PatientColumnsRead* m_historyRead;
    // While a history is on its way its fields are disabled, their typing kept.
    TypingHold* m_typingHold;
    QList<QWidget*> m_heldFields;
    PatientColumnsRead* m_printRead;
};
