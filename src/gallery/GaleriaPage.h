#pragma once

#include "app/PictureFileIntake.h"
#include "database/BackgroundWriter.h"
#include "gallery/GalleryEntrySaves.h"
#include "history/FieldGroup.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include "mainwindow/WindowPage.h"

#include <memory>

class GalleryCanvas;
class StoredPictureReader;
class TypingHold;
class IconButton;
class LatestQuery;
class Panel;
class PickListCombo;
class QLineEdit;
class RecordDatePicker;
class RecordList;
struct QueryRows;

// The photo gallery (page 7): the practice's own pictures by category, listed, shown large,
// described, searched, deleted, and imported by dropping files on the list.
class GaleriaPage : public WindowPage {
    Q_OBJECT
public:
    explicit GaleriaPage(Panel& panel, QWidget* parent = nullptr);

    // Shows the page as it was left; nothing is listed or saved.
    void GaleriaAbrir();
    // Lists the category's pictures whose title, comments, date or file name begin with `search`,
    // leaving out those deleted.
    void GaleriaLista(const QString& category, const QString& search);
    // Shows the entry `id`: its texts and its picture are read in the background, and until its
    // texts arrive the entry shows none and takes no typing.
    void GaleriaMostrar(const QString& id);
    void GaleriaEliminar();
    void GaleriaActivar(bool enabled);
    void GaleriaLimpiar();
    // Kept for the page's other pictures; it plays nothing.
    void GaleriaPlay() {}

    // The files dropped on the list, imported into the listed category. Each shows as soon as its
    // copy at the canvas's size is decoded; each is encoded and stored whole in the background,
    // in the order dropped, and once they are stored the list shows them, the last one selected.
    void ListBoxGalery_DropObject(const QList<QUrl>& files);
    // Dropped files are still being read, encoded or stored.
    bool importingPictures() const { return m_intake->busy() || !m_beingStored.isEmpty(); }

    // The texts or the picture of the entry chosen are still being read.
    bool readingEntry() const;
    // Texts saved, or entries deleted, are still on their way to the file.
    bool savingEntries() const { return m_saves->busy(); }

    const QString& mCurrentGaleria() const { return m_currentGaleria; }
    const QString& mCurrentGaleriaID() const { return m_currentGaleriaID; }
    int Lista6() const { return m_lista6; }
    // Hands what the user changed of the picture shown since it was shown to the background
    // writer, before the page shows another or clears; false when there is none to take it (said
    // to the user). A refusal on the way is said when it comes, and loses nothing typed.
    bool storeShown() override;

private:
    // The files of one drop, as they are stored.
    struct DroppedFiles {
        QString category;
        QDate today;
        QSize bound;          // of the copies shown
        QString entryShown;   // the picture the entry showed at the drop
        QImage shownBefore;   // what the canvas showed then
        std::shared_ptr<BackgroundWriter::Series> series = std::make_shared<BackgroundWriter::Series>();
        qsizetype left = 0;   // files not yet read
        int storing = 0;      // pictures given to the writer, not yet stored
        QString lastStored;   // the key of the picture stored last
        QString lastStoredName; // and its file's name
        bool failed = false;  // said; the pictures after the one refused are not stored
        QStringList tooLarge; // file names
    };
    struct PictureBeingStored {
        std::shared_ptr<DroppedFiles> drop;
        QString fileName;
        QImage display;
    };

    // A picture's texts as stored, the date as YYYY-MM-DD.
    struct EntryTexts {
        QString date;
        QString title;
        QString comments;
        QString fileName;
        QString category;
    };

    void buildControls();
    void showEntry(const EntryTexts& texts);
    void showTyped(const GalleryEntrySaves::Columns& columns);
    bool handOver(const GalleryEntrySaves::Columns& columns, bool relist);
    void saveStored(const GalleryEntrySaves::Save& save);
    void saveRefused(const GalleryEntrySaves::Save& save, const QString& message);
    void entryRemoved(const GalleryEntrySaves::Removal& removal);
    void removeRefused(const GalleryEntrySaves::Removal& removal, const QString& message);
    void readTexts(const QString& id);
    void readTextsAfterSaves(const QString& id);
    void showShownSelected();
    void showReadTexts(const QueryRows& rows);
    void showReadPicture(const QString& key, const QImage& picture, QSize bound);
    void stopReading();
    void clearEntry();
    void takeTyping(bool takes);
    void takeDropped(const std::shared_ptr<DroppedFiles>& drop, const PictureFileIntake::Taken& taken);
    void storeDropped(const std::shared_ptr<DroppedFiles>& drop, const PictureFileIntake::Taken& taken);
    void pictureWritten(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome, const QString& message);
    void failDrop(DroppedFiles& drop, const QString& fileName, const QString& message);
    void endDropWhenStored(const DroppedFiles& drop);
    void showStored(const DroppedFiles& drop);
    bool inSight(const DroppedFiles& drop) const;
    void GaleriaGuardar();
    void ListBoxGalery_Change(int row);
    void ComboBoxGalerias_Change(const QString& text);
    void fecha_foto_SelChange();
    void Canvas122_MouseDown();
    void showDate(const QString& stored);
    void selectById(const QString& id);

    Panel& m_panel;
    PickListCombo* m_categories = nullptr;     // ComboBoxGalerias
    PickListCombo* m_entryCategory = nullptr;  // ComboBoxGaleriasCategoria
    IconButton* m_valueListButton = nullptr;   // CanvasGaleria
    IconButton* m_save = nullptr;              // CanvasGaleriaGuardar
    IconButton* m_delete = nullptr;            // CanvasGaleriaEliminar
    IconButton* m_search = nullptr;            // Canvas122
    IconButton* m_help = nullptr;              // Canvas121
    QLineEdit* m_title = nullptr;              // titulo_foto
    QLineEdit* m_comments = nullptr;           // comentarios_foto
    TypingHold* m_typing = nullptr; // keys typed into an entry's text before its texts arrive
    QLineEdit* m_fileName = nullptr;           // nombre_archivo
    QLineEdit* m_typedDate = nullptr;          // fecha_foto
    RecordDatePicker* m_datePicker = nullptr;  // n7, in CocoaControlGaleria
    RecordList* m_list = nullptr;              // ListBoxGalery
    GalleryCanvas* m_canvas = nullptr;         // CanvasGalery
    PictureFileIntake* m_intake = nullptr;
    LatestQuery* m_texts = nullptr;            // of the entry chosen
    StoredPictureReader* m_picture = nullptr; // of the entry shown
    GalleryEntrySaves* m_saves = nullptr;
    QHash<quint64, PictureBeingStored> m_beingStored; // by the writer's ticket

    FieldGroup m_entry; // the texts of the picture shown, as shown
    QString m_currentGaleria;
    QString m_currentGaleriaID;
    QString m_entryShown; // the entry whose texts the fields show; empty while they show none
    QString m_textsFor;   // the entry whose texts m_texts reads last
    bool m_textsAfterSaves = false; // they are read once its saves on their way are written
    quint64 m_listings = 0; // lists filled so far
    bool m_active = false; // as GaleriaActivar left the entry's controls
    int m_lista6 = 0;
};
