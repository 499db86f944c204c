#pragma once

#include "database/RecordSearch.h"
#include "history/FieldGroup.h"
#include "mainwindow/PatientRecordPage.h"
#include "widgets/RecordListModel.h"

#include <QList>

class AttachmentSlots;
class RecordDatePicker;
class IconButton;
class LatestQuery;
struct QueryRows;
class NotePregnancy;
class Panel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class RecordList;
class SegmentedControl;
class TemplatePicker;

// The progress notes of the current patient: their list, newest first, and the note chosen in it,
// shown, edited and saved into its ne row; new notes start with the vital signs carried from
// the page the user came from.
class NotasPage : public PatientRecordPage {
    Q_OBJECT
public:
    explicit NotasPage(Panel& panel, QWidget* parent = nullptr);

    // Lists the patient's notes whose date, reason, diagnoses or trimester begin with
    // `searchText` (all of them for the empty text), newest first; a text that reads as a date
    // lists the notes of its days too (RecordSearch). Selects no row; a failed query leaves the
    // list as it was. A search still being read is dropped.
    void NotasLista(const QString& patientId, const QString& searchText);
    // The keys of the note about to be created, into ne_id and ne_IDn.
    void NotasID();
    // Creates a note of the current patient dated now, with the carried vital signs, and shows it.
    void NotasNuevo();
    // Deletes the note shown, after the user confirms.
    void NotasEliminar();
    // Shows the note whose ne_ID is `id`; nothing changes for the empty text.
    void NotasMostrar(const QString& id);
    // Writes what the user changed in the note shown into its row, then lists the patient's
    // notes afresh with no row selected. False when the database refused the store (already
    // told; the page keeps what was typed); true also when no note is shown.
    bool NotasGuardar();
    void NotasLimpiar();
    // Makes the note's controls usable or greys them out, the fields of the specialty in use included.
    void NotasActivar(bool enabled);

    // The pregnancy chart and the paediatric chart: nothing is drawn on either yet.
    void NEChart() {}
    void NEChartPediatria() {}
    // The note's pregnancy: its dating, the take-over of a running pregnancy into a new note,
    // the end of a pregnancy dated past its last week, and the patient's age in weeks.
    void EmbarazoNE();
    void EmbarazoNEComprobar();
    void NotasEliminarEmbarazo();
    void CalcularSemanas();

    // The icons' actions.
    void Canvas76_MouseDown(); // "Nuevo": stores the note shown first; a failed store creates nothing
    void Canvas77_MouseDown(); // "Guardar"
    void Canvas101_MouseDown(); // "Mostrar todos"
    // "Buscar": every note listed, then the search dialog, then the notes it asks for, read off
    // the window's thread when they take longer than a frame.
    void Canvas79_MouseDown();
    // "Imprimir": stores the note shown, then prints it in the layout of the specialty in use;
    // nothing at all without a note, and nothing printed when the store fails.
    void Canvas80_MouseDown();
    // What "Buscar" does with its dialog's answer: the slots lose their pictures, then the list
    // shows every note, narrowed to the search when it is not empty.
    void searchWith(const RecordSearch& search);

    void ListboxNotas_Change(int row);
    // The note shown is stored as the pointer comes over the list, before a click there can
    // choose another, and before an arrow key does; false when the store failed.
    bool ListboxNotas_MouseEnter();

    bool storeShown() override;
    void openForCurrentPatient() override;
    std::optional<CarriedVitals> vitalsToCarry() const override;

    // The text of the page's control `name` as it stands, for the printouts; throws
    // std::invalid_argument for a name the page has no control of.
    QString shownText(const QString& name) const;

    // The per-patient number of the note being created.
    const QString& neIDn() const { return m_neIDn; }

private:
    // Building, one function per part of the page (NotasPageLayout.cpp).
    QWidget* buildListColumn();
    QWidget* buildNotePage();
    QWidget* buildExplorationPage();
    QWidget* buildGeneralExplorationPage();
    QWidget* buildOphthalmologyFirstPage();
    QWidget* buildOphthalmologySecondPage();
    QWidget* buildStudiesPage();
    QWidget* buildPaediatricConsultPage();
    QWidget* buildPaediatricHistoryPage();
    QWidget* buildChartPage();
    void buildHiddenFields();
    void connectHandlers();
    void registerSpecialtyLayout();

    QWidget* control(const char* name) const;
    QString text(const char* name) const;
    void setText(const char* name, const QString& text);
    // The field group of the specialty in use: the first diagnosis changes control with it.
    FieldGroup& noteFields();

    // Refreshes the lock label, takes the key of the note shown and stores what changed in it;
    // false when the database refused (already told).
    bool saveShownNote();
    // The page shows no note, nor anything of the one that left (its date, its lock), and stays
    // open: what is typed next becomes a new note, dated as it is stored.
    void showNoNote();
    // Gives what was typed into the emptied page a note row of its own, dated now.
    bool insertTypedNote();
    void refreshLockLabel();
    void copyTemplate(qint64 key);
    void reselect(const QString& noteId);
    // Starts reading the current patient's notes that meet `search`; showSearched lists them.
    void listSearched(const RecordSearch& search);
    void showSearched(const QueryRows& result);
    // The list shows `rows`, and its count line says how many, or why there are none.
    void showNotes(QList<RecordListModel::Row> rows, bool searched);

    Panel& m_panel;
    LatestQuery* m_searchQuery;
    RecordList* m_list = nullptr;          // ListboxNotas
    QLabel* m_total = nullptr;             // TotalNotas
    QLabel* m_lockLabel = nullptr;         // PacienteFolio3
    RecordDatePicker* m_datePicker = nullptr; // n3, in CocoaControlNotas
    QLineEdit* m_noteId = nullptr;         // ne_id
    QLineEdit* m_templateKey = nullptr;    // TextFieldPl2
    QStackedWidget* m_pagePanelNE = nullptr;
    QStackedWidget* m_pagePanelEspecialidadNE = nullptr;
    SegmentedControl* m_noteSections = nullptr;       // SegmentedControlNE
    SegmentedControl* m_paediatricSections = nullptr; // SegmentedControlNE1
    SegmentedControl* m_explorationSections = nullptr; // SegmentedControlNEEXP
    SegmentedControl* m_pregnancy = nullptr;           // SegmentedControlNEEmbarazo
    QGroupBox* m_pregnancyBox = nullptr;               // GroupBoxEmbarazo
    TemplatePicker* m_templates = nullptr;             // PopupMenuPl1
    AttachmentSlots* m_attachments = nullptr;
    IconButton* m_new = nullptr;
    IconButton* m_save = nullptr;
    IconButton* m_delete = nullptr;
    IconButton* m_showAll = nullptr;
    IconButton* m_print = nullptr;           // Canvas80
    IconButton* m_paediatricChart = nullptr; // Canvas19
    NotePregnancy* m_notePregnancy = nullptr;

    // What NotasActivar switches, in its order; controls whose windows are not there yet are left out.
    QList<QWidget*> m_activated;

    FieldGroup m_fields;
    bool m_fieldsForPaediatrics = false;
    QString m_neIDn;
};
