#pragma once

#include <QWidget>

class EntryList;
class IconButton;
class QButtonGroup;
class QComboBox;
class QLabel;

// The record-field editor: the fields of the custom record's menu that
// Variables::categoria_parametros names, created, renamed in place and deleted, and for menus 2
// to 4 given a block size and a field type. Every change is stored at once.
class Parametros : public QWidget {
    Q_OBJECT
public:
    explicit Parametros(QWidget* parent = nullptr);

    // Opens a new editor on the record menu `category` ("menu_01" … "menu_06") and shows it.
    static Parametros* open(const QString& category);

    void ValoresLista();
    void ValoresEliminar();
    void Mostrar();
    void Guardar();

    QString currentField() const { return m_currentField; }

private:
    void Event_Open();
    void Canvas5_MouseDown();
    void showBlockSize(int index);
    void showFieldType(int radio);

    QLabel* m_title;            // LabelValores
    IconButton* m_new;          // Canvas5
    EntryList* m_list;          // ListboxMenuValores
    QLabel* m_sizeCaption;      // Label2
    QComboBox* m_size;          // PopupMenu1
    QLabel* m_typeCaption;      // Label3
    QButtonGroup* m_type;       // RadioButton1(0 … 4)
    QString m_currentField;     // mcurrentunidadID
    int m_bloque = 0;           // bloque
};
