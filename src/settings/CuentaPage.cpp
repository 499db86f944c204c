/*
 * Builds the account page and keeps three things in step: the fields on screen, the physician's
 * row in the database, and the shared values Variables::MedicoID and app().Especialidad.
 * CuentaMostrar copies a row into the fields, and storeDetails writes the fields back, then
 * reloads both the page and the list of physicians. Choosing another physician first stores what
 * was typed, and MedicoID changes only when that worked. The specialty goes its own way: a click
 * on a segment is stored at once, without the other details.
 */
#include "settings/CuentaPage.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "mainwindow/PageTitle.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "settings/CustomRecordLinks.h"
#include "valuelists/Parametros.h"
#include "valuelists/Valores.h"
#include "settings/RowUpdate.h"
#include "settings/SecurityGroup.h"
#include "settings/SettingsControls.h"
#include "settings/SettingsNavigation.h"
#include "settings/SpecialtyTable.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int ProfileColumnWidth = 389;
constexpr int SecurityColumnWidth = 376;
constexpr int SpecialtySegmentWidth = 130;
const QSize PageIconSize(30, 30);

// The order is part of the data: a caption's position plus SpecialtyTable::FirstCode is the code
// stored in the profile. Moving or inserting a caption would give stored codes another meaning.
const QStringList SpecialtyCaptions{
    QStringLiteral("Ginecología"),
    QStringLiteral("Oftalmología"),
    QStringLiteral("Pediatría"),
    QStringLiteral("Médico General"),
    QStringLiteral("Psicología"),
    QStringLiteral("Personaliza"),
};

const QString Especialidad = QStringLiteral("med_especialidad_sistema");

} // namespace

CuentaPage::CuentaPage(Panel& panel, QWidget* parent)
    : SettingsPage(parent)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("PageCuenta"));
    QLabel* title = PageTitle::make(QStringLiteral("Información personal"), this);
    title->setObjectName(QStringLiteral("Label48"));

    auto* security = new QVBoxLayout;
    security->addWidget(SettingsControls::caption(QStringLiteral("Label66"), QStringLiteral("Seguridad:"), this));
    // The group gets a function instead of the key itself, because the key changes with the
    // profile shown. m_userKey is created only by buildProfileColumn further down, so this
    // function must not be called before that has run.
    auto* group = new SecurityGroup(
        panel, [this] { return m_userKey->text(); }, this);
    group->setFixedWidth(SecurityColumnWidth);
    security->addWidget(group, 1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(buildProfileColumn());
    columns->addSpacing(20);
    columns->addLayout(security);

    m_specialty = new SegmentedControl(
        QStringLiteral("SegmentedControlEspecialidad"), SpecialtyCaptions, SpecialtySegmentWidth, this);
    connect(m_specialty, &SegmentedControl::segmentClicked, this, &CuentaPage::SegmentedControlEspecialidad_Action);
    m_links = new CustomRecordLinks(this);
    connect(m_links, &CustomRecordLinks::valueListEditorRequested, this, [](const QString& category) { Valores::open(category); });
    connect(m_links, &CustomRecordLinks::recordFieldEditorRequested, this,
            [] { Parametros::open(Variables::categoria_parametros); });

    auto* content = new QVBoxLayout;
    content->addWidget(title);
    content->addLayout(columns);
    content->addSpacing(12);
    content->addWidget(m_specialty);
    content->addSpacing(12);
    content->addWidget(m_links);
    content->addStretch(1);

    // The page's controls keep their width and stand in the middle of a wider window.
    auto* layout = new QHBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(content);
    layout->addStretch(1);

    // This fills the list only; the detail fields stay empty until CuentaMostrar is called.
    PopupMenuMedico_Open();
}

QWidget* CuentaPage::buildProfileColumn()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(ProfileColumnWidth);
    m_medicos = new QComboBox(column);
    m_medicos->setObjectName(QStringLiteral("PopupMenuMedico"));
    // The activated signal comes only from a choice made by the user. With currentIndexChanged,
    // each setCurrentIndex and refill in this class would run the handler too.
    connect(m_medicos, &QComboBox::activated, this, &CuentaPage::PopupMenuMedico_Change);

    // A hidden field that carries the key of the profile's user for the security group. It is kept
    // out of m_details, so storing the details never writes it back.
    m_userKey = SettingsControls::textField(QStringLiteral("med_usuario"), column);
    m_userKey->setVisible(false);
    m_userKey->setEnabled(false);
    m_nombre = SettingsControls::textField(QStringLiteral("medico_nombre"), column);
    m_cedulas = SettingsControls::textField(QStringLiteral("medico_cedulas"), column);
    m_especialidad = SettingsControls::textField(QStringLiteral("medico_especialidad"), column);
    m_certificado = SettingsControls::textField(QStringLiteral("medico_certificado"), column);
    m_universidad = SettingsControls::textField(QStringLiteral("medico_universidad"), column);
    m_movil = SettingsControls::textField(QStringLiteral("medico_movil"), column);
    m_details = FieldGroup({
        {QStringLiteral("med_nombre"), m_nombre},
        {QStringLiteral("med_cedula"), m_cedulas},
        {QStringLiteral("med_especialidad"), m_especialidad},
        {QStringLiteral("med_certificado"), m_certificado},
        {QStringLiteral("med_universidad"), m_universidad},
        {QStringLiteral("med_movil"), m_movil},
    });

    auto* save = new IconButton(QStringLiteral("Canvas109"), Pictures::like(), QStringLiteral("Guardar"), column);
    auto* back = new IconButton(QStringLiteral("Canvas15"), Pictures::regresar_c(), QStringLiteral("Regresar"), column);
    save->setFixedSize(PageIconSize);
    back->setFixedSize(PageIconSize);
    connect(save, &IconButton::pressed, this, &CuentaPage::Canvas109_MouseDown);
    connect(back, &IconButton::pressed, this, &CuentaPage::Canvas15_MouseDown);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto addField = [&](const char* captionName, const char* caption, QWidget* field) {
        SettingsControls::addCaptionedField(layout, captionName, caption, field, column);
    };
    addField("Label84", "Selecciona un médico:", m_medicos);
    addField("Label43", "Nombre completo:", m_nombre);
    addField("Label44", "Cédulas Profesionales:", m_cedulas);
    addField("Label45", "Especialidad:", m_especialidad);
    addField("Label46", "Certificado en:", m_certificado);
    addField("Label47", "Universidad:", m_universidad);
    addField("Label80", "Celular:", m_movil);
    auto* icons = new QHBoxLayout;
    icons->setSpacing(12);
    icons->addWidget(save);
    icons->addWidget(back);
    icons->addStretch(1);
    layout->addSpacing(10);
    layout->addLayout(icons);
    layout->addStretch(1);
    return column;
}

void CuentaPage::CuentaMostrar(const QString& id)
{
    // When the lookup fails or finds no row, the fields and the specialty in use stay as they
    // were.
    std::optional<RecordSet> profile = app().QelDB.BuscarMedico(id);
    if (profile && !profile->AfterLastRow()) {
        m_userKey->setText(profile->Text(QStringLiteral("med_usuario")));
        m_details.show(*profile);
        app().Especialidad = int(profile->Integer(Especialidad));
    }
    SettingsNavigation::clearKeyboardFocus();
    // Runs without a row too, so the selector shows the specialty in use in either case.
    showSpecialty(app().Especialidad);
}

bool CuentaPage::CuentaGuardar()
{
    return storeDetails([this](RecordSet& row) { m_details.storeAll(row); });
}

bool CuentaPage::storeShown()
{
    // With nothing changed this answers true without touching the database, even when no physician
    // is in use.
    return !m_details.changed() || storeDetails([this](RecordSet& row) { m_details.store(row); });
}

bool CuentaPage::storeDetails(const std::function<void(RecordSet&)>& assign)
{
    if (Variables::MedicoID.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Selecciona un médico"));
        return false;
    }
    QString error;
    if (!RowUpdate::apply(app().QelDB, app().QelDB.BuscarMedico(Variables::MedicoID), assign, &error)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
        return false;
    }
    // The reload comes first, so the name emitted below is read from the fields as just loaded.
    // The list is refilled because the stored name may be new.
    CuentaMostrar(Variables::MedicoID);
    PopupMenuMedico_Open();
    emit physicianNameChanged(m_nombre->text());
    return true;
}

// Lists every profile by name, tagged with its key, and shows the one in use. Choosing from code
// runs no handler, so refilling never changes the profile in use.
void CuentaPage::PopupMenuMedico_Open()
{
    std::optional<RecordSet> profiles = app().QelDB.SQLSelect(QStringLiteral("SELECT * FROM medico"));
    if (!profiles)
        return;
    // Cleared only after the query worked; a failed query leaves the old list in place.
    m_medicos->clear();
    for (; !profiles->AfterLastRow(); profiles->MoveNext())
        m_medicos->addItem(profiles->Text(QStringLiteral("med_nombre")), profiles->Integer(QStringLiteral("med_id")));
    // MedicoID is text while the items carry numbers, hence the conversion. An empty MedicoID
    // becomes 0, and if no profile has that key findData gives -1, which leaves nothing selected.
    m_medicos->setCurrentIndex(m_medicos->findData(Variables::MedicoID.toLongLong()));
}

void CuentaPage::PopupMenuMedico_Change(int row)
{
    // The key is taken now because storing below can refill the list, after which `row` may point
    // at another physician.
    const QString chosen = row < 0 ? QString() : QString::number(m_medicos->itemData(row).toLongLong());
    if (chosen.isEmpty() || chosen == Variables::MedicoID)
        return; // choosing the profile in use again keeps what is typed
    // What was typed for the profile in use is stored before another one is shown.
    if (!storeShown()) {
        // The user has already moved the list, so it is set back to the profile still in use.
        m_medicos->setCurrentIndex(m_medicos->findData(Variables::MedicoID.toLongLong()));
        return;
    }
    // Must follow storeShown, which writes to the row MedicoID names; set earlier, it would put
    // the previous physician's details into the chosen one's row.
    Variables::MedicoID = chosen;
    // Needed again because a refill during storing selects the previous profile, which was still
    // in use then.
    m_medicos->setCurrentIndex(m_medicos->findData(chosen.toLongLong()));
    CuentaMostrar(Variables::MedicoID);
    emit physicianNameChanged(m_nombre->text());
}

void CuentaPage::Canvas109_MouseDown()
{
    CuentaGuardar();
}

void CuentaPage::Canvas15_MouseDown()
{
    SettingsNavigation::returnToPatientList(m_panel);
}

// Stores the chosen specialty in the profile in use and prepares the clinical history for it at
// once; the rest of the window follows at the next change of page.
void CuentaPage::SegmentedControlEspecialidad_Action()
{
    const int index = m_specialty->selectedIndex();
    // No selection is stored as 0. Otherwise the position is shifted by FirstCode: with a first
    // code of 1, "Pediatría" at index 2 is stored as 3.
    const int code = index < 0 ? 0 : SpecialtyTable::FirstCode + index;
    QString error;
    if (!RowUpdate::apply(
            app().QelDB, app().QelDB.BuscarMedico(Variables::MedicoID),
            [code](RecordSet& row) { row.Assign(Especialidad, code); }, &error)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
        // The click has already moved the selector, so it returns to the specialty in use, which
        // is not yet changed here.
        showSpecialty(app().Especialidad);
        return;
    }
    // Set only once the row is stored, so a failed write leaves the shared value as it was.
    app().Especialidad = code;
    m_panel.specialtyChoice().apply(code);
}

void CuentaPage::showSpecialty(int code)
{
    if (code == 0)
        m_specialty->clearSelection();
    else if (code >= SpecialtyTable::FirstCode && code <= SpecialtyTable::LastCode)
        m_specialty->select(code - SpecialtyTable::FirstCode);
}

ShownPhysician CuentaPage::shownPhysician() const
{
    return {m_nombre->text(), m_cedulas->text(), m_especialidad->text(), m_certificado->text(), m_universidad->text()};
}
