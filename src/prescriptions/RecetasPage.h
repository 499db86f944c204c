#pragma once

#include "history/FieldGroup.h"
#include "mainwindow/PatientRecordPage.h"
#include "widgets/RecordListModel.h"

#include <QList>
#include <QStringList>
#include <optional>

class DrugLineGrid;
class IconButton;
class LatestQuery;
struct QueryRows;
class Panel;
class PickListCombo;
class PrintList;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class RecordDatePicker;
class RecordList;
class SegmentedControl;
class TemplatePicker;

// The prescriptions of the current patient: the list, newest first; the prescription shown with
// its vital signs, next appointment, treatment text and diagnosis; its drug lines, typed in a
// grid or picked from the practice's catalogue; and the two print lists of those lines that the
// prescription printouts read.
class RecetasPage : public PatientRecordPage {
    Q_OBJECT
public:
    explicit RecetasPage(Panel& panel, QWidget* parent = nullptr);

    // Lists the patient's prescriptions whose date begins with `prefix`, or lies within the
    // days it names as a date (RecordSearch), newest first; selects none. A search still being
    // read is dropped.
    void RecetasLista(const QString& patientId, const QString& prefix);
    void RecetasActivar(bool enabled);
    // Empties the page's record fields and forgets the current prescription; writes nothing.
    void RecetasLimpiar();
    // Draws the key and per-patient number of a new prescription.
    void RecetaID();
    // Shows the stored prescription `id`; a key without a row leaves the page as it is.
    void RecetasMostrar(const QString& id);
    // Inserts a new prescription for the current patient with the carried vital signs; false
    // (after telling the user) when the database refuses it.
    bool RecetasNuevo();
    // Stores the prescription shown, then lists all the patient's prescriptions; false when
    // the database refused the store (the page keeps what was typed).
    bool RecetasGuardar();
    // Deletes the prescription shown with its drug lines, after asking.
    void RecetasEliminar();

    // Drug lines of the prescription `id`, in the order they were added, into the grid.
    void DetallesLista(const QString& id);
    // Writes the drug and directions of grid row `row` into its line, then refreshes the print lists.
    void UpdateDetalles(int row);
    // Deletes the drug lines `ids` in one transaction; when one fails, nothing is deleted and
    // the database's message comes back.
    std::optional<QString> DeleteRecords(const QList<qint64>& ids);
    // Rebuild the print lists from the current prescription's stored lines.
    void RecetasListaDetalle();
    void RecetasListaDetalle1();
    // Deletes the line chosen in the first print list (its key in MedSelect), after asking.
    void RecetasEliminarDetalle();

    // Lists the catalogue drugs whose name or category begins with `filter`, by name.
    void RecetasListaCatalogo(const QString& filter);
    // Adds the drug chosen in the drug list as a line of the prescription shown.
    void RecetasInsertarMedicamentos();

    // What the prescription printouts read.
    struct ShownTexts {
        QString time;            // re_hora
        QString diagnosis;       // re_dx
        QString treatment;       // re_tratamiento
        QStringList vitalSigns;  // re_ta … re_icc
        QString nextAppointment; // re_proxima_cita
    };
    ShownTexts shownTexts() const;
    PrintList& ListboxReceta() const { return *m_printList; }
    PrintList& ListboxRecetas2() const { return *m_printList2; }
    // The print mode: the drug lines ("Imprimir Rx"), or else the treatment text.
    bool printsDrugLines() const;
    // The key of the prescription shown, empty when none.
    QString shownPrescription() const;
    // "Carta" chosen beside the print icon, hidden or not: the full-page layout prints.
    bool printsOnLetterPaper() const;
    // Shows or hides the choice between the physician's layout and "Carta"; hidden, it keeps its choice.
    void showPaperChooser(bool shown);
    // Selects the prescription shown again in the list, after another page was shown.
    void reselectShownPrescription();

    bool storeShown() override;
    void openForCurrentPatient() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building.
    QWidget* buildListColumn();
    QWidget* buildVitalSigns();
    QWidget* buildDrugLinesPage();
    QWidget* buildTreatmentPage();
    void buildHiddenFields();
    void connectBodyMeasures();

    // Handlers.
    void ListboxRecetas_Change(int row);
    bool ListboxRecetas_MouseEnter();
    void newPrescription();
    void savePrescription();
    void deletePrescription();
    // "Buscar": every prescription listed, then the search dialog, then the prescriptions it
    // asks for, read off the window's thread when they take longer than a frame.
    void searchPrescriptions();
    void showSearched(const QueryRows& result);
    // The list shows `rows`, and its count line says how many, or why there are none.
    void showPrescriptions(QList<RecordListModel::Row> rows, bool searched);
    void addEmptyLine();
    void deleteTickedLines();
    void addPickedDrug();
    void openCatalogue();
    void chooseTemplate(qint64 key);
    void Canvas86_MouseDown();

    // Writes the page into the prescription of re_id; false when the database refused it
    // (told to the user), true also when no prescription is shown.
    bool storeShownPrescription();
    // Empties the page, its drug lines included, and greys it out: with no prescription shown
    // nothing can be typed where it would not be stored.
    void showNoPrescription();
    void refreshLockStatus();
    void refreshDrugLines();
    void filterDrugs(const QString& filter);
    bool prescriptionShown() const;
    void selectPrescription(const QString& key);

    Panel& m_panel;
    LatestQuery* m_searchQuery;
    FieldGroup m_fields; // the thirteen columns a save writes

    RecordList* m_list = nullptr;          // ListboxRecetas
    QLabel* m_total = nullptr;             // TotalRecetas
    QLabel* m_lock = nullptr;              // PacienteFolio4
    QLineEdit* m_id = nullptr;             // re_id
    QLineEdit* m_hora = nullptr;           // re_hora
    QLineEdit* m_creacion = nullptr;       // re_creacion
    QLineEdit* m_medSelect = nullptr;      // MedSelect
    QLineEdit* m_templateKey = nullptr;    // TextFieldRTx
    QGroupBox* m_vitalSigns = nullptr;     // GroupBoxAB
    QList<QLineEdit*> m_vitals;            // re_ta … re_icc
    RecordDatePicker* m_datePicker = nullptr; // CocoaControlRecetas, its stepper n5
    PickListCombo* m_nextAppointment = nullptr; // re_proxima_cita
    IconButton* m_appointmentValues = nullptr;  // CanvasCita
    QLineEdit* m_diagnosis = nullptr;      // re_dx
    QPlainTextEdit* m_treatment = nullptr; // re_tratamiento
    TemplatePicker* m_templates = nullptr; // PopupMenuRTX
    SegmentedControl* m_printMode = nullptr; // SegmentedControlRecetas
    SegmentedControl* m_paper = nullptr;     // SegmentedControlRecetasImp
    QStackedWidget* m_subPages = nullptr;  // PagePanelRecetas
    IconButton* m_addLine = nullptr;       // Canvas97
    DrugLineGrid* m_grid = nullptr;        // DataView1
    QLineEdit* m_drugSearch = nullptr;     // ComboBoxCategoriaMed
    RecordList* m_drugs = nullptr;         // ListboxMedicamentos
    PrintList* m_printList = nullptr;      // ListboxReceta
    PrintList* m_printList2 = nullptr;     // ListboxRecetas2

    QString m_nextNumber;      // re_IDn of the prescription being created
    bool m_recetaID = false;   // mRecetaID: a prescription was chosen or created in this window
};
