#pragma once

#include <QHash>
#include <QPoint>
#include <QString>
#include <QWidget>

class AttachmentCanvas;
class QCheckBox;
class QLineEdit;
class QPushButton;
class RecordSet;
class StoredTextArea;
struct PrintColumn;

// The print layout settings window "Configurar": where the coordinate layouts place each item of
// a prescription, a free document and an imaging report, at what font size, and through tag words
// which items they print. It edits the print columns of `config` row mCurrentID and nothing else;
// the layouts read them again before every printout.
//
// Every text column is held by the field or text area of its name, or by the window property
// (QObject::property) of its name; the three picture columns are only shown, in hidden previews.
// "Guardar y Salir" stores; closing the window any other way than "Salir" (its title bar, the
// main window's close) stores what was edited as it does; "Salir" leaves the edits unstored.
class ConfigurarImpresion : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 959;
    static constexpr int Height = 590;

    explicit ConfigurarImpresion(QWidget* parent = nullptr);

    // The key of the row edited: "1".
    const QString mCurrentID = QStringLiteral("1");

    // Empties every field, text area and settings property; the boxes and previews stay.
    void Limpiar();
    // Shows the stored row, what was never saved as the printouts use it (PrintedSettingsRow). A
    // row that cannot be read leaves the cleared form.
    void Mostrar();
    // Writes every text column as the form holds it, in one update; false after reporting the
    // failure, with the form as it was.
    bool Guardar();
    // Puts the default layout into every position, size and font-size field and ticks
    // "Imprimir todos los campos"; tag texts, the note and the other properties stay.
    void DefaultVars();

    // Whether any text column differs from what the last Mostrar showed.
    bool hasEdits() const;

    // The window property that holds the text column `column`.
    QString settingProperty(const char* column) const;

protected:
    // Edits are stored as "Guardar y Salir" stores them, unless the user chose "Salir"; a failed
    // store (already told) keeps the window open with its edits.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    // Each tab's controls stand at their window coordinates; `origin` is the page's corner there.
    void buildImagenesTab(QWidget* page, QPoint origin);
    void buildRecetasTab(QWidget* page, QPoint origin);
    void buildDocumentosTab(QWidget* page, QPoint origin);
    void buildButtons();
    void buildHiddenHolders();
    void findHolders();
    void connectFlags();

    QString heldText(const PrintColumn& column) const;
    void setHeldText(const PrintColumn& column, const QString& text);
    void showPicture(const PrintColumn& column, const QByteArray& bytes);
    void tickBoxesFromFlags();

    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();

    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, StoredTextArea*> m_areas;
    QHash<QString, QCheckBox*> m_flagBoxes;       // by flag column
    QHash<QString, AttachmentCanvas*> m_previews; // by picture column
    QHash<QString, QString> m_shown; // each text column as Mostrar left it
    // Why the row could not be shown; a save then writes nothing over what the form did not show.
    QString m_loadFailure;
    bool m_leavingUnstored = false; // "Salir", or "Guardar y Salir" having stored
};
