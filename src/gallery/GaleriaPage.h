#pragma once

#include "app/PictureFileIntake.h"
#include "history/FieldGroup.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QUrl>
#include "mainwindow/WindowPage.h"

class GalleryCanvas;
class IconButton;
class Panel;
class PickListCombo;
class QLineEdit;
class RecordDatePicker;
class RecordList;

// The photo gallery (page 7): the practice's own pictures by category, listed, shown large,
// described, searched, deleted, and imported by dropping files on the list.
class GaleriaPage : public WindowPage {
    Q_OBJECT
public:
    explicit GaleriaPage(Panel& panel, QWidget* parent = nullptr);

    // Shows the page as it was left; nothing is listed or saved.
    void GaleriaAbrir();
    // Lists the category's pictures whose title, comments, date or file name begin with `search`.
    void GaleriaLista(const QString& category, const QString& search);
    void GaleriaMostrar(const QString& id);
    void GaleriaEliminar();
    void GaleriaActivar(bool enabled);
    void GaleriaLimpiar();
    // Kept for the page's other pictures; it plays nothing.
    void GaleriaPlay() {}

    // The files dropped on the list, imported into the listed category. The last one shows at
    // once; each is stored once encoded away from the window's thread.
    void ListBoxGalery_DropObject(const QList<QUrl>& files);
    // Dropped files are still being read or encoded.
    bool importingPictures() const { return m_intake->busy(); }

    const QString& mCurrentGaleria() const { return m_currentGaleria; }
    const QString& mCurrentGaleriaID() const { return m_currentGaleriaID; }
    int Lista6() const { return m_lista6; }
    // Writes what the user changed of the picture shown since it was shown, before the page
    // shows another or clears; false when the database refused (said to the user).
    bool storeShown() override;

private:
    // The files of one drop, as they are stored.
    struct DroppedFiles {
        QString category;
        QDate today;
        QImage shownBefore; // what the canvas showed before the drop
        qsizetype left = 0;
        int imported = 0;
        QString failure;      // the database's message; the files after it are not stored
        QStringList tooLarge; // file names
    };

    void buildControls();
    void storeDropped(DroppedFiles& drop, const PictureFileIntake::Taken& taken);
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
    QLineEdit* m_fileName = nullptr;           // nombre_archivo
    QLineEdit* m_typedDate = nullptr;          // fecha_foto
    RecordDatePicker* m_datePicker = nullptr;  // n7, in CocoaControlGaleria
    RecordList* m_list = nullptr;              // ListBoxGalery
    GalleryCanvas* m_canvas = nullptr;         // CanvasGalery
    PictureFileIntake* m_intake = nullptr;

    FieldGroup m_entry; // the texts of the picture shown, as shown
    QString m_currentGaleria;
    QString m_currentGaleriaID;
    int m_lista6 = 0;
};
