/*
 * Keeps one owner's free documents: a list on the left, a form on the right and the database
 * behind them. DocumentosAbrir sets the owner and fills the list; choosing a row clears the form
 * and loads that document by its key. The hidden field m_docId says which document the form holds,
 * empty meaning none, and storing, deleting and printing check it first. DocumentosLimpiar empties
 * that field along with the texts, so what was typed has to be stored before it runs. The creation
 * date lives outside the page, in Variables::doc_creacion, and is cleared, set and stored together
 * with the form.
 */
#include "documents/DocumentosPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "database/DatabaseRecord.h"
#include "database/WritesWhileWindowDraws.h"
#include "dialogs/Buscar.h"
#include "dialogs/HelpPage.h"
#include "dialogs/RecordDatePicker.h"
#include "documents/DocumentPrintouts.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/PageTitle.h"
#include "mainwindow/Panel.h"
#include "patients/PacientesPage.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "templates/Plantillas.h"
#include "platform/SystemLog.h"
#include "widgets/AbbreviatedDate.h"
#include "widgets/IconButton.h"
#include "widgets/ListCount.h"
#include "widgets/PageControls.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

const ListCount ListedDocuments(QStringLiteral("No. documentos: "), QStringLiteral("No se ha creado ningún documento."),
                                QStringLiteral("Ningún documento coincide con la búsqueda."));

using PageControls::caption;
using PageControls::icon;

// The form in which a creation date is held in Variables::doc_creacion and written to the table.
// DocumentosMostrar parses only the first ten characters by it, so a stored "2024-03-05 09:30:00"
// is read as "2024-03-05" and the time is dropped.
const QString StoredDateFormat = QStringLiteral("yyyy-MM-dd");
const QString NoDocument = QStringLiteral("Antes de continuar, selecciona un documento.");

// The list's cells of a document from its creation date on, as stored.
constexpr int ListedFrom = 2;
// Both DocumentosLista and storeForm build the cells here, so a row refreshed after a save looks
// the same as one read again from the database. The two cells fill columns 2 and 3; column 0 is
// blank and column 1 holds the row's number.
QStringList listedCells(const QString& storedCreation, const QString& title)
{
    return {AbbreviatedDate::fromStored(storedCreation), title};
}

} // namespace

DocumentosPage::DocumentosPage(Panel& panel, QWidget* parent)
    : WindowPage(parent)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("PageDocumentos"));
    buildControls();
}

// Controls are made with this page as parent, so Qt deletes them with it. DocumentosActivar is
// called last because it reaches through pointers that are null until the form's controls exist.
void DocumentosPage::buildControls()
{
    QLabel* title = PageTitle::make(QStringLiteral("Documentos"), this);
    title->setObjectName(QStringLiteral("Label91"));
    title->setFont(QFont(QStringLiteral("Poiret One"), 40));
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Logotipo32"));
    logo->setPixmap(Pictures::sanvora().scaledToHeight(48, Qt::SmoothTransformation));

    IconButton* newDocument = icon(QStringLiteral("Canvas116"), Pictures::doc_new(), QStringLiteral("Nuevo"), this);
    IconButton* save = icon(QStringLiteral("Canvas117"), Pictures::like(), QStringLiteral("Guardar"), this);
    IconButton* remove = icon(QStringLiteral("Canvas118"), Pictures::elimiar_b(), QStringLiteral("Eliminar"), this);
    IconButton* search = icon(QStringLiteral("Canvas119"), Pictures::buscar_b(), QStringLiteral("Buscar"), this);
    IconButton* print = icon(QStringLiteral("Canvas120"), Pictures::imprimir_b(), QStringLiteral("Imprimir"), this);
    IconButton* help = icon(QStringLiteral("Canvas115"), Pictures::info(), QStringLiteral("Ayuda"), this);
    IconButton* showAll = icon(QStringLiteral("Canvas114"), Pictures::lista_c(), QStringLiteral("Mostrar todos"), this);
    connect(search, &IconButton::pressed, this, &DocumentosPage::Canvas119_MouseDown);
    connect(help, &IconButton::pressed, this, [] { HelpPage::open(10); });
    connect(newDocument, &IconButton::pressed, this, &DocumentosPage::Canvas116_MouseDown);
    connect(save, &IconButton::pressed, this, &DocumentosPage::Canvas117_MouseDown);
    connect(remove, &IconButton::pressed, this, &DocumentosPage::DocumentosEliminar);
    connect(showAll, &IconButton::pressed, this, &DocumentosPage::Canvas114_MouseDown);
    connect(print, &IconButton::pressed, this, &DocumentosPage::Canvas120_MouseDown);

    m_list = new RecordList(QStringLiteral("ListboxDocumentos"), 4, this);
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &RecordList::selectionChanged, this, &DocumentosPage::ListboxDocumentos_Change);
    m_list->storeBeforeUserSelection([this] { return storeShown(); }, RecordList::StoreWhen::AlsoOnPointerEntry);
    // Emptied, the page takes no typing: with no document shown nothing would be stored.
    m_list->letRecordListedOutGo([this] { return m_docId->text(); }, [this] {
        DocumentosLimpiar();
        DocumentosActivar(false);
    });
    m_total = caption(QStringLiteral("TotalDocumentos"), QString(), this);

    m_templates = new TemplatePicker(QStringLiteral("PopupMenuPDocumentos"), TemplatePicker::Refill::OnOpening, this);
    // This hidden field relays the chosen template: its text becomes the key, and textChanged
    // calls TextFieldPDoc_TextChange. QLineEdit emits nothing when the same text is set twice, so
    // the field is cleared on each refill; without that, choosing template 7 a second time would
    // set "7" over "7" and the texts would not be replaced. Clearing a filled field also reaches
    // the slot, with an empty key.
    m_templateKey = new QLineEdit(this);
    m_templateKey->setObjectName(QStringLiteral("TextFieldPDoc"));
    m_templateKey->hide();
    connect(m_templates, &TemplatePicker::refilled, m_templateKey, &QLineEdit::clear);
    connect(m_templates, &TemplatePicker::templateChosen, this, [this](qint64 key) { m_templateKey->setText(QString::number(key)); });
    connect(m_templateKey, &QLineEdit::textChanged, this, &DocumentosPage::TextFieldPDoc_TextChange);
    m_templateManager = new IconButton(QStringLiteral("CanvasImgPl3"), Pictures::lista(), QString(), this);
    m_templateManager->setFixedSize(26, 25);
    connect(m_templateManager, &IconButton::pressed, this, [] { Plantillas::open(); });

    m_datePicker = RecordDatePicker::documentos(this);
    m_typedDate = new QLineEdit(this);
    m_typedDate->setObjectName(QStringLiteral("doc_creacion"));
    m_typedDate->hide();

    m_layouts = new SegmentedControl(QStringLiteral("SegmentedControlDocumentos"),
                                     {QStringLiteral("Carta"), QStringLiteral("Media Carta"), QStringLiteral("Membretado")},
                                     this);
    m_layouts->select(0);

    m_patientNameCaption = caption(QStringLiteral("LabelIDocPaciente"), QStringLiteral("Nombre del Paciente."), this);
    m_patientName = new QLineEdit(this);
    m_patientName->setObjectName(QStringLiteral("doc_nombre_paciente"));
    m_patientNameCaption->hide();
    m_patientName->hide();
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("doc_titulo"));
    m_content = new QPlainTextEdit(this);
    m_content->setObjectName(QStringLiteral("doc_contenido"));
    m_content->setFont(QFont(m_content->font().family(), 14));
    m_docId = new QLineEdit(this);
    m_docId->setObjectName(QStringLiteral("doc_id"));
    m_docId->hide();

    auto* icons = new QHBoxLayout;
    for (IconButton* button : {newDocument, save, remove, search, print, help})
        icons->addWidget(button);
    icons->addStretch(1);
    auto* listCaption = new QHBoxLayout;
    listCaption->addWidget(showAll);
    listCaption->addWidget(caption(QStringLiteral("Label92"), QStringLiteral("Lista de Documentos"), this), 1);
    auto* left = new QVBoxLayout;
    left->addLayout(icons);
    left->addLayout(listCaption);
    left->addWidget(m_list, 1);
    left->addWidget(m_total);
    auto* leftColumn = new QWidget(this);
    leftColumn->setLayout(left);
    leftColumn->setFixedWidth(340);

    auto* form = new QGridLayout;
    form->addWidget(caption(QStringLiteral("LabelPlantilla4"), QStringLiteral("Elegir plantilla:"), this), 0, 0);
    form->addWidget(caption(QStringLiteral("LabelPlantilla5"), QStringLiteral("Fecha:"), this), 0, 2);
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(m_templates, 1);
    templateRow->addWidget(m_templateManager);
    form->addLayout(templateRow, 1, 0, 1, 2);
    form->addWidget(m_datePicker, 1, 2);
    form->addWidget(m_layouts, 2, 2);
    form->addWidget(m_patientNameCaption, 3, 0);
    form->addWidget(m_patientName, 4, 0, 1, 3);
    form->addWidget(caption(QStringLiteral("LabelImagenesTitulo1"), QStringLiteral("Título del documento:"), this), 5, 0);
    form->addWidget(m_title, 6, 0, 1, 3);
    form->addWidget(caption(QStringLiteral("LabelImagenes1"), QStringLiteral("Descripción del documento."), this), 7, 0);
    form->addWidget(m_content, 8, 0, 1, 3);
    form->setRowStretch(8, 1);
    form->setColumnStretch(0, 1);

    auto* header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(logo, 0, Qt::AlignTop);
    auto* body = new QHBoxLayout;
    body->addWidget(leftColumn);
    body->addLayout(form, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addLayout(body, 1);
    page->addWidget(m_docId);
    // No document is loaded yet, so the form starts locked; choosing a row or making a new
    // document unlocks it.
    DocumentosActivar(false);
}

QString DocumentosPage::title() const
{
    return m_title->text();
}

QString DocumentosPage::content() const
{
    return m_content->toPlainText();
}

QString DocumentosPage::typedPatientName() const
{
    return m_patientName->text();
}

int DocumentosPage::chosenLayout() const
{
    return m_layouts->selectedIndex();
}

void DocumentosPage::showPaperChooser(bool shown)
{
    m_layouts->setVisible(shown);
}

void DocumentosPage::DocumentosAbrir()
{
    // The page shown, this one included, is stored before the form clears; a refused store keeps it.
    const bool shown = m_panel.showPage(PageIndex::Documentos, [this] {
        const bool noPatient = Variables::mCurrentPacienteID.isEmpty();
        m_patientNameCaption->setVisible(noPatient);
        m_patientName->setVisible(noPatient);
        if (noPatient) {
            m_ownerKey = QStringLiteral("0");
        } else {
            m_ownerKey = Variables::mCurrentPacienteID;
            m_panel.pacientes().PacientesGuardarFicha();
        }
        DocumentosLimpiar();
        DocumentosActivar(false);
    });
    if (!shown)
        return;
    // Read after the form is emptied. Selecting row 0 makes ListboxDocumentos_Change load and
    // unlock the first document; with no rows the form stays empty and locked.
    DocumentosLista(m_ownerKey, QString());
    if (m_list->rowCount() > 0)
        m_list->selectRow(0);
}

void DocumentosPage::DocumentosLista(const QString& patientKey, const QString& search)
{
    std::optional<RecordSet> documents = app().QelDB.BuscarDocumentos(patientKey, search);
    if (!documents)
        return;
    QList<RecordListModel::Row> rows;
    for (; !documents->AfterLastRow(); documents->MoveNext()) {
        // The size is read before the row is added, so the first row shows 1 and the third, with
        // two rows already in, shows 3. The document's key travels as the row's tag, by which rows
        // are later found and documents loaded.
        rows.append({QStringList{QString(), QString::number(rows.size() + 1)}
                         + listedCells(documents->Text(QStringLiteral("doc_creacion")), documents->Text(QStringLiteral("doc_titulo"))),
                     documents->Integer(QStringLiteral("doc_ID")), 0});
    }
    m_lockChanges = true;
    m_list->replaceRows(std::move(rows), Pictures::creado());
    m_list->setColumnWidths(QStringLiteral("7%, 7%, 28%, 58%"));
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Fecha creación"),
                         QStringLiteral("Nombre del documento")});
    EmptyStateOverlay& overlay = m_panel.Canvas20();
    // The flag tells an empty search result from an owner without documents, so the two can be
    // worded differently.
    m_total->setText(ListedDocuments.text(m_list->rowCount(), !search.isEmpty()));
    if (m_list->rowCount() == 0) {
        overlay.setBackdrop(Pictures::BGEXIST2());
        overlay.showWhereItIs();
    } else {
        overlay.clearAndMoveAway();
    }
}

// Fills the form from the database without clearing or unlocking it, which
// ListboxDocumentos_Change does beforehand. An empty key, a failed query or a document no longer
// there returns silently and leaves the form as it was.
void DocumentosPage::DocumentosMostrar(const QString& key)
{
    if (key.isEmpty())
        return;
    std::optional<RecordSet> document = app().QelDB.IDDocumentos(key);
    if (!document || document->AfterLastRow())
        return;
    m_docId->setText(document->Text(QStringLiteral("doc_ID")));
    // A stored date that names no day leaves the picker and the page's date as they were.
    const QDate date = QDate::fromString(document->Text(QStringLiteral("doc_creacion")).left(10), StoredDateFormat);
    if (date.isValid()) {
        m_datePicker->showDate(date);
        Variables::doc_creacion = date.toString(StoredDateFormat);
    }
    PageControls::showText(m_title, document->Text(QStringLiteral("doc_titulo")));
    m_content->setPlainText(document->Text(QStringLiteral("doc_contenido")));
    PageControls::showText(m_patientName, document->Text(QStringLiteral("doc_nombre_paciente")));
}

// Writes the form into the document `key`; false when the database refused (already reported).
bool DocumentosPage::storeForm(const QString& key)
{
    QelDatabase& database = app().QelDB;
    std::optional<RecordSet> document = database.IDDocumentos(key);
    if (!document) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
        return false;
    }
    // A vanished document counts as stored: with false, storeShown would report a refusal, and
    // Canvas116_MouseDown, for one, would not start a new document.
    if (document->AfterLastRow())
        return true; // deleted since it was shown
    // The document's keys are not among the columns assigned, so a save cannot move it to another
    // owner.
    document->Edit();
    document->Assign(QStringLiteral("doc_titulo"), m_title->text());
    document->Assign(QStringLiteral("doc_nombre_paciente"), m_patientName->text());
    document->Assign(QStringLiteral("doc_creacion"), Variables::doc_creacion);
    document->Assign(QStringLiteral("doc_contenido"), m_content->toPlainText());
    if (!document->Update()) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
        return false;
    }
    // Reached only after a successful Update, so the list does not show a title or date the
    // database refused. The cells are rewritten in place, without reading the whole list again.
    m_list->showStoredCells(key.toLongLong(), ListedFrom, listedCells(Variables::doc_creacion, m_title->text()));
    return true;
}

// Unlike storeShown, which treats an empty form as nothing to do, an explicit save without a
// document tells the user and answers false; Canvas117_MouseDown and Canvas120_MouseDown stop on
// that answer.
bool DocumentosPage::DocumentosGuardar()
{
    if (m_docId->text().isEmpty()) {
        platform::dialogs().MsgBox(NoDocument);
        return false;
    }
    m_currentDocumentosID = m_docId->text();
    return storeForm(m_currentDocumentosID);
}

// The order matters: DocumentosLimpiar empties the key fields and the shared date, so the new keys
// and today's date are set after it; set earlier, they would be wiped and the row inserted without
// its keys. Title and text are not inserted here: they reach the row through the DocumentosGuardar
// that Canvas116_MouseDown runs next.
void DocumentosPage::DocumentosNuevo()
{
    DocumentosActivar(true);
    DocumentosLimpiar();
    DocumentosID();
    const QString today = platform::clock().today().toString(StoredDateFormat);
    Variables::doc_creacion = today;
    DatabaseRecord row;
    row.Column(QStringLiteral("doc_ID"), m_docId->text());
    row.Column(QStringLiteral("doc_IDn"), m_docIDn);
    row.Column(QStringLiteral("paciente_ID"), m_ownerKey);
    row.Column(QStringLiteral("doc_creacion"), today);
    row.Column(QStringLiteral("doc_medico"), QStringLiteral("1"));
    row.Column(QStringLiteral("doc_centro"), QStringLiteral("1"));
    QelDatabase& database = app().QelDB;
    if (!database.InsertRecord(QStringLiteral("documentos"), row))
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + database.ErrorMessage());
}

// Sets both keys without inserting anything. The second is generated for m_ownerKey, so the owner
// must be known first; DocumentosAbrir sets it.
void DocumentosPage::DocumentosID()
{
    QelDatabase& database = app().QelDB;
    m_docId->setText(QString::number(database.GenerarDocumentosID()));
    m_docIDn = QString::number(database.GenerarDocumentosIDn(m_ownerKey));
}

void DocumentosPage::DocumentosEliminar()
{
    if (m_docId->text().isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona una documanto."));
        return;
    }
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el documento seleccionado"),
                                 QStringLiteral("Eate documento se eliminara permanentemente.")))
        return;
    QelDatabase& database = app().QelDB;
    // The row leaves the list only once the delete is committed.
    const bool deleted = database.SQLBeginTransaction() && database.EliminarDocumentos(m_currentDocumentosID)
        && database.SQLEndTransaction();
    // The && chain stops at the first failure, so a transaction that did not begin deletes
    // nothing, and a failed delete is not committed.
    if (!deleted) {
        // Read before the rollback, so that the message gives the failure itself and not the
        // outcome of cancelling.
        const QString reason = database.ErrorMessage();
        database.SQLCancelTransaction();
        platform::dialogs().MsgBox(QStringLiteral("Error al eliminar el documento: ") + reason);
        return;
    }
    // The next document shows; with none left nothing can be typed into the emptied page.
    DocumentosLista(m_ownerKey, QString());
    // The form still holds the deleted document; it is emptied before another row is chosen, and
    // stays empty if none is left.
    DocumentosLimpiar();
    m_list->selectRowInPlaceOfRemoved();
    if (m_list->selectedRow() < 0)
        DocumentosActivar(false);
}

// Empties the form but leaves m_ownerKey and m_currentDocumentosID alone. With m_docId empty,
// storeShown finds nothing to store and answers true, so a cleared form is not written over a
// document.
void DocumentosPage::DocumentosLimpiar()
{
    m_docId->clear();
    m_docIDn.clear();
    m_patientName->clear();
    m_title->clear();
    m_content->clear();
    Variables::doc_creacion.clear();
    m_list->clearFocusElsewhereIn(this);
}

// Locks or unlocks the editing controls only; the list, the icons and the layout chooser are left
// alone, so another document can be chosen while the form is locked.
void DocumentosPage::DocumentosActivar(bool enabled)
{
    m_datePicker->setActive(enabled);
    // The element type is spelled out because the pointers are of different classes, from which no
    // common type would be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{m_templates, m_templateManager, m_patientName, m_title,
                                                            m_content, m_typedDate})
        control->setEnabled(enabled);
}

void DocumentosPage::ListboxDocumentos_Change(int row)
{
    if (row < 0) {
        if (!m_lockChanges)
            DocumentosActivar(false);
        return;
    }
    // Cleared before loading, so a document that cannot be read leaves an empty form and no key,
    // not the previous text under a new selection.
    DocumentosLimpiar();
    DocumentosActivar(true);
    m_currentDocumentosID = QString::number(m_list->rowTag(row).toLongLong());
    DocumentosMostrar(m_currentDocumentosID);
    m_lista5 = row;
}

// Also the list's store: each time the pointer comes over the list, before another row can be
// clicked, and before a key chooses another.
bool DocumentosPage::storeShown()
{
    if (m_docId->text().isEmpty())
        return true;
    m_currentDocumentosID = m_docId->text();
    return storeForm(m_currentDocumentosID);
}

void DocumentosPage::TextFieldPDoc_TextChange(const QString& key)
{
    TemplatePicker::replaceTexts(key, m_title, m_content);
}

// Looks the row up by its tag because positions can change when the list is filled again; a key
// not listed, as after a narrowing search, leaves the selection alone.
void DocumentosPage::reselect(const QString& key)
{
    const int row = m_list->findRowByTag(key.toLongLong());
    if (row >= 0)
        m_list->selectRow(row);
}

// A new document is saved at once and shown selected in the list.
void DocumentosPage::Canvas116_MouseDown()
{
    // The document shown is stored before the form clears for the new one; a refused store keeps it.
    if (!storeShown())
        return;
    // DocumentosNuevo inserts the row first, because storeForm can only edit a row that exists;
    // the list is then read again so that the new document has a row to select.
    DocumentosNuevo();
    // Copied out because selecting the row clears m_docId and loads the form afresh.
    const QString created = m_docId->text();
    DocumentosGuardar();
    DocumentosLista(m_ownerKey, QString());
    reselect(created);
    m_title->setFocus();
}

void DocumentosPage::Canvas117_MouseDown()
{
    const QString saved = m_docId->text();
    // Shown again from the database only once stored: a refused save keeps what was typed.
    if (DocumentosGuardar())
        reselect(saved);
}

// The whole list first; a search that was asked for then narrows it.
void DocumentosPage::Canvas119_MouseDown()
{
    // The typed text is stored before the list is replaced; a refused store ends the search before
    // the list is read again.
    if (!m_list->storeShownRecord())
        return;
    DocumentosLista(m_ownerKey, QString());
    const QString search = Buscar::ask(window()).startText();
    if (!search.isEmpty())
        DocumentosLista(m_ownerKey, search);
}

void DocumentosPage::Canvas114_MouseDown()
{
    // The empty search text lists the owner's documents in full again, undoing a search.
    DocumentosLista(m_ownerKey, QString());
}

void DocumentosPage::Canvas120_MouseDown()
{
    const QString shown = m_docId->text();
    if (shown.isEmpty())
        return;
    // A failed save has shown its message and keeps the form as it stands; nothing is printed.
    if (!storeWhileWindowDraws(app().QelDB, [this] { return DocumentosGuardar(); }))
        return;
    // The form's own row, never another that took its place in a list filled again since; the
    // form already holds the document, so the selection loads nothing over it.
    const int row = m_list->findRowByTag(shown.toLongLong());
    if (row >= 0 && row != m_list->selectedRow()) {
        // Blocks selectionChanged, so ListboxDocumentos_Change does not run; m_lista5, which it
        // would set, is therefore set by hand below.
        const QSignalBlocker keepForm(m_list);
        m_list->selectRow(row);
        m_lista5 = row;
    }
    // Whatever a layout runs into ends that printout, never the application or the user's work.
    try {
        // Printing comes last because the layouts read the window, which by now holds the saved
        // text.
        DocumentPrintouts(m_panel).DocumentosImprimir();
    } catch (const std::exception& failure) {
        const QString reason = QString::fromStdString(failure.what());
        platform::systemLog().write(QStringLiteral("Document printout failed: ") + reason);
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + reason);
    }
}
