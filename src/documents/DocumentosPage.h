#pragma once

#include "mainwindow/WindowPage.h"

class IconButton;
class Panel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RecordDatePicker;
class RecordList;
class SegmentedControl;
class TemplatePicker;

// The documents page (page 6): titled free texts kept per patient, or without one under the key
// "0", listed newest first, filled from templates, saved, deleted and printed.
class DocumentosPage : public WindowPage {
    Q_OBJECT
public:
    explicit DocumentosPage(Panel& panel, QWidget* parent = nullptr);

    void DocumentosAbrir();
    void DocumentosLista(const QString& patientKey, const QString& search);
    void DocumentosMostrar(const QString& key);
    // Stores the form into the document shown; false when none is shown or the database refused
    // (both already told).
    bool DocumentosGuardar();
    void DocumentosNuevo();
    void DocumentosID();
    void DocumentosEliminar();
    void DocumentosLimpiar();
    void DocumentosActivar(bool enabled);

    // The patient whose documents the page keeps: the current patient, or "0" for documents
    // without one. Never written to the current patient, so no other page sees a patient 0.
    const QString& ownerKey() const { return m_ownerKey; }
    const QString& mCurrentDocumentosID() const { return m_currentDocumentosID; }
    int Lista5() const { return m_lista5; }

    // What a printout of the document in the form reads.
    QString title() const;
    QString content() const;
    // The patient's name typed on a document without a patient.
    QString typedPatientName() const;
    bool withoutPatient() const { return m_ownerKey == QLatin1String("0"); }
    // The layout chosen beside the print icon: 0 "Carta", 1 "Media Carta", 2 "Membretado".
    int chosenLayout() const;
    // Offers the layout chooser beside the print icon, or hides it where the layout code prints
    // by the print settings.
    void showPaperChooser(bool shown);
    // Selects the list row of the document `key` again, when the list has it.
    void reselect(const QString& key);
    // Writes what changed in the form into the document shown, before the form clears or
    // another page shows; false when the database refused (said to the user).
    bool storeShown() override;

    // The print icon: saves the document in the form, selects its row again and prints it; a
    // refused save prints nothing.
    void Canvas120_MouseDown();

private:
    void buildControls();
    void ListboxDocumentos_Change(int row);
    void TextFieldPDoc_TextChange(const QString& key);
    void Canvas116_MouseDown();
    void Canvas117_MouseDown();
    void Canvas114_MouseDown();
    void Canvas119_MouseDown();
    bool storeForm(const QString& key);

    Panel& m_panel;
    QLineEdit* m_docId = nullptr;          // doc_id
    QLineEdit* m_title = nullptr;          // doc_titulo
    QPlainTextEdit* m_content = nullptr;   // doc_contenido
    QLineEdit* m_patientName = nullptr;    // doc_nombre_paciente
    QLabel* m_patientNameCaption = nullptr; // LabelIDocPaciente
    QLineEdit* m_typedDate = nullptr;      // doc_creacion
    RecordDatePicker* m_datePicker = nullptr; // n6, in CocoaControlDocumentos
    TemplatePicker* m_templates = nullptr; // PopupMenuPDocumentos
    QLineEdit* m_templateKey = nullptr;    // TextFieldPDoc
    IconButton* m_templateManager = nullptr; // CanvasImgPl3
    RecordList* m_list = nullptr;          // ListboxDocumentos
    QLabel* m_total = nullptr;             // TotalDocumentos
    SegmentedControl* m_layouts = nullptr; // SegmentedControlDocumentos

    QString m_ownerKey;
    QString m_currentDocumentosID;
    QString m_docIDn;
    int m_lista5 = 0;
    bool m_lockChanges = false;
};
