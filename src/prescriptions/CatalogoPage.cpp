/*
 * Runs the drug catalogue: a list, a form for the drug selected in it, and a toolbar to add, save,
 * delete, search and load samples. The hidden m_id ties them together: it holds the id of the drug
 * in the form, and while it is empty there is nothing to store. Selecting a row clears the form,
 * loads the drug and takes its texts as the stored state; storeShown() later compares against that
 * state. CatalogoLista() fills the list at once, whereas a search fills it when its query
 * finishes.
 */
#include "prescriptions/CatalogoPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "database/LatestQuery.h"
#include "database/SampleRows.h"
#include "dialogs/Buscar.h"
#include "dialogs/HelpPage.h"
#include "history/ValueLists.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/PageTitle.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "prescriptions/RecetasPage.h"
#include "prescriptions/SampleCatalogue.h"
#include "widgets/IconButton.h"
#include "widgets/ListCount.h"
#include "widgets/ListedRows.h"
#include "widgets/PageControls.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <any>

namespace {

using PageControls::caption;
using PageControls::icon;

QFont avenirNext()
{
    QFont font(QStringLiteral("Avenir Next"));
    font.setPixelSize(12);
    return font;
}

QPushButton* pushButton(const char* objectName, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QLatin1String(objectName));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

const ListCount ListedDrugs(QStringLiteral("No. de medicamentos: "), QStringLiteral("No se ha creado ningún medicamento."),
                            QStringLiteral("Ningún medicamento coincide con la búsqueda."));

// A drug's list row, from its columns as `column` reads them by name: its name and directions
// from column ListedFrom on.
constexpr int ListedFrom = 2;
// The tag is the numeric id, by which selectDrug() and storeDrug() find the row again; the number
// shown beside it is just a position in the list.
template <typename Column>
RecordListModel::Row listedDrug(int number, const Column& column)
{
    return {{QString(), QString::number(number), column(QStringLiteral("nombre")), column(QStringLiteral("prescripcion"))},
            QVariant(column(QStringLiteral("id_medicamento")).toLongLong()),
            0};
}

// The rows of a search, made where they were read.
void listedDrugs(QueryRows& result)
{
    shapeListedRows(result, [](int number, const auto& column) { return listedDrug(number, column); });
}

} // namespace

CatalogoPage::CatalogoPage(Panel& panel, QWidget* parent)
    : WindowPage(parent)
    , m_panel(panel)
    , m_searchQuery(new LatestQuery(app().QelDB, this))
{
    setObjectName(QStringLiteral("PageCatalogo"));
    connect(m_searchQuery, &LatestQuery::finished, this, &CatalogoPage::showSearched);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageTitle::make(QStringLiteral("Catálogo de medicamentos"), this));

    auto* entry = new QGridLayout;
    entry->addWidget(caption("GaleriasTitulo3", "Categoría:", this), 0, 0);
    auto* categoryRow = new QHBoxLayout;
    m_category = ValueLists::pickList(QStringLiteral("ComboBoxCategoria"), QStringLiteral("categoria_medicamento"), this);
    // Without a completer a typed category stays as typed and is not completed to an existing
    // entry.
    m_category->setCompleter(nullptr);
    m_category->setFont(avenirNext());
    m_category->setFixedWidth(365);
    categoryRow->addWidget(m_category);
    categoryRow->addWidget(ValueLists::editButton(QStringLiteral("CanvasGaleria1"), QStringLiteral("categoria_medicamento"), this));
    categoryRow->addStretch(1);
    entry->addLayout(categoryRow, 1, 0, 1, 2);
    entry->addWidget(caption("Label75", "Medicamento:", this), 2, 0);
    entry->addWidget(caption("Label76", "Prescripción:", this), 2, 1);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TextFieldCatalogoMedicamento"));
    m_name->setFont(avenirNext());
    m_directions = new QLineEdit(this);
    m_directions->setObjectName(QStringLiteral("TextFieldCatalogoPrescripcion"));
    m_directions->setFont(avenirNext());
    entry->addWidget(m_name, 3, 0);
    entry->addWidget(m_directions, 3, 1);
    // Stretch factors are proportions, not pixels: the name gets 394 of 812 parts, about 48.5 %,
    // and the directions the rest.
    entry->setColumnStretch(0, 394);
    entry->setColumnStretch(1, 418);
    layout->addLayout(entry);
    m_id = new QLineEdit(this);
    m_id->setObjectName(QStringLiteral("ID_Catalogo"));
    m_id->hide();

    m_list = new RecordList(QStringLiteral("ListboxCatalogo"), 4, this);
    QFont listFont = avenirNext();
    m_list->setFont(listFont);
    m_list->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_list, 1);
    connect(m_list, &RecordList::selectionChanged, this, &CatalogoPage::ListboxCatalogo_Change);
    // Edits have to be stored before the selection moves, because ListboxCatalogo_Change() empties
    // the form for the next drug.
    m_list->storeBeforeUserSelection([this] { return storeShown(); });
    m_list->letRecordListedOutGo([this] { return m_id->text(); }, [this] {
        CatalogoLimpiar();
        CatalogoActivar(false);
    });
    // The keys are the columns that a store writes. The id is left out, so saving a drug cannot
    // change which row it is.
    m_fields = FieldGroup({{QStringLiteral("nombre"), m_name},
                           {QStringLiteral("prescripcion"), m_directions},
                           {QStringLiteral("categoria"), m_category}});

    auto* toolbar = new QHBoxLayout;
    IconButton* add = icon("Canvas103", Pictures::doc_new(), "Nuevo", this);
    IconButton* save = icon("Canvas104", Pictures::like(), "Guardar", this);
    IconButton* remove = icon("Canvas105", Pictures::elimiar_b(), "Eliminar", this);
    IconButton* search = icon("Canvas113", Pictures::buscar_b(), "Buscar", this);
    IconButton* help = icon("Canvas107", Pictures::info(), "Ayuda", this);
    for (IconButton* button : {add, save, remove, search, help})
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    m_total = caption("TotalMedicamento", "", this);
    toolbar->addWidget(m_total);
    toolbar->addStretch(1);
    QPushButton* samples = pushButton("PushButton20", "Insertar ejemplos", this);
    QPushButton* removeAll = pushButton("PushButton21", "Eliminar todos", this);
    toolbar->addWidget(samples);
    toolbar->addWidget(removeAll);
    IconButton* back = icon("Canvas108", Pictures::regresar_c(), "Regresar", this);
    toolbar->addWidget(back);
    layout->addLayout(toolbar);

    connect(add, &IconButton::pressed, this, [this] {
        // The drug shown is stored before the page clears for the new one; a refused store keeps it.
        if (!storeShown())
            return;
        CatalogoNuevo();
        // CatalogoNuevo() inserts the row but does not list it. Saving rebuilds the list, and the
        // id kept here then finds the new row in it.
        const QString created = m_id->text();
        CatalogoGuardar();
        selectDrug(created);
    });
    connect(save, &IconButton::pressed, this, [this] {
        const QString saved = m_id->text();
        CatalogoGuardar();
        selectDrug(saved);
    });
    connect(remove, &IconButton::pressed, this, &CatalogoPage::CatalogoEliminar);
    connect(back, &IconButton::pressed, this, &CatalogoPage::goBack);
    connect(search, &IconButton::pressed, this, &CatalogoPage::Canvas113_MouseDown);
    connect(help, &IconButton::pressed, this, [] { HelpPage::open(9); });
    connect(samples, &QPushButton::clicked, this, &CatalogoPage::PushButton20_Action);
    connect(removeAll, &QPushButton::clicked, this, &CatalogoPage::PushButton21_Action);

    // Comes last because listing fills m_list and writes the count into m_total, both made above.
    CatalogoLista(QString());
}

// Every drug is listed first, so that a search given up leaves the whole catalogue.
void CatalogoPage::Canvas113_MouseDown()
{
    // The form's edits are stored while the list still shows their drug; if that is refused,
    // neither the list nor the search is touched.
    if (!m_list->storeShownRecord())
        return;
    CatalogoLista(QString());
    const RecordSearch search = Buscar::ask(window());
    if (search.isEmpty())
        return;
    const BoundStatement statement = QelDatabase::catalogueListed(search);
    // The rows arrive later, through finished, in showSearched(). Any call of CatalogoLista()
    // before then cancels them.
    m_searchQuery->run(statement.sql, statement.values, &listedDrugs);
}

// Selects the form's drug again in the rebuilt list; with an empty m_id the selection is left
// alone.
void CatalogoPage::showEveryDrug()
{
    CatalogoLista(QString());
    selectDrug(m_id->text());
}

void CatalogoPage::CatalogoLista(const QString& term)
{
    // A search still being read would list its drugs over these.
    m_searchQuery->cancel();
    std::optional<RecordSet> drugs = app().QelDB.BuscarCatalogo(term);
    if (!drugs) {
        // The list keeps what it showed, and says so.
        showDrugs(m_list->rowCount(), !term.isEmpty());
        return;
    }
    QList<RecordListModel::Row> rows;
    // The number comes from the rows collected so far: the first drug finds none and gets 1, the
    // third finds two and gets 3.
    for (; !drugs->AfterLastRow(); drugs->MoveNext())
        rows.append(listedDrug(rows.size() + 1, [&](const QString& name) { return drugs->Text(name); }));
    drugs->Close();
    m_list->replaceRows(std::move(rows), Pictures::creado());
    showDrugs(m_list->rowCount(), !term.isEmpty());
}

void CatalogoPage::showSearched(const QueryRows& result)
{
    // After a failed read the list and its count stay as they were before the result came.
    if (!result.read()) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + result.errorMessage);
        return;
    }
    // The cast throws std::bad_any_cast unless shaped holds exactly this list type, so the row
    // type here and the one listedDrugs() produces have to change together.
    m_list->replaceRows(std::any_cast<const QList<RecordListModel::Row>&>(result.shaped), Pictures::creado());
    showDrugs(m_list->rowCount(), true);
}

// The flag lets the text for an empty list tell a catalogue without drugs from a search without
// matches.
void CatalogoPage::showDrugs(int count, bool searched)
{
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Medicamento"), QStringLiteral("Prescripción")});
    // The widths add up to 100 %: 3 for the picture, 7 for the number, 40 for the name and 50 for
    // the directions.
    m_list->setColumnWidths(QStringLiteral("3%, 7%, 40%, 50%"));
    m_total->setText(ListedDrugs.text(count, searched));
}

void CatalogoPage::ListboxCatalogo_Change(int row)
{
    // Losing the selection disables the two texts but does not empty them here, nor m_id, so the
    // form still stands for its drug. While mLockChanges is set, the texts are not even disabled.
    if (row < 0) {
        if (!m_panel.state().mLockChanges)
            CatalogoActivar(false);
        return;
    }
    // Clearing goes before loading: if CatalogoMostrar() finds no drug it returns early, and the
    // form is then empty with an empty id. Otherwise the previous drug's id would remain, and a
    // save would go to that drug.
    CatalogoLimpiar();
    CatalogoActivar(true);
    m_currentId = m_list->rowTag(row).toString();
    CatalogoMostrar(m_currentId);
    m_panel.state().Lista1 = row;
}

void CatalogoPage::CatalogoMostrar(const QString& id)
{
    std::optional<RecordSet> drug = app().QelDB.IDCatalogo(id);
    if (!drug || drug->AfterLastRow())
        return;
    m_id->setText(drug->Text(QStringLiteral("id_medicamento")));
    PageControls::showText(m_name, drug->Text(QStringLiteral("nombre")));
    PageControls::showText(m_directions, drug->Text(QStringLiteral("prescripcion")));
    m_category->setEditText(drug->Text(QStringLiteral("categoria")));
    // The texts just loaded become the state that changed() compares with; without this, merely
    // looking at a drug could count as an edit.
    m_fields.acceptStored();
}

// Just the name and the directions follow the flag; the category can be edited either way.
void CatalogoPage::CatalogoActivar(bool enabled)
{
    m_name->setEnabled(enabled);
    m_directions->setEnabled(enabled);
}

void CatalogoPage::CatalogoLimpiar()
{
    m_id->clear();
    m_name->clear();
    m_directions->clear();
    m_category->setCurrentIndex(-1);
    // With the index already at -1 the call above changes nothing, so a category typed by hand
    // would stay without this one.
    m_category->setEditText(QString());
    // The emptied form counts as stored, so the id that CatalogoNuevo() sets next starts without
    // pending edits.
    m_fields.acceptStored();
}

void CatalogoPage::MedicamentosID()
{
    m_id->setText(QString::number(app().QelDB.GenerarMedicamentosID()));
}

void CatalogoPage::CatalogoNuevo()
{
    CatalogoActivar(true);
    // Has to come before MedicamentosID(), since it empties m_id; the other way round the row
    // would be inserted with an empty id.
    CatalogoLimpiar();
    MedicamentosID();
    // The row is inserted at once with empty texts because storeDrug() edits existing rows and
    // does not create one.
    DatabaseRecord record;
    record.Column(QStringLiteral("id_medicamento"), m_id->text());
    record.Column(QStringLiteral("nombre"), m_name->text());
    record.Column(QStringLiteral("prescripcion"), m_directions->text());
    if (!app().QelDB.InsertRecord(QStringLiteral("medicamentos"), record))
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
    m_name->setPlaceholderText(QStringLiteral("Denominación genérica y distintiva del medicamento / Presentación comercial"));
    m_directions->setPlaceholderText(
        QStringLiteral("Dosis / Vía de administración / Frecuencia / Tiempo de duración del tratamiento"));
    m_name->setFocus();
}

void CatalogoPage::CatalogoGuardar()
{
    if (m_id->text().isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Para continuar, selecciona el medicamento que deseas guardar"));
        return;
    }
    m_currentId = m_id->text();
    // The result is not needed: storeDrug() has already reported a failure, and the list is
    // rebuilt either way.
    storeDrug(true);
    CatalogoLista(QString());
}

// False means that the lookup or the update failed and the user has been told; callers then keep
// the form as it is. An explicit save passes true and goes through storeAll(), while leaving a
// drug passes false and goes through store().
bool CatalogoPage::storeDrug(bool everything)
{
    std::optional<RecordSet> drug = app().QelDB.IDCatalogo(m_id->text());
    if (!drug) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return false;
    }
    // A drug that is gone counts as stored, so that it does not keep the user from moving on to
    // another.
    if (drug->AfterLastRow())
        return true; // deleted since it was shown
    drug->Edit();
    if (everything)
        m_fields.storeAll(*drug);
    else
        m_fields.store(*drug);
    const bool stored = drug->Update();
    drug->Close();
    if (!stored) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return false;
    }
    // Done after a successful update alone: a failed one leaves the fields changed, so the next
    // storeShown() tries again.
    m_fields.acceptStored();
    // Puts the two texts into columns 2 and 3 of the drug's row, so the list is up to date without
    // being read again.
    m_list->showStoredCells(QVariant(m_id->text().toLongLong()), ListedFrom, {m_name->text(), m_directions->text()});
    return true;
}

// Checked from left to right: without a drug or without a change it returns true and the database
// is not asked. With id 12 and an edited name, the result is that of storeDrug(false).
bool CatalogoPage::storeShown()
{
    return m_id->text().isEmpty() || !m_fields.changed() || storeDrug(false);
}

void CatalogoPage::CatalogoEliminar()
{
    if (m_id->text().isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Para continuar, selecciona el medicamento que deseas eliminar"));
        m_list->selectRow(-1);
        return;
    }
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el medicamento: ") + m_name->text() + QStringLiteral(" ?"),
                                 QStringLiteral("El medicamento se eliminara permanentemente."))) {
        m_list->selectRow(-1);
        return;
    }
    QelDatabase& db = app().QelDB;
    const QString drug = m_id->text();
    // The value returned is the error message, so entering this branch means the deletion failed;
    // the form and the list then stay as they are.
    if (const std::optional<QString> failure = db.SQLInTransaction([&] { return db.EliminarCatalogo(drug); })) {
        platform::dialogs().MsgBox(QStringLiteral("Error al eliminar el medicamento: ") + *failure);
        return;
    }
    // Emptied before listing, so that m_id no longer names the deleted drug when the list is
    // rebuilt.
    CatalogoLimpiar();
    CatalogoLista(QString());
}

void CatalogoPage::PushButton21_Action()
{
    if (!DeleteConfirmation::askYesNo(QStringLiteral("Eliminar medicamentos"),
                                      QStringLiteral("¿Deseas eliminar todos los medicamentos hallados?")))
        return;
    if (!app().QelDB.SQLExecute(QStringLiteral("DELETE FROM medicamentos"))) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return;
    }
    // With m_id empty, storeShown() returns true at once, so whatever the fields still count as
    // changed is not stored for a deleted drug.
    m_id->clear();
    m_name->clear();
    m_directions->clear();
    CatalogoLista(QString());
}

// Each drug's texts bound to the statement: nothing the user typed becomes SQL, and the first
// failure undoes the whole load. A drug already in the catalogue with the same directions is
// not added again.
void CatalogoPage::PushButton20_Action()
{
    // Each row gives the name first and then the directions, the same order as the column names
    // passed below.
    QList<QStringList> rows;
    for (const SampleCatalogue::Drug& drug : SampleCatalogue::drugs())
        rows.append({drug.nombre, drug.prescripcion});
    QString failure;
    const std::optional<int> added = SampleRows::insertMissing(
        app().QelDB, QStringLiteral("medicamentos"), {QStringLiteral("nombre"), QStringLiteral("prescripcion")}, rows, &failure);
    // This tests whether there is a count, not its size: a load that found every sample already
    // present holds 0 and goes on to the message.
    if (!added) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + failure);
        return;
    }
    CatalogoLista(QString());
    platform::dialogs().MsgBox(SampleRows::addedMessage(*added, QStringLiteral("medicamento"), QStringLiteral("medicamentos")));
}

// The key becomes a number because the row tags are numbers. An empty key has to stop here, as
// toLongLong() would turn it into 0 and search for that id.
void CatalogoPage::selectDrug(const QString& key)
{
    if (key.isEmpty())
        return;
    m_list->selectRowByTag(QVariant(key.toLongLong()));
}

// Back to the prescriptions page, on the prescription it showed.
void CatalogoPage::goBack()
{
    // The prescription is selected again only once showPage() has succeeded; otherwise the user is
    // still on this page.
    if (m_panel.showPage(PageIndex::Recetas))
        m_panel.recetas().reselectShownPrescription();
}
