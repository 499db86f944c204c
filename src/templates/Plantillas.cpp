/*
 * Manages document templates in a window with two stacked pages: the searchable list with its edit
 * fields, and the instructions. Choosing a row loads its template into the fields through Mostrar;
 * Nuevo first inserts a blank row, which Guardar later fills. m_key tells which template the
 * fields hold, empty for none, and m_shown keeps the texts as last loaded or saved, so closeEvent
 * can tell whether a save is due. After a save, a deletion or the loading of samples,
 * listEveryTemplate fills the list anew.
 */
#include "templates/Plantillas.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "database/DatabaseRecord.h"
#include "database/SampleRows.h"
#include "platform/Dialogs.h"
#include "templates/SampleTemplates.h"
#include "widgets/IconButton.h"
#include "widgets/PageControls.h"
#include "widgets/Placed.h"
#include "widgets/RecordList.h"
#include "widgets/SecondaryWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextEdit>

#include <algorithm>

namespace {

// The size all the fixed rectangles below are drawn for; resizeEvent measures the window's growth
// from it.
constexpr QSize DesignSize(912, 520);
// Limits the code, the key and the search text alike.
constexpr int CodeLength = 10;

// Contents keep their lines apart with carriage returns; the text area works with line feeds.
QString shownText(QString stored)
{
    // The pairs go first: replacing single carriage returns first would turn each "\r\n" into two
    // line feeds. "a\r\nb\rc" becomes "a\nb\nc".
    return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Every line break is written as a lone carriage return, including those that were "\r\n" when the
// content was loaded.
QString storedText(QString shown)
{
    return shown.replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

// The empty strings become blank lines when the list is joined. The icons beside the text stand at
// fixed places, so adding or removing a line shifts the text against them.
const QStringList FirstInstructions{
    QString(),
    QStringLiteral("Crear una Nueva Plantilla."),
    QString(),
    QStringLiteral("1.- Haz clic en el icono “Nuevo”"),
    QStringLiteral("2.- Comienza a escribir la información de los campos."),
    QString(),
    QStringLiteral("     Código: Nombre interno del documento."),
    QStringLiteral("     Nombre: Nombre o título de la plantilla como se mostrara en la impresión."),
    QStringLiteral("     Contenido: Texto predeterminado que incluirá la plantilla para su creación."),
    QString(),
    QStringLiteral("3.- Haz clic en el icono “Actualizar” para agregar los cambios. "),
    QString(),
    QStringLiteral("Buscar Plantillas."),
    QString(),
    QStringLiteral("1.- Escribe en el “criterio de la búsqueda” la palabra o frase (por: código o nombre de la plantilla)"),
    QStringLiteral("2.- Elige la plantilla."),
};

const QStringList SecondInstructions{
    QString(),
    QStringLiteral("Actualizar."),
    QString(),
    QStringLiteral("1.- Buscar en la lista y seleccionar una Plantilla."),
    QStringLiteral("2.- Actualizar la información."),
    QStringLiteral("3.- Haz clic en el botón “Actualizar” para guardar los cambios."),
    QString(),
    QStringLiteral("Eliminar una Plantilla."),
    QString(),
    QStringLiteral("1.- Buscar en la lista y seleccionar una Plantilla."),
    QStringLiteral("2.- Haz clic en el icono \"Eliminar\" y confirma haciendo clic nuevamente en el botón \"Eliminar\""),
};

QLabel* caption(const char* name, const char* text, QWidget* parent, const QRect& geometry)
{
    return placed(PageControls::caption(QLatin1String(name), QString::fromUtf8(text), parent), geometry);
}

QLabel* instructions(const char* name, const QStringList& lines, QWidget* parent, const QRect& geometry)
{
    auto* label = placed(new QLabel(lines.join(QLatin1Char('\n')), parent), geometry);
    label->setObjectName(QLatin1String(name));
    label->setFont(QFont(QStringLiteral("Arial")));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// The default of 32767 is QLineEdit's own limit, so a field made without `maxLength` behaves like
// a plain one.
QLineEdit* lineEdit(const char* name, QWidget* parent, const QRect& geometry, int maxLength = 32767)
{
    auto* field = placed(new QLineEdit(parent), geometry);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    QFont georgia(QStringLiteral("Georgia"));
    georgia.setPixelSize(12);
    field->setFont(georgia);
    return field;
}

// The buttons share one row under the pages, which end at 482, and differ only in `left`. With a
// width of 236, a button at 306 ends at 542, 12 pixels before the next one at 554.
QPushButton* button(const char* name, const char* text, QWidget* parent, int left)
{
    auto* pushButton = placed(new QPushButton(QString::fromUtf8(text), parent), QRect(left, 489, 236, 25));
    pushButton->setObjectName(QLatin1String(name));
    QFont times(QStringLiteral("Times New Roman"));
    times.setPixelSize(13);
    pushButton->setFont(times);
    pushButton->setCursor(Qt::PointingHandCursor);
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

Plantillas::Plantillas(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_pages(placed(new QStackedWidget(this), QRect(0, 0, 912, 482)))
{
    SecondaryWindow::setUp(this, QStringLiteral("Plantillas"), QStringLiteral("Plantillas"), DesignSize);
    m_pages->setObjectName(QStringLiteral("PanelPlantillas"));

    auto* listPage = new QWidget(m_pages);
    buildListPage(listPage);
    auto* instructionsPage = new QWidget(m_pages);
    buildInstructionsPage(instructionsPage);
    m_pages->addWidget(listPage);
    m_pages->addWidget(instructionsPage);

    // This hidden field holds the key of the template shown. Guardar, Eliminar and hasEdits take
    // an empty text to mean that there is none, so it must be cleared whenever the fields stop
    // standing for a row.
    m_key = lineEdit("TextFieldID", this, QRect(276, -47, 273, 22), CodeLength);
    m_key->setEnabled(false);
    m_key->hide();
    QPushButton* loadSamples = button("PushButton1", "Cargar plantillas de ejemplo", this, 306);
    QPushButton* deleteAll = button("PushButton2", "Eliminar todas las plantillas", this, 554);
    IconButton* quit = placedIcon("Canvas11", Pictures::regresar_c(), "Salir", this, {20, 486});

    connect(loadSamples, &QPushButton::clicked, this, &Plantillas::PushButton1_Action);
    connect(deleteAll, &QPushButton::clicked, this, &Plantillas::PushButton2_Action);
    connect(quit, &IconButton::pressed, this, &QWidget::close);
    // Escape closes the window, as in any other secondary window; loading the samples takes a click.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void Plantillas::buildListPage(QWidget* page)
{
    QFont titleFont(QStringLiteral("Poiret One"));
    titleFont.setPixelSize(40);
    caption("LabelValores", "Plantillas.", page, QRect(305, -2, 313, 63))->setFont(titleFont);
    caption("LabelCodigo", "Código:", page, QRect(305, 48, 100, 23));
    caption("LabelNombre", "Nombre de la plantilla:", page, QRect(417, 48, 144, 23));
    caption("LabelBuscar", "Buscar:", page, QRect(56, 70, 58, 20));
    caption("LabelLista", "Lista de plantillas:", page, QRect(20, 104, 273, 23));
    caption("LabelContenido", "Contenido:", page, QRect(305, 104, 587, 23));

    m_search = lineEdit("TextFieldBuscar", page, QRect(123, 70, 170, 22), CodeLength);
    m_search->setPlaceholderText(QStringLiteral("criterio de la búsqueda"));
    m_code = lineEdit("TextFieldCodigo", page, QRect(305, 73, 100, 22), CodeLength);
    m_name = lineEdit("TextFieldNombre", page, QRect(417, 73, 475, 22));
    m_content = placed(new QTextEdit(page), QRect(305, 132, 587, 348));
    m_content->setObjectName(QStringLiteral("TextAreaContendio"));
    QFont contentFont(QStringLiteral("Georgia"));
    contentFont.setPixelSize(14);
    m_content->setFont(contentFont);
    // Contents are read and stored as plain text, so pasted formatting is dropped on entry.
    m_content->setAcceptRichText(false);
    // Must follow the creation of the three fields, which it disables until a template is chosen
    // or made.
    Activar(false);

    // The three columns are the ones Lista gives headings and widths.
    m_list = placed(new RecordList(QStringLiteral("Listbox1"), 3, page), QRect(20, 132, 273, 348));
    QFont georgia(QStringLiteral("Georgia"));
    georgia.setPixelSize(12);
    m_list->setFont(georgia);
    m_list->setRowHeight(30);
    m_list->setCursor(Qt::PointingHandCursor);

    IconButton* create = placedIcon("Canvas2", Pictures::doc_new(), "Nuevo", page, {20, 15});
    IconButton* save = placedIcon("Canvas3", Pictures::like(), "Guardar", page, {64, 15});
    IconButton* remove = placedIcon("Canvas4", Pictures::elimiar_b(), "Eliminar", page, {108, 15});
    IconButton* help = placedIcon("Canvas1", Pictures::info(), "Ayuda", page, {862, 15});
    // This icon is connected to nothing, as the arrow cursor suggests: the list already follows
    // each change of the search text.
    placedIcon("Canvas5", Pictures::buscar_b(), "Buscar", page, {20, 65})->setCursor(Qt::ArrowCursor);

    // Nuevo has inserted the blank row by the time Guardar runs, so Guardar finds it, makes it the
    // current template and lists it.
    connect(create, &IconButton::pressed, this, [this] {
        Nuevo();
        // A template whose row could not be made has nothing to save.
        if (m_key->text().isEmpty())
            listEveryTemplate();
        else
            Guardar();
    });
    connect(save, &IconButton::pressed, this, &Plantillas::Guardar);
    connect(remove, &IconButton::pressed, this, &Plantillas::Eliminar);
    connect(help, &IconButton::pressed, this, [this] { m_pages->setCurrentIndex(1); });
    // textChanged also reports changes made from code, which listEveryTemplate relies on when it
    // clears the field; textEdited would not.
    connect(m_search, &QLineEdit::textChanged, this, &Plantillas::Lista);
    connect(m_list, &RecordList::selectionChanged, this, &Plantillas::Listbox1_Change);
}

void Plantillas::buildInstructionsPage(QWidget* page)
{
    instructions("Label1", FirstInstructions, page, QRect(66, 32, 440, 362));
    instructions("Label2", SecondInstructions, page, QRect(560, 32, 295, 374));
    // These four icons only illustrate the text beside them; the back icon is the one that acts.
    placedIcon("Canvas7", Pictures::doc_new(), "Nuevo", page, {24, 42});
    placedIcon("Canvas8", Pictures::like(), "Guardar", page, {518, 42});
    placedIcon("Canvas6", Pictures::elimiar_b(), "Eliminar", page, {518, 169});
    placedIcon("Canvas9", Pictures::buscar_b(), "Buscar", page, {24, 242});
    IconButton* back = placedIcon("Canvas10", Pictures::regresar_c(), "Regresar", page, {24, 376});
    connect(back, &IconButton::pressed, this, [this] { m_pages->setCurrentIndex(0); });
}

// Each call makes a further window. The list is filled before the window is shown, so it opens
// with its rows in place.
Plantillas* Plantillas::open()
{
    auto* manager = new Plantillas;
    manager->listEveryTemplate();
    SecondaryWindow::showOver(manager, nullptr);
    return manager;
}

// The page panel, the name and the content follow the window's right and bottom edges.
void Plantillas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At 1000 x 600 the growth is 88 x 80: the pages become 1000 x 562, the name 563 wide and the
    // content 675 x 428. In a window smaller than the design the growth is negative, hence the
    // lower bound of 0 below.
    const QSize grown = event->size() - DesignSize;
    m_pages->resize(QSize(912, 482) + grown);
    m_name->resize(std::max(0, 475 + grown.width()), m_name->height());
    m_content->resize(std::max(0, 587 + grown.width()), std::max(0, 348 + grown.height()));
}

void Plantillas::Lista(const QString& search)
{
    // A failed search returns before the list is touched, so the earlier rows stay.
    std::optional<RecordSet> templates = app().QelDB.BuscarPlantillas(search);
    if (!templates)
        return;
    m_lockChanges = true;
    m_list->removeAllRows();
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral("Código"), QStringLiteral("Nombre")});
    m_list->setColumnWidths(QStringLiteral("7%, 30%, 63%"));
    for (; !templates->AfterLastRow(); templates->MoveNext()) {
        // The row's tag carries pl_ID; Listbox1_Change and PushButton2_Action take the key back
        // from it.
        m_list->addRow({QString(), templates->Text(QStringLiteral("pl_codigo")), templates->Text(QStringLiteral("pl_nombre"))},
                       templates->Integer(QStringLiteral("pl_ID")), Pictures::creado());
    }
    templates->Close();
}

// A list of every template is never shown under a search text it does not answer.
void Plantillas::listEveryTemplate()
{
    // Clearing a field that is already empty emits no textChanged, so the rows must be asked for
    // directly in that case.
    if (m_search->text().isEmpty())
        Lista(QString());
    else
        m_search->clear(); // the field's change lists them
}

void Plantillas::Listbox1_Change(int row)
{
    if (row < 0) {
        if (!m_lockChanges)
            Activar(false);
        return;
    }
    // Clearing first means that a template Mostrar cannot load leaves empty fields and no key,
    // instead of the previous template's texts.
    Limpiar();
    Activar(true);
    m_currentPlantillaID = QString::number(m_list->rowTag(row).toLongLong());
    Mostrar(m_currentPlantillaID);
}

void Plantillas::Mostrar(const QString& key)
{
    if (key.isEmpty())
        return;
    std::optional<RecordSet> shown = app().QelDB.IDPlantilla(key);
    // The key is still empty here after a choice in the list, so Guardar and Eliminar refuse to
    // act.
    if (!shown || shown->AfterLastRow())
        return;
    m_key->setText(shown->Text(QStringLiteral("pl_ID")));
    PageControls::showText(m_code, shown->Text(QStringLiteral("pl_codigo")));
    PageControls::showText(m_name, shown->Text(QStringLiteral("pl_nombre")));
    m_content->setPlainText(shownText(shown->Text(QStringLiteral("pl_contendio"))));
    shown->Close();
    // Remembers the texts as the controls give them back, so the changed line breaks do not count
    // as an edit.
    rememberShown();
}

// m_shown and m_currentPlantillaID keep their values; the empty key alone says that no template is
// shown.
void Plantillas::Limpiar()
{
    m_key->clear();
    m_code->clear();
    m_name->clear();
    m_content->clear();
}

void Plantillas::Activar(bool enable)
{
    m_code->setEnabled(enable);
    m_name->setEnabled(enable);
    m_content->setEnabled(enable);
}

void Plantillas::ID()
{
    m_key->setText(QString::number(app().QelDB.GenerarPlantillaID()));
}

// Inserts a row with a fresh key and empty texts, since Limpiar has just emptied the fields. ID
// must come after Limpiar, which would clear the new key.
void Plantillas::Nuevo()
{
    Activar(true);
    Limpiar();
    ID();
    DatabaseRecord record;
    record.Column(QStringLiteral("pl_ID"), m_key->text());
    record.Column(QStringLiteral("pl_codigo"), m_code->text());
    record.Column(QStringLiteral("pl_nombre"), m_name->text());
    record.Column(QStringLiteral("pl_contendio"), storedText(m_content->toPlainText()));
    QelDatabase& database = app().QelDB;
    if (!database.InsertRecord(QStringLiteral("plantillas"), record)) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + database.ErrorMessage());
        // No row holds that key: nothing is shown to save into.
        m_key->clear();
    }
    // The blank template counts as unedited until something is typed.
    rememberShown();
    m_code->setFocus();
}

// Returns true only when the row was written; closeEvent keeps the window open otherwise. Each
// failure has shown its own message by then.
bool Plantillas::Guardar()
{
    if (m_key->text().isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona una  plantilla."));
        return false;
    }
    bool stored = false;
    // Nuevo sets only m_key, so this is what makes a new template the one Eliminar deletes.
    m_currentPlantillaID = m_key->text();
    QelDatabase& database = app().QelDB;
    std::optional<RecordSet> shown = database.IDPlantilla(m_currentPlantillaID);
    // A missing record set means the query failed, while one without rows means the template is
    // gone; each gets its own message.
    if (shown && shown->AfterLastRow()) {
        // Deleted meanwhile, in another template manager: the edits have no row to go to.
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona una plantilla."));
    } else if (shown) {
        shown->Edit();
        shown->Assign(QStringLiteral("pl_codigo"), m_code->text());
        shown->Assign(QStringLiteral("pl_nombre"), m_name->text());
        shown->Assign(QStringLiteral("pl_contendio"), storedText(m_content->toPlainText()));
        stored = shown->Update();
        if (!stored)
            platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
        shown->Close();
    } else {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
    }
    // After a failed write m_shown stays as it was, so the typing still counts as an edit and
    // closing tries to store it again.
    if (stored)
        rememberShown();
    // Runs after a failure too, so a template deleted elsewhere also leaves this list.
    listEveryTemplate();
    return stored;
}

// The order of code, name and content must match the list hasEdits compares with.
void Plantillas::rememberShown()
{
    m_shown = {m_code->text(), m_name->text(), m_content->toPlainText()};
}

bool Plantillas::hasEdits() const
{
    // Without a key there is no row to store into, so whatever the fields hold is no edit.
    return !m_key->text().isEmpty() && m_shown != QStringList{m_code->text(), m_name->text(), m_content->toPlainText()};
}

// Closing the window (its "Salir", Escape, the title bar, the main window's close) stores the
// template shown when it was edited; a failed store keeps the window open with the typing.
void Plantillas::closeEvent(QCloseEvent* event)
{
    // Guardar is called only when there are edits, so an unchanged template closes without a
    // write.
    if (hasEdits() && !Guardar()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Plantillas::Eliminar()
{
    if (m_key->text().isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona una plantilla."));
        return;
    }
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar la plantilla seleccionada?"),
                                 QStringLiteral("Esta plantilla se eliminara permanentemente.")))
        return;

    // The row leaves the list only once the delete is committed.
    QelDatabase& database = app().QelDB;
    database.SQLBeginTransaction();
    // A failed delete skips the commit, and either failure leads to the rollback.
    if (!database.EliminarPlantillas(m_currentPlantillaID) || !database.SQLEndTransaction()) {
        // Read before the rollback, so the message belongs to the step that failed.
        const QString failure = database.ErrorMessage();
        database.SQLCancelTransaction();
        platform::dialogs().MsgBox(QStringLiteral("Error al eliminar la plantilla: ") + failure);
        return;
    }
    listEveryTemplate();
    // Emptying the key keeps closeEvent from trying to store the deleted template.
    Limpiar();
}

// Deletes the templates found: with a search typed, those the list shows, which are all the user
// saw; without one, every template.
void Plantillas::PushButton2_Action()
{
    if (!DeleteConfirmation::askYesNo(QStringLiteral("Eliminar plantillas"),
                                      QStringLiteral("¿Deseas eliminar todas las plantillas halladas?")))
        return;
    // The keys are collected before the transaction starts; they matter only when a search is
    // typed.
    QStringList found;
    for (int row = 0; row < m_list->rowCount(); ++row)
        found.append(QString::number(m_list->rowTag(row).toLongLong()));
    const bool searched = !m_search->text().isEmpty();
    QelDatabase& database = app().QelDB;
    const std::optional<QString> failure = database.SQLInTransaction([&database, &found, searched] {
        if (!searched)
            return database.SQLExecute(QStringLiteral("DELETE FROM plantillas"));
        // Stops at the first delete that fails and reports it as false. For an empty list all_of
        // is true, so a search that found nothing deletes nothing and still succeeds.
        return std::all_of(found.cbegin(), found.cend(), [&database](const QString& key) { return database.EliminarPlantillas(key); });
    });
    // A value here is the reason for the failure; no value means success.
    if (failure) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + *failure);
        return;
    }
    Limpiar();
    listEveryTemplate();
}

void Plantillas::PushButton1_Action()
{
    QString failure;
    const std::optional<int> added = SampleTemplates::load(app().QelDB, &failure);
    // Tests whether there is a count, not its size: 0 added templates is a success and goes on to
    // the message below.
    if (!added) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + failure);
        return;
    }
    listEveryTemplate();
    platform::dialogs().MsgBox(SampleRows::addedMessage(*added, QStringLiteral("plantilla"), QStringLiteral("plantillas")));
}
