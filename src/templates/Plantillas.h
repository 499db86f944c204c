#pragma once

#include <QStringList>
#include <QWidget>

class IconButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class RecordList;

// The template manager: the practice's report templates, listed with a search by code or
// name, shown in three edit fields, created, saved and deleted one by one, all deleted at once,
// and the sample templates loaded. A new window serves each opening.
class Plantillas : public QWidget {
    Q_OBJECT
public:
    explicit Plantillas(QWidget* parent = nullptr);

    // Opens a new template manager listing every template; the opener keeps no hold on it.
    static Plantillas* open();

    void Nuevo();
    void Eliminar();
    // Stores the template shown; false, with the reason said, when it could not.
    bool Guardar();
    void Mostrar(const QString& key);
    void Limpiar();
    void Activar(bool enable);
    void ID();
    void Lista(const QString& search);
    // Lists every template, with an empty search field.
    void listEveryTemplate();

    QString currentTemplate() const { return m_currentPlantillaID; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildListPage(QWidget* page);
    void buildInstructionsPage(QWidget* page);
    void Listbox1_Change(int row);
    void PushButton1_Action();
    void PushButton2_Action();
    // What the fields hold as shown or last stored, to tell an edit from it.
    void rememberShown();
    bool hasEdits() const;

    QStackedWidget* m_pages;        // PanelPlantillas
    QLineEdit* m_search;            // TextFieldBuscar
    QLineEdit* m_code;              // TextFieldCodigo
    QLineEdit* m_name;              // TextFieldNombre
    QTextEdit* m_content;           // TextAreaContendio
    QLineEdit* m_key;               // TextFieldID
    RecordList* m_list;             // Listbox1
    QString m_currentPlantillaID;
    bool m_lockChanges = false;     // mLockChanges
    QStringList m_shown;            // code, name and content as shown or last stored
};
