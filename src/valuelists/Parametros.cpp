/*
 * Shows the entries of one menu in a list and stores what the user does to them straight into
 * `menu_valores`. The menu name in Variables::categoria_parametros steers which entries are read,
 * which controls are visible and whether deleting is allowed. Choosing a row sets m_currentField
 * and has Mostrar load its two codes into the combo box and radio buttons; a choice in these runs
 * Guardar, which writes both codes back to that same entry. Creating and deleting are followed by
 * a refill of the list from the database.
 */
#include "valuelists/Parametros.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "platform/Dialogs.h"
#include "valuelists/EntryList.h"
#include "valuelists/MenuValueRows.h"
#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"
#include "widgets/Placed.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/WindowPlacement.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

struct FieldType {
    const char* caption;
    QRect geometry;
};
// Radio button i stores the code i + 1.
const FieldType FieldTypes[] = {
    {"Texto", QRect(179, 458, 96, 20)},
    {"Opcion (Si. No, Ocacional)", QRect(179, 489, 186, 20)},
    {"Ménu (valores)", QRect(389, 458, 186, 20)},
    {"Satisfacción del paciente", QRect(389, 490, 222, 20)},
    {"Espacio", QRect(597, 458, 108, 20)},
};

// Menus 5 and 6 have answer blocks of a fixed kind: their fields are renamed only.
bool fixedMenu(const QString& menu)
{
    return menu == QLatin1String("menu_05") || menu == QLatin1String("menu_06");
}

// Only menus 2 to 4 choose their answer block by size and type.
bool sizedMenu(const QString& menu)
{
    // Works by exclusion, so a name other than the three tested ones, even an empty one, counts as
    // sized.
    return menu != QLatin1String("menu_01") && !fixedMenu(menu);
}

} // namespace

Parametros::Parametros(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_type(new QButtonGroup(this))
{
    SecondaryWindow::setUp(this, QStringLiteral("Parametros"), QStringLiteral("Otros valores"), QSize(724, 530));

    m_title = placed(new QLabel(QStringLiteral("Campos"), this), QRect(58, 15, 109, 22));
    m_title->setObjectName(QStringLiteral("LabelValores"));
    CaptionFont::apply(m_title);
    m_new = placedIcon("Canvas5", Pictures::doc_new(), "Nuevo", this, {20, 11});
    IconButton* quit = placedIcon("Canvas2", Pictures::regresar_c(), "Salir", this, {675, 11});
    m_list = placed(new EntryList(QStringLiteral("ListboxMenuValores"), QStringLiteral("5%, 5%, 90%"), this),
                    QRect(20, 49, 685, 369));

    m_sizeCaption = placed(new QLabel(QStringLiteral("Tamaño del bloque"), this), QRect(20, 425, 135, 20));
    m_sizeCaption->setObjectName(QStringLiteral("Label2"));
    m_size = placed(new QComboBox(this), QRect(20, 457, 135, 20));
    m_size->setObjectName(QStringLiteral("PopupMenu1"));
    m_size->addItems({QStringLiteral("300"), QStringLiteral("1200")});
    m_size->setCurrentIndex(-1);
    m_typeCaption = placed(new QLabel(QStringLiteral("Tipo del campo"), this), QRect(179, 425, 135, 20));
    m_typeCaption->setObjectName(QStringLiteral("Label3"));
    for (int radio = 0; radio < int(std::size(FieldTypes)); ++radio) {
        auto* button = placed(new QRadioButton(QString::fromUtf8(FieldTypes[radio].caption), this), FieldTypes[radio].geometry);
        button->setObjectName(QStringLiteral("RadioButton1"));
        button->setProperty("index", radio);
        // The group id equals the radio's index in FieldTypes; showFieldType and Guardar rely on
        // this to turn a code into a button and back.
        m_type->addButton(button, radio);
    }

    connect(m_new, &IconButton::pressed, this, &Parametros::Canvas5_MouseDown);
    connect(quit, &IconButton::pressed, this, &QWidget::close);
    connect(m_list, &EntryList::entryChosen, this, [this](const QString& id) {
        m_currentField = id;
        Mostrar();
    });
    connect(m_list, &EntryList::deleteRequested, this, &Parametros::ValoresEliminar);
    // Stored into the field of the row being edited, keystroke by keystroke.
    connect(m_list, &EntryList::nameEdited, this, &MenuValueRows::rename);
    // Only the user's choices store the codes: activated and idClicked are not raised when the
    // codes of a field are shown.
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        m_bloque = index;
        Guardar();
    });
    connect(m_type, &QButtonGroup::idClicked, this, &Parametros::Guardar);

    // Comes last because it fills, moves and hides widgets that must exist by now.
    Event_Open();
}

Parametros* Parametros::open(const QString& category)
{
    // Set before the constructor runs, because Event_Open reads it there to choose the entries and
    // controls.
    Variables::categoria_parametros = category;
    auto* editor = new Parametros;
    editor->show();
    return editor;
}

void Parametros::Event_Open()
{
    WindowPlacement::placeAboveCentre(this);
    ValoresLista();
    const QString menu = Variables::categoria_parametros;
    if (!sizedMenu(menu)) {
        for (QWidget* control : std::initializer_list<QWidget*>{m_sizeCaption, m_typeCaption, m_size})
            control->hide();
        for (QAbstractButton* radio : m_type->buttons())
            radio->hide();
    }
    if (fixedMenu(menu)) {
        m_new->hide();
        m_title->move(20, m_title->y());
    }
}

void Parametros::ValoresLista()
{
    const QString menu = Variables::categoria_parametros;
    if (menu.isEmpty())
        return;
    std::optional<RecordSet> fields = app().QelDB.BuscarMenuValores(menu);
    if (!fields)
        return;
    // A click on the icon deletes nothing in a fixed menu, so its rows carry a different picture.
    m_list->fill(*fields, fixedMenu(menu) ? Pictures::creado() : Pictures::bin());
}

void Parametros::Canvas5_MouseDown()
{
    // editLastEntry selects a row from code; were the delete still armed, that selection could
    // raise a delete request for the new entry.
    m_list->disarmDelete();
    const QString menu = Variables::categoria_parametros;
    if (menu.isEmpty())
        return;
    MenuValueRows::addEmpty(menu);
    ValoresLista();
    m_list->editLastEntry();
}

void Parametros::Mostrar()
{
    QelDatabase& database = app().QelDB;
    std::optional<RecordSet> field = database.IDMenuValores(m_currentField);
    if (!field) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + database.ErrorMessage());
        return;
    }
    if (field->AfterLastRow())
        return;
    // Stored "1" is index 0, the 300 block; anything else, an empty value included, shows as 1200.
    showBlockSize(field->Text(QStringLiteral("parametro1")) == QLatin1String("1") ? 0 : 1);
    const QString type = field->Text(QStringLiteral("parametro2"));
    // Only a single digit from 1 to 5 checks a radio: "3" gives code 3 and radio 2. "0", "12", an
    // empty text or a letter end as -1, which clears the group.
    const int code = type.size() == 1 ? type.at(0).digitValue() : -1;
    showFieldType(code >= 1 && code <= 5 ? code - 1 : -1);
    field->Close();
}

void Parametros::showBlockSize(int index)
{
    m_size->setCurrentIndex(index);
    // Setting the index from code does not raise activated, so m_bloque is brought in line here;
    // Guardar reads m_bloque, not the combo box.
    m_bloque = index;
}

void Parametros::showFieldType(int radio)
{
    if (radio >= 0) {
        m_type->button(radio)->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last button.
    m_type->setExclusive(false);
    for (QAbstractButton* button : m_type->buttons())
        button->setChecked(false);
    m_type->setExclusive(true);
}

// Writes both codes together, even when one was changed, so the other must hold the entry's value
// as Mostrar loaded it. With 1200 chosen (index 1) and the third radio checked (id 2) the entry
// gets "2" and "3". No checked radio is stored as "0", which Mostrar reads back as none checked.
void Parametros::Guardar()
{
    if (m_currentField.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Selecciona una opción"));
        return;
    }
    const QString blockSize = m_bloque == 0 ? QStringLiteral("1") : QStringLiteral("2");
    const int radio = m_type->checkedId();
    const QString fieldType = radio >= 0 ? QString::number(radio + 1) : QStringLiteral("0");
    QelDatabase& database = app().QelDB;
    if (!database.SQLExecute(QStringLiteral("UPDATE menu_valores SET parametro1=?, parametro2=? WHERE id=?"),
                             {blockSize, fieldType, m_currentField}))
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
}

void Parametros::ValoresEliminar()
{
    // The list raises its request whatever the menu, so the refusal has to be made here.
    if (fixedMenu(Variables::categoria_parametros))
        return;
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el valor seleccionado?"),
                                 QStringLiteral("El valor se eliminara permanentemente.")))
        return;
    // Checked after the answer, since m_currentField keeps its id even when no row is selected any
    // more.
    if (m_list->selectedRow() < 0)
        return;
    QelDatabase& database = app().QelDB;
    if (!database.EliminarMenuValores(m_currentField))
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
    // Refilled after a failed delete too, so the list is read again from the database either way.
    ValoresLista();
}
