/*
 * Builds a window that lists the entries of one category and lets the user add, rename and delete
 * them, with a help page stacked behind the list. The category and the chosen entry live in two
 * hidden line edits, which the slots read back when they act. Adding and deleting both end in
 * ValoresLista, which reads the category again from the database, so the list shows stored rows.
 * Renaming goes straight from the list to MenuValueRows without a reload.
 */
#include "valuelists/Valores.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "platform/Dialogs.h"
#include "valuelists/EntryList.h"
#include "valuelists/MenuValueRows.h"
#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"
#include "widgets/Placed.h"
#include "widgets/SecondaryWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

// This category holds titles rather than ordinary values: ValoresLista hides the add button for it
// and ValoresEliminar refuses to delete from it.
const QString TitlesOfRecordMenus = QStringLiteral("menu_expdiente");

const QString HelpText = QStringList{
    QString(),
    QStringLiteral("     Agregar un nuevo valor."),
    QString(),
    QStringLiteral("1.- Haz clic en el botón \"Nuevo\""),
    QStringLiteral("2.- Escribe el nombre del valor."),
    QStringLiteral("4.- Presiona \"Enter\" o haz clic en el botón \"Cerrar\""),
    QString(),
    QStringLiteral("     Eliminar un valor."),
    QString(),
    QStringLiteral("1.- Selecciona la fila del valor y haz clic en el icono \"Eliminar\""),
    QStringLiteral("2.- Confirma haciendo clic nuevamente en el botón \"Eliminar\""),
}.join(QLatin1Char('\r'));

// The field serves as named text storage, never shown; its parent widget deletes it.
QLineEdit* hiddenField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->hide();
    return field;
}

} // namespace

Valores::Valores(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_pages(placed(new QStackedWidget(this), QRect(0, 0, 600, 400)))
{
    SecondaryWindow::setUp(this, QStringLiteral("Valores"), QStringLiteral("Otros valores"), QSize(600, 450));
    m_pages->setObjectName(QStringLiteral("PagePanelValores"));

    auto* listPage = new QWidget(m_pages);
    m_title = placed(new QLabel(QStringLiteral("Lista de valores."), listPage), QRect(64, 16, 151, 20));
    m_title->setObjectName(QStringLiteral("LabelValores"));
    CaptionFont::apply(m_title);
    m_new = placedIcon("Canvas5", Pictures::nuevo_c(), "Nuevo", listPage, {20, 12});
    IconButton* help = placedIcon("Canvas6", Pictures::info(), "Ayuda", listPage, {550, 12});
    m_list = placed(new EntryList(QStringLiteral("ListboxMenuValores"), QStringLiteral("5%, 7%,  88%"), listPage),
                    QRect(20, 51, 560, 346));

    auto* helpPage = new QWidget(m_pages);
    placedIcon("Canvas1", Pictures::nuevo_c(), "Nuevo", helpPage, {33, 44});
    placedIcon("Canvas4", Pictures::eliminar_c(), "Eliminar", helpPage, {33, 154});
    IconButton* back = placedIcon("Canvas7", Pictures::regresar_c(), "Regresar", helpPage, {33, 274});
    // Works on a copy because replace() changes the string in place and HelpText is const; QLabel
    // breaks plain text at line feeds.
    auto* helpText = placed(new QLabel(QString(HelpText).replace(QLatin1Char('\r'), QLatin1Char('\n')), helpPage),
                            QRect(65, 34, 515, 262));
    helpText->setObjectName(QStringLiteral("Label1"));
    helpText->setFont(QFont(QStringLiteral("Arial")));
    helpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The order of these two calls fixes the page numbers used below: 0 is the list, shown first,
    // and 1 is the help.
    m_pages->addWidget(listPage);
    m_pages->addWidget(helpPage);

    // Belongs to the window and not to a page: at y 412 it lies below the 400-pixel stack, so it
    // stays visible on both pages.
    IconButton* quit = placedIcon("Canvas2", Pictures::regresar_c(), "Salir", this, {10, 412});
    m_category = hiddenField("TextFieldCategoria", this);
    m_current = hiddenField("MedValores", this);

    connect(m_new, &IconButton::pressed, this, &Valores::Canvas5_MouseDown);
    connect(help, &IconButton::pressed, this, [this] { m_pages->setCurrentIndex(1); });
    connect(back, &IconButton::pressed, this, [this] { m_pages->setCurrentIndex(0); });
    connect(quit, &IconButton::pressed, this, &QWidget::close);
    // Keeps the chosen entry's text for ValoresEliminar, which passes it to the database as the
    // entry to delete.
    connect(m_list, &EntryList::entryChosen, m_current, &QLineEdit::setText);
    connect(m_list, &EntryList::deleteRequested, this, &Valores::ValoresEliminar);
    // Every keystroke stores the whole name into the entry of the row being edited.
    connect(m_list, &EntryList::nameEdited, this, &MenuValueRows::rename);
}

Valores* Valores::open(const QString& category)
{
    auto* editor = new Valores;
    // The list is filled before the window is shown.
    editor->ValoresLista(category);
    SecondaryWindow::showOver(editor, nullptr);
    return editor;
}

QString Valores::category() const
{
    return m_category->text();
}

// Serves both the first fill and each reload. The category is stored first, so category() answers
// with it even when the fill below is skipped.
void Valores::ValoresLista(const QString& category)
{
    m_category->setText(category);
    const bool titles = category == TitlesOfRecordMenus;
    if (titles) {
        // The record menus' titles are renamed only.
        m_new->hide();
        // Moves the title left from x 64 to 20, into the place of the hidden button.
        m_title->move(20, m_title->y());
    }
    // Entries of no category would be the whole table.
    if (category.isEmpty())
        return;
    // Without a result the list keeps the rows it had.
    std::optional<RecordSet> entries = app().QelDB.BuscarMenuValores(category);
    if (!entries)
        return;
    m_list->fill(*entries, titles ? Pictures::creado() : Pictures::bin());
}

// The new entry is stored empty, then the reload brings it into the list, and only then can its
// row be opened for typing; editing the last row relies on the new entry being listed last.
void Valores::Canvas5_MouseDown()
{
    m_list->disarmDelete();
    if (category().isEmpty())
        return;
    MenuValueRows::addEmpty(category());
    ValoresLista(category());
    m_list->editLastEntry();
}

void Valores::ValoresEliminar()
{
    if (category() == TitlesOfRecordMenus)
        return;
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el valor seleccionado?"),
                                 QStringLiteral("El valor se eliminara permanentemente.")))
        return;
    // m_current can still hold an earlier choice when no row is selected, so the row is checked
    // before its text is used.
    if (m_list->selectedRow() < 0)
        return;

    // The row leaves the list only once the delete is committed.
    QelDatabase& database = app().QelDB;
    database.SQLBeginTransaction();
    // The commit is tried only if the delete succeeded; a failure of either one rolls back and
    // leaves the list as it is.
    if (!database.EliminarMenuValores(m_current->text()) || !database.SQLEndTransaction()) {
        // Taken before the rollback, which is another operation on the same database object.
        const QString failure = database.ErrorMessage();
        database.SQLCancelTransaction();
        platform::dialogs().MsgBox(QStringLiteral("Error al eliminar el valor: ") + failure);
        return;
    }
    ValoresLista(category());
}
