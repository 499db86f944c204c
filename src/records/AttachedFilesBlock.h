#pragma once

#include <QString>
#include <QWidget>

class IconButton;
class QLabel;
class RecordList;
namespace platform {
class MoviePlayer;
}

// The attached files of the current patient beside record menu 5: a kind switch ("PDF",
// "Fotos", "Videos"), the list of that kind, a preview of the row selected and the icons that
// attach, export and delete.
class AttachedFilesBlock : public QWidget {
    Q_OBJECT
public:
    explicit AttachedFilesBlock(QWidget* parent = nullptr);

    QString opcion() const { return m_opcion; }
    QString mCurrentArchivoID() const { return m_currentId; }

    // Puts the kind switch on PDF files, photos or videos and lists that kind.
    void Ckeck1();
    void Ckeck2();
    void Ckeck3();
    void Lista(const QString& kind);
    void Mostrar();
    void Abrir();
    void Videos();
    void Exportar();
    void Eliminar();

private:
    void chooseKind(int kind);
    void listAndSelectLast();
    void clearPreview();
    void select(int row);

    QString m_opcion = QStringLiteral("1");
    QString m_currentId;
    QString m_patientId;
    IconButton* m_boxes[3] = {};
    IconButton* m_chosenMark; // CanvasCheck
    RecordList* m_list; // ListBoxArchivos
    IconButton* m_export; // imgdocexp1
    IconButton* m_delete; // imgdocdel1
    QLabel* m_preview; // Canvas1
    platform::MoviePlayer* m_player; // MoviePlayer1
};
