#pragma once

#include "history/FieldGroup.h"

#include "mainwindow/WindowPage.h"

struct QueryRows;

class LatestQuery;
class Panel;
class PickListCombo;
class QLabel;
class QLineEdit;
class RecordList;

// The practice's drug catalogue: the list of drugs, one drug shown and edited at a time with
// its category, name and default directions, and the sample catalogue to start from. The
// prescriptions page picks its drugs from here.
class CatalogoPage : public WindowPage {
    Q_OBJECT
public:
    explicit CatalogoPage(Panel& panel, QWidget* parent = nullptr);

    // Lists the drugs whose name or directions begin with `term`, in the order they were added;
    // a search still being read is dropped.
    void CatalogoLista(const QString& term);
    // Lists the whole catalogue, on the drug shown: how the page opens, whatever search it was
    // left on.
    void showEveryDrug();
    void CatalogoMostrar(const QString& id);
    // Enables the name and directions fields; the category stays editable either way.
    void CatalogoActivar(bool enabled);
    void CatalogoLimpiar();
    // Stores a new, empty drug at once and shows it for typing.
    void CatalogoNuevo();
    // Writes the entry fields into the drug shown, then lists the whole catalogue.
    void CatalogoGuardar();
    // Puts the next drug key into ID_Catalogo.
    void MedicamentosID();
    // Deletes the drug shown, after asking.
    void CatalogoEliminar();
    // Deletes every drug of the catalogue, after asking.
    void PushButton21_Action();
    // Adds the sample catalogue.
    void PushButton20_Action();
    // Writes what changed of the drug shown, before the user chooses another drug or another
    // page; false when the write failed (said to the user).
    bool storeShown() override;

private:
    void ListboxCatalogo_Change(int row);
    // Writes the entry fields into the drug shown: every one, or those changed since it was
    // shown. False when the write failed (said to the user).
    bool storeDrug(bool everything);
    // "Buscar": every drug listed, then the search dialog, then the drugs it asks for, read off
    // the window's thread when they take longer than a frame.
    void Canvas113_MouseDown();
    void showSearched(const QueryRows& result);
    // The list's headings, and its count line for `count` drugs.
    void showDrugs(int count, bool searched);
    void selectDrug(const QString& key);
    void goBack();

    Panel& m_panel;
    LatestQuery* m_searchQuery;
    RecordList* m_list = nullptr;          // ListboxCatalogo
    QLabel* m_total = nullptr;             // TotalMedicamento
    PickListCombo* m_category = nullptr;   // ComboBoxCategoria
    QLineEdit* m_name = nullptr;           // TextFieldCatalogoMedicamento
    QLineEdit* m_directions = nullptr;     // TextFieldCatalogoPrescripcion
    QLineEdit* m_id = nullptr;             // ID_Catalogo
    QString m_currentId;                   // mCurrentCatalogoID
    FieldGroup m_fields;                   // the entry fields, and what they showed
};
