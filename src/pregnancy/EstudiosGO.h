#pragma once

#include <QHash>
#include <QWidget>

class PatientColumnsRead;
class QLabel;
class QStackedWidget;
class TypingHold;
struct QueryRows;

// The studies sub-form: the gynaecological studies (mammography, ultrasound, Pap smear and
// colposcopy, frequent infections) of the clinical history or of a progress note, and the
// pregnancy check of a note. Each opening makes a new window, loaded from the record; what is
// typed goes back to the record when the window closes, through "Salir" or any other way. It opens
// window-modal over the main window, so two of them never overwrite each other's record.
class EstudiosGO : public QWidget {
    Q_OBJECT
public:
    enum Record : int { NoRecord = 0, ClinicalHistory = 1, ProgressNote = 2 };
    enum Page : int { GynaecologicalStudies = 0, PregnancyCheck = 1 };

    explicit EstudiosGO(QWidget* owner);

    // The opening the three openers share: load the record, show the page with its heading, say
    // which record "Salir" saves to, show the window.
    static EstudiosGO* openForHistory(QWidget* owner, const QString& patientId);
    static EstudiosGO* openForNote(QWidget* owner, const QString& noteId, Page page, const QString& heading);

    // Clear the form, keep the key and load the record's columns; nothing more for an empty key
    // or a key without a row.
    void MostrarHC(const QString& patientId);
    void MostrarNE(const QString& noteId);
    // Write the fields into the record of PacienteID; false, with the message shown, when the
    // update fails. A key without a row writes nothing.
    bool GuardarHC();
    bool GuardarNE();
    void Limpiar();

    // "Salir": saves to the record Modulo names and closes; a failed save keeps the window open
    // with what was typed.
    void Canvas1_MouseDown();

    int Modulo = NoRecord;
    QString PacienteID;
    QStackedWidget* PagePanel1 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static EstudiosGO* open(QWidget* owner, Record record, const QString& key, Page page, const QString& heading);
    void buildStudiesPage(QWidget* page);
    void buildPregnancyCheckPage(QWidget* page);
    void today(const char* dateField);
    void load(const QString& key, Record record);
    // The studies of the patient's row, which may arrive from away from the window's thread.
    void loadPatientRow(const QString& patientId);
    void showPatientRow(const QueryRows& rows);
    bool save(Record record);

    QHash<QString, QWidget*> m_fields; // by control name
    PatientColumnsRead* m_patientRow;
    TypingHold* m_typing;
    bool m_patientRowShown = false; // the fields show PacienteID's row
};
