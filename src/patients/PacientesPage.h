#pragma once

#include "app/PictureFileIntake.h"
#include "database/BackgroundWriter.h"
#include "history/FieldGroup.h"
#include "mainwindow/PatientRecordPage.h"
#include "patients/PatientListStatements.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <optional>

class DateTyping;
class HeartFlags;
class IdentificationSheet;
class LatestQuery;
class PatientColumnsRead;
struct QueryRows;
class Panel;
class PatientPhotoFrame;
class PatientSearchBar;
class ProgressWheel;
class RecordDatePicker;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RecordList;
class SegmentedControl;
class StoredPictureReader;
struct PanelState;

// The identification sheet as shown, saved or not: what the clinical printouts put in their
// patient lines.
struct ShownIdentification {
    QString edad;      // pedad
    QString sexo;      // "Femenino", "Masculino" or empty, by the segment selected
    QString telefono;  // ptelefono
    QString direccion; // pdireccion
    QString papa;
    QString papaEdad;
    QString papaProfesion;
    QString mama;
    QString mamaEdad;
    QString mamaOcupacion;
    QString grupo; // hc_grupo2, the blood group
};

// The patient page (page 0): the patient list every visit starts from, its search and fixed
// filters, the identification sheet of the chosen patient with its photo and heart flags, and
// the patient menu that creates, saves and deletes patients. Choosing a row of the list makes
// that patient the current patient of every page (Variables::mCurrentPacienteID).
class PacientesPage : public PatientRecordPage {
    Q_OBJECT
public:
    PacientesPage(Panel& panel, QWidget* parent = nullptr);

    // What the page does as the main window opens: lists every patient, choosing none, shows
    // the sheet empty with no birth date, and offers the fixed filters to
    // gynaecology and the sheet's page of parents to paediatrics.
    void windowOpened();
    // The name of the physician in use, kept for the printouts that name the author.
    void showPhysicianName(const QString& name);
    QString physicianInUse() const;

    // Fills the list with the statement's rows, in their order, choosing none: the sheet and
    // the current patient stay. An empty statement leaves the list as it is; the statement of
    // every patient empties the search field. A statement that
    // takes longer than a frame runs off the window's thread and fills the list when its rows
    // arrive, the wheel turning and the count label saying so meanwhile; a later fill replaces
    // one still running.
    void PacientesLista(const PatientListStatement& statement);
    // Fills the identification sheet from the patient's row.
    void PacientesMostrarFicha(const QString& id);
    // Writes the identification sheet back into the current patient's row.
    bool PacientesGuardarFicha();
    // Before the sheet is cleared or shows another patient: writes the columns of the current
    // patient whose controls changed since the sheet was shown, with the visit's moment; an
    // untouched sheet writes nothing. False when the write failed (said to the user): the sheet
    // must then stay as it is.
    bool storeCardChanges();
    // Inserts a new patient with the next key and shows it alone in the list, chosen.
    void PacientesNuevo();
    // Makes the next patient key the current patient.
    void PacienteID();
    // Enables or disables the identification sheet's entry controls together, the birth date and
    // the parents' page included.
    void PacientesActivar(bool enable);
    // Deletes the current patient with all its records after the user confirms.
    void PacientesEliminar();
    // Empties the identification sheet and greys it out: no patient is current afterwards.
    void PacientesLimpiar();
    // Lists the patients that match the search field under the chosen criterion.
    void Busqueda();
    // Lists every patient again, with an empty search field and no current patient.
    void MostrarTodos();

    // Give the patient shown heart flag 1 to 4 (red, orange, green, blue); nothing is stored.
    void Star1() { star(1); }
    void Star2() { star(2); }
    void Star3() { star(3); }
    void Star4() { star(4); }

    // The age from the birth date to now, "34 años 2 meses 5 días " (with the closing blank);
    // keeps the whole years in Variables::pedad2. Empty for a date that is no date or lies
    // ahead, leaving Variables::pedad2 as it was.
    QString PAEDAD(int year, int month, int day) const;

    ShownIdentification shownIdentification() const;
    // The birth date the identification sheet shows; none while the stored one names no date.
    std::optional<QDate> shownBirthDate() const;

    QString refusalToLeave() const override;
    bool storeShown() override;
    void openForCurrentPatient() override;
    // Photo files given to the frame are still being read, encoded or stored away from the window's thread.
    bool takingPhotos() const;

signals:
    // PacientesActivar made the sheet usable or greyed it out.
    void sheetEnabled(bool enabled);

private:
    // Gives the keyboard to the surnames of the new patient once its sheet is enabled.
    void giveKeyboardToSurnames();
    // What a fill does once its rows are shown.
    enum class AfterFill { Nothing, ChooseFirstRow, ChooseCurrentPatient };
    // The list's columns are the picture, the running number, then the patient's columns from
    // the surnames on.
    static constexpr int SurnameColumn = 2;
    // A photo chosen with the insert button is kept as JPEG encoded anew at this quality.
    static constexpr int StoredPhotoQuality = 100;

    // Reads the photo file away from the window's thread, shows it at once and stores it for
    // the current patient once whole.
    void takePhoto(const PictureFileIntake::Request& request);
    // A photo stored in the background, or not: a failure is told and the frame shows the photo
    // it showed before.
    void photoWritten(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome, const QString& message);
    void fillList(const PatientListStatement& statement, AfterFill then);
    static void listRows(QueryRows& result);
    void showListed(const QueryRows& result);
    void buildControls();
    void registerSpecialtyLayout();
    void connectControls();
    void star(int number);
    void awaitPatient();
    void selectCurrentPatientRow();
    void showStoredRow();
    void showCard(const QueryRows& rows);
    // The row of the patient chosen is still being read: there is nothing on the sheet to store.
    bool cardOnItsWay() const;
    void showBirthDate(const QString& stored);
    DateTyping& birthDateTyping() const;
    void showCreation(const QString& stored);
    void showFeatured(const QString& stored);
    // The patient's stored photo, read and decoded away from the window's thread; the frame
    // shows none meanwhile, or goes on showing the patient's while it is the same patient.
    void showStoredPhoto(const QString& patientId);
    void showReadPhoto(const QString& patientId, const QImage& photo);
    QString sexText() const;
    // The birth date as a save writes it: the date set, or the stored text while none is.
    QString birthDateText() const;
    QList<ColumnBinding> cardBindings();
    // What the sheet shows now is what a store compares with.
    void rememberShownCard();
    // The creation moment a save writes: the one chosen, while the hours part of the time since
    // it is 0.
    std::optional<QString> creationToStore(const QDateTime& now) const;
    // Writes every column of the sheet, or only those changed since it was shown.
    bool storeCard(bool everything);
    // A birth date typed that was not taken (no such day, or after today) is said, and stops the
    // store until it is corrected.
    bool birthDateRefused() const;

    // Handlers.
    void ListboxPacientes_Change(int row);
    void ListboxPacientes_MouseEnter();
    void PictureButton1_MenuAction(const QString& entry);
    void pfiltro1_Change();
    void pfiltro3_Change(int entry);
    void DateControl1_ValueChanged();
    void SegmentedControl2_Action(int segment);
    void pfoto_DropObject(const QString& path);
    void PushButton22_Action();
    void FotoEliminar_MouseDown();

    Panel& m_panel;
    PanelState& m_state;

    QToolButton* m_menuButton;          // PictureButton1
    HeartFlags* m_hearts;               // Corazon1 … Corazon4
    SegmentedControl* m_sheetPages;     // SegmentedControl2
    IdentificationSheet* m_sheet;       // PagePanelFicha
    QPushButton* m_insertPhoto;         // PushButton22
    PatientPhotoFrame* m_photo;         // pfoto
    PictureFileIntake* m_photoIntake;
    StoredPictureReader* m_photoReader;
    QString m_photoShownFor; // the patient whose stored photo the frame shows or is reading
    // Photos being stored in the background, by patient key.
    struct PhotoBeingStored {
        quint64 ticket = 0;
        QString fileName;
        QImage display;
        std::optional<QImage> shownBefore;
        BackgroundWriter::Claim claim = 0; // the patient deleted since, it is no longer their photo
    };
    // The photo being stored for the patient `patientId` still stands for.
    const PhotoBeingStored* photoBeingStored(const QString& patientId) const;
    QHash<QString, PhotoBeingStored> m_photoBeingStored;
    PatientSearchBar* m_searchBar;      // GroupBox2
    QLabel* m_labelUsuario = nullptr; // LabelUsuario
    RecordList* m_list;                 // ListboxPacientes
    ProgressWheel* m_wheel;             // ProgressWheel1
    QLabel* m_total;                    // TotalPacientes
    QCheckBox* m_featured;              // pval1
    QCheckBox* m_noteOverview;          // CheckBoxNDetalle
    RecordDatePicker* m_creation;       // CocoaControlCreacion
    QLineEdit* m_featuredText;          // precurrente, never shown
    QLineEdit* m_photoName;             // pfotonombre, never shown

    QPixmap m_rowIcon;
    LatestQuery* m_listQuery;
    // The row of the patient chosen: read on the window's thread within a frame, else (a camera's
    // photo stands between the key and the later columns) by the background reader, the sheet
    // taking no typing until it is there.
    PatientColumnsRead* m_cardRead;
    bool m_cardAwaited = false; // the sheet waits, disabled, for the row read away from the window's thread
    QString m_newPatient; // the key of a new patient whose surnames take the keyboard once the sheet is enabled
    PatientListStatement m_requested; // the fill under way
    AfterFill m_afterFill = AfterFill::Nothing;
    bool m_fillingInline = false;  // the rows came within the request, as from a plain query
    PatientListStatement m_listed; // what the list shows, to show it again after a save
    QString m_listedCount;         // the count text of the rows the list shows
    // The stored birth date, kept when it names no date (or is empty) and the user sets none.
    QString m_storedBirthDate;
    bool m_birthDateKnown = true;
    FieldGroup m_card;         // the sheet's columns, and what they showed
    QString m_shownCreation;   // Variables::pcreacion as shown
};
