#pragma once

#include "app/PictureFileIntake.h"
#include "database/BackgroundRowSaves.h"
#include "database/BackgroundWriter.h"
#include "history/FieldGroup.h"
#include "imaging/SlotPicturesReader.h"
#include "mainwindow/PatientRecordPage.h"

#include <QImage>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class EmptyListPicture;
class RecordDatePicker;
class IconButton;
class Panel;
class PickListCombo;
class PictureCanvas;
class PictureFilePreview;
class PictureSlots;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPlainTextEdit;
class QStackedWidget;
class QUrl;
class RecordList;
class ReportRowReader;
class SegmentedControl;
class TemplatePicker;
class TypingHold;
struct QueryRows;
struct SlotPicture;

// Page 4 of the main window: the current patient's imaging and study reports. The report shown
// is the one whose key stands in the hidden field img_ID; its ten pictures live in the window
// state (PanelState::Foto) as their stored JPEG bytes. The window's thread reads nothing of the
// report's row: the background reader reads its texts with the length of each picture, and then
// the pictures, decoded at the canvas's size. A report chosen shows cleared until its row
// arrives, so nothing is stored for it before it shows whole: its text fields take the keyboard
// when clicked and keep what is typed for the report (TypingHold); then a slot's buttons follow
// what is stored, and each canvas shows its picture once it arrives.
//
// A store writes only what changed since the report was shown, in one statement, on the
// background writer: the engine rewrites the whole row, pictures and all, and the window goes on
// meanwhile. A report is read again only once its saves are written. A picture that was only
// moved keeps its stored bytes, and pictures are encoded only when they come in from a file or
// the capture folder.
class ImagenesPage : public PatientRecordPage {
    Q_OBJECT
public:
    static constexpr int SlotCount = 10;
    // Pictures from files and the capture folder are kept as JPEG encoded anew at this quality.
    static constexpr int StoredQuality = 100;

    explicit ImagenesPage(Panel& panel, QWidget* parent = nullptr);

    bool storeShown() override;
    void openForCurrentPatient() override;

    // The report shown (its key), or an empty text when none is.
    QString shownReportKey() const;
    // A report is shown and is the one the page works on, so slot actions may touch its row.
    bool reportShown() const;
    // The picture of slot 0 … 9 of the report shown, as stored or as put there since.
    const SlotPicture& slotPicture(int slot) const;
    // Runs `then` once the row of the report shown and every picture of it have arrived (at once
    // when none is awaited), or `gone` instead when the report turns out to have been deleted
    // meanwhile; neither runs when the page shows another report or none first.
    void whenPicturesRead(std::function<void()> then, std::function<void()> gone);
    // Selects the report the page works on again in the list: its slots and file names are taken
    // afresh from its row, its texts stay as shown.
    void reselectShownReport();

    // The texts of the report as the page shows them, and the printout chosen beside the print icon.
    QString title() const;
    QString content() const;
    QString clinicalDiagnosis() const;
    QString ultrasoundDiagnosis() const;
    QString sonographicDescription() const;
    QStringList diagnoses() const;
    int chosenLayout() const;

    void ImagenesLista(const QString& patientId, const QString& term);
    void ImagenesID();
    // Shows the report `id` once its row arrives. Another report than the one shown clears the
    // page and keeps it disabled meanwhile; the report shown asked for again (after a store)
    // stays as it is, its slots and file names then taken from the row as stored.
    void ImagenesMostrar(const QString& id);
    // False when nothing was stored: no report shown, or the store failed (both already shown).
    // The store is on its way to the file when this returns; its refusal, should it come, is told
    // then and leaves what it held as typed.
    bool ImagenesGuardar();
    bool ImagenesNuevo();
    void ImagenesEliminar();
    void ImagenesLimpiar();
    void ImagenesActivar(bool enabled);
    void MoverFotos(int source, int target);

    void ListboxImagenes_Change(int row);
    bool ListboxImagenes_MouseEnter();
    void Canvas88_MouseDown();
    void Canvas89_MouseDown();
    void Canvas92_MouseDown();
    void Canvas102_MouseDown();
    // "Buscar": the slots' pictures taken off the canvases, every report listed, then the
    // search dialog and the reports it asks for.
    void Canvas91_MouseDown();
    void Canvas111_MouseDown();
    void Canvas112_MouseDown();
    void SegmentedControlImagenes_Action(int segment);
    void TextFieldPl_TextChange();
    void img_creacion_SelChange();

    // The slot whose picture and comment the comments sub-page shows: the one last pressed,
    // given a picture or dropped on.
    void chooseSlot(int slot);
    void insertPicture(int slot);
    // A file dropped from another application, taken as the insert button takes a chosen one.
    void dropPictureFiles(int slot, const QList<QUrl>& files);
    // Picture files given to slots are still being read, encoded or stored away from the window's thread.
    bool takingPictures() const;
    void viewPicture(int slot);
    void exportPicture(int slot);
    void deletePicture(int slot);
    void startSlotDrag(int slot);
    void slotDropped(int slot, const QMimeData* data);
    void openViewer(int slot);

    void ListboxCaptura_Change();
    void CanvasPreview_MouseDown();
    void placeCapture(int slot);

private:
    // The preview of the capture chosen in the list, once decoded; one chosen since is not shown.
    void showCapturePreview(const QString& path, const QImage& preview);
    void buildToolbar(QLayout* row);
    QWidget* buildLeftColumn();
    QWidget* buildReportPages();
    QWidget* buildCaptureSubPage();
    void showSubPage(int page);
    // The chosen slot's picture in the enlarged view, when the comments sub-page is shown.
    void showZoom();
    // Puts the JPEG picture of `path` (empty: none was chosen) into the slot and stores the page.
    // Its reduced copy shows at once, in `thumbnail` too when there is one; the slot takes the
    // picture once it is encoded whole.
    void takePictureFile(int slot, const QString& path, PictureCanvas* thumbnail = nullptr);
    // `shownBefore` is what the canvas showed before the file's copy, shown again when the file is
    // refused. The whole picture is stored into the report it was given to, by its key, in the
    // background: the user may have moved on to another report meanwhile.
    void placeTakenPicture(const QString& reportKey, int slot, const PictureFileIntake::Taken& taken, const QImage& shownBefore,
                           BackgroundWriter::Claim claim);
    // A picture stored in the background, or not: a failure is told, and the report shown then
    // shows what its row holds.
    void pictureWritten(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome, const QString& message);
    // Nothing given to the slots of `reportKey` (all of them when `slot` is negative) is stored
    // any more: the window writes them itself, or the report is deleted (the writer, told of the
    // deletion, drops its stores itself).
    void dropPictureStores(const QString& reportKey, int slot);
    void selectReport(const QString& key);

    // Hands the date, texts and diagnoses, and with `everything` the new pictures and file
    // names, of the report shown to the background writer; only what changed. False after
    // showing why no writer took it. `relist`: the list is filled again once it is written.
    bool storeChanges(bool everything, bool relist = false);
    // ImagenesGuardar, waiting, the window drawing, until the file holds the store: for what
    // reads the report's row or pictures next. False when nothing was stored (already told).
    bool storeAndWait();
    // Writes one slot's picture and file name (a capture placed in it, or emptied).
    bool storeSlot(int slot);
    void saveStored(const BackgroundRowSaves::Save& save);
    void saveRefused(const BackgroundRowSaves::Save& save, const QString& message);
    // The row of `key` is read now, or once the saves of it on their way are written.
    void readReport(const QString& key);
    void readReportAfterSaves(const QString& key);
    // What refused saves of the report left unstored shows as typed, to be stored again.
    void showRefusedTyping(const QString& key);
    // The list filled again, the report shown still selected without being shown anew.
    void relistKeepingShown();
    // What the slots of the report `id` show, when it is the report shown: a showing of it again
    // keeps a slot's picture, or its empty view of stored bytes that are no picture, while the
    // slot still stores bytes of that length, instead of reading them anew.
    struct SlotCopy {
        QByteArray jpeg;
        QImage display;
        qint64 noPictureLength = 0;
    };
    using SlotCopies = std::array<SlotCopy, SlotCount>;
    SlotCopies shownCopies(const QString& id) const;
    void showReportRow(const QString& key, const QueryRows& row);
    // Takes the report's stored date (YYYY-MM-DD, a time of day after it changing nothing) as the
    // page's record date, as shown and as stored, and shows it in the date control.
    void showStoredDate(const QString& stored);
    // A row read still awaited may have been read before a write of the report shown: it is
    // read again.
    void readRowAgainAfterWrite();
    // Shows what the slot holds: its buttons when it holds a picture, awaited or not, none when
    // it is empty; the canvas shows `display` (decoded from the slot's bytes), or stays blank
    // while the picture is still to come.
    void showSlot(int slot, const QImage& display = QImage());
    // Pictures read for the report shown, taken only by slots that still await them.
    void showReadPictures(const QString& reportKey, const QList<SlotPicturesReader::Picture>& read);
    void runWhenPicturesRead();
    // The report `reportKey` has no row any more: what waited for the pictures of the report
    // shown learns so, instead of waiting for pictures that never come.
    void reportGone(const QString& reportKey);

    SlotPicture& picture(int slot);

    // A picture being stored in the background, by report key and slot: a showing of the report
    // meanwhile shows it rather than what its row still holds.
    struct PictureBeingStored {
        quint64 ticket = 0;
        QByteArray jpeg;
        QImage display;
        QString fileName;
        BackgroundWriter::Claim claim = 0; // the report deleted since, it is no longer its picture
    };
    QMap<std::pair<QString, int>, PictureBeingStored> m_beingStored;

    // What the page knew stored before each save on its way, by ticket: a refused save of the
    // report shown leaves its columns as typed and not stored.
    struct HandedSave {
        QString key;
        FieldGroup textsBefore;
        QString dateBefore;
        QList<int> pictureSlots; // whose pictures it holds
        bool relist = false;
    };
    QHash<quint64, HandedSave> m_handed;
    quint64 m_lastSave = 0; // the ticket of the last save handed over, 0 when nothing was to store
    QString m_readAfterSaves; // the report whose row is read once its saves are written

    Panel& m_panel;
    BackgroundRowSaves* m_saves;
    TypingHold* m_typing;
    FieldGroup m_texts;  // title, report text, comments, ultrasound texts and the five diagnoses
    QString m_shownDate; // Variables::img_creacion as the report was shown
    QString m_imgIDn;
    std::array<std::optional<QString>, SlotCount> m_newNames; // file names to store with new pictures
    int m_chosenSlot = 0;

    QLineEdit* m_imgID;
    QLineEdit* m_typedDate;
    QWidget* m_datePickerHost;
    RecordDatePicker* m_datePicker;
    TemplatePicker* m_templatePicker;
    QLineEdit* m_templateKey;
    RecordList* m_list;
    EmptyListPicture* m_emptyList;
    QLabel* m_total;
    std::array<PickListCombo*, 5> m_diagnosisBoxes{};
    std::array<SegmentedControl*, 2> m_selector{};
    SegmentedControl* m_layoutSelector;
    QStackedWidget* m_subPages;
    QLineEdit* m_title;
    QPlainTextEdit* m_content;
    std::array<QLineEdit*, SlotCount> m_names{};
    std::array<QLineEdit*, SlotCount> m_comments{};
    PictureCanvas* m_zoom;
    QPlainTextEdit* m_dxClinico;
    QPlainTextEdit* m_dxUsg;
    QPlainTextEdit* m_sonografica;
    PictureSlots* m_slots;
    ReportRowReader* m_row;
    SlotPicturesReader* m_pictures;
    PictureFileIntake* m_intake;
    // The bytes each canvas's picture was decoded from: a canvas is kept only for those bytes.
    std::array<QByteArray, SlotCount> m_displayedBytes;
    // The stored length of the bytes a slot awaits, and of those that proved to be no picture.
    std::array<qint64, SlotCount> m_awaitedLength{};
    std::array<qint64, SlotCount> m_noPictureLength{};
    std::function<void()> m_whenPicturesRead;
    std::function<void()> m_whenReportGone;
    std::array<PictureCanvas*, SlotCount> m_thumbnails{};
    PictureCanvas* m_preview;
    QListWidget* m_captures;
    QLabel* m_previewName;
    PictureFilePreview* m_capturePreview;
};
