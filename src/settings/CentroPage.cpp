/*
 * Edits the practice's row in the database (contact fields, letterhead mode, pictures) and the
 * prescription layout code, which is stored in a user account's row. CentroMostrar() carries the
 * practice row into the controls and shared variables and updates two other settings pages. Text
 * fields wait for a save, while the letterhead, the layout and the pictures are written as soon as
 * they are chosen. A save reads the row back and refills the fields, so any step that ends in
 * CentroMostrar() has to store typed text first.
 */
#include "settings/CentroPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/PageTitle.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "platform/FileChoosers.h"
#include "platform/Folders.h"
#include "platform/PictureReader.h"
#include "settings/CuentaPage.h"
#include "settings/LogoCanvas.h"
#include "settings/PracticeLogos.h"
#include "settings/PreferenciasPage.h"
#include "settings/RowUpdate.h"
#include "settings/SettingsControls.h"
#include "settings/SettingsNavigation.h"
#include "widgets/IconButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Saves, logo reloads and letterhead changes use this practice row, whatever key CentroMostrar()
// was called with.
const QString PracticeKey = QStringLiteral("1");
const QString AccountKey = QStringLiteral("2"); // the prescription layout lives with this account
const QSize PageIconSize(30, 30);
constexpr int FieldWidth = 330;
constexpr int LogoButtonWidth = 215;
constexpr int LogoHeight = 150;

// Letterhead modes by radio button.
const QString LetterheadModes[] = {QStringLiteral("C"), QStringLiteral("M"), QStringLiteral("NM")};
// Captions and modes are matched by position, and the position is also the radio button's id:
// button 1 shows the second caption and stores "M". A change in order must be made in both arrays.
const char* const LetterheadCaptions[]
    = {"Diseño por omisión", "Utilizar diseño personalizado en PDF", "Utilizar hojas membretadas"};

// `entry` is what the menu shows and `code` is what is stored.
struct Layout {
    const char* entry;
    const char* code;
};
// The menu is filled in this order and its index is used to look up the code, so choosing index 3
// stores "REC0012". showLayoutCode() makes the same step backwards.
const Layout Layouts[] = {
    {"Predeterminado", "REC0001"},
    {"Diseño 1", "REC0010"},
    {"Diseño 2", "REC0011"},
    {"Diseño Personalizado", "REC0012"},
    {"Diseño Personalizado 2", "REC0013"},
    {"Diseño Personalizado Form PDF", "REC0014"},
};

// Under the coordinate and form layouts a prescription prints on the paper they lay out; under
// every other code the prescriptions page offers a full letter page instead.
bool prescriptionsChoosePaper(const QString& code)
{
    return code != QLatin1String("REC0012") && code != QLatin1String("REC0013") && code != QLatin1String("REC0014");
}

// Under the coordinate layout's code a free document prints by the print settings; under every
// other code its paper is the one chosen beside the documents page's print icon.
bool documentsChoosePaper(const QString& code)
{
    // The two rules differ for "REC0013" and "REC0014": there a prescription has no choice of
    // paper, but a free document has.
    return code != QLatin1String("REC0012");
}

// `picture` is a reference to a shared image in Variables. Assigning to it through the constant
// table therefore changes the image itself, which is how showLogos() publishes a loaded logo.
struct Logo {
    const char* canvas;
    const char* insert;
    const char* remove;
    const char* caption;
    const char* captionText;
    const char* column;
    QImage& picture;
    int canvasWidth; // 0: as wide as the page allows
};
// The position here is the logo number used by the build functions, the handlers and m_logos.
const Logo Logos[CentroPage::LogoCount] = {
    {"Logo1", "CentroInsertarLogo1", "CentroEliminarLogo1", "Label57",
        "Logo Izquierdo del encabezado:\n2421 x 333 Píxeles", "cen_logo1", Variables::log1, 0},
    {"Logo2", "CentroInsertarLogo2", "CentroEliminarLogo2", "Label58",
        "Logo derecho del encabezado:\n833 x 333 Píxeles", "cen_logo2", Variables::log2, LogoButtonWidth},
    {"Logo3", "CentroInsertarLogo3", "CentroEliminarLogo3", "Label59", "Logo central:", "cen_centro", Variables::log3,
        LogoButtonWidth},
};

QPushButton* button(const char* objectName, const char* caption, QWidget* parent)
{
    auto* made = new QPushButton(QString::fromUtf8(caption), parent);
    made->setObjectName(QLatin1String(objectName));
    return made;
}

// Why a logo file was not stored; empty when it was.
QString storeFailure(PracticeLogos::StoreOutcome outcome, const QString& path, const QString& writeFailure)
{
    // Messages name the file without its folder.
    const QString name = QFileInfo(path).fileName();
    switch (outcome) {
    case PracticeLogos::StoreOutcome::Stored:
        return {};
    case PracticeLogos::StoreOutcome::Unreadable:
        return QStringLiteral("No se pudo leer el archivo %1.").arg(name);
    case PracticeLogos::StoreOutcome::NotAPicture:
        return platform::PictureReader::refusalMessage(name, platform::PictureReader::Refusal::NotAPicture);
    case PracticeLogos::StoreOutcome::TooLarge:
        return platform::PictureReader::refusalMessage(name, platform::PictureReader::Refusal::TooLarge);
    case PracticeLogos::StoreOutcome::WriteFailed:
        // The wording comes from the caller, because dropping a file and choosing one report a
        // failed write differently.
        return writeFailure;
    }
    Q_UNREACHABLE();
}

} // namespace

CentroPage::CentroPage(Panel& panel, QWidget* parent)
    : SettingsPage(parent)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("PageCentro"));
    QLabel* title = PageTitle::make(QStringLiteral("Centro de Trabajo"), this);
    title->setObjectName(QStringLiteral("Label56"));

    auto* top = new QHBoxLayout;
    top->addWidget(buildDetails());
    top->addSpacing(30);
    top->addWidget(buildPrintFormat(), 0, Qt::AlignTop);
    top->addStretch(1);

    auto* logos = new QHBoxLayout;
    // The first logo takes the width left over, as its canvas has no fixed width; the second keeps
    // its own.
    logos->addWidget(buildLogo(0), 1);
    logos->addSpacing(20);
    logos->addWidget(buildLogo(1));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 9, 16, 9);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addSpacing(16);
    layout->addLayout(logos);
    layout->addStretch(1);

    // Its area is added to no layout, but it must still be built: showLogos() calls update() on
    // all three canvases.
    buildCentralPicture();
}

QWidget* CentroPage::buildDetails()
{
    auto* details = new QWidget(this);
    m_nombre = SettingsControls::textField(QStringLiteral("centro_nombre"), details);
    m_slogan = SettingsControls::textField(QStringLiteral("centro_slogan"), details);
    m_direccion = SettingsControls::textField(QStringLiteral("centro_direccion"), details);
    m_telefonos = SettingsControls::textField(QStringLiteral("centro_telefonos"), details);
    m_email = SettingsControls::textField(QStringLiteral("centro_email"), details);
    m_horarios = SettingsControls::textField(QStringLiteral("centro_horarios"), details);
    m_web = SettingsControls::textField(QStringLiteral("centro_web"), details);
    // The address field is left out because it spans both columns of the grid.
    for (QLineEdit* field : {m_nombre, m_slogan, m_telefonos, m_email, m_horarios, m_web})
        field->setFixedWidth(FieldWidth);
    // This list ties columns to fields for loading, saving and the check for changes. A field
    // missing here would appear on the page without being read or stored.
    m_details = FieldGroup({
        {QStringLiteral("cen_nombre"), m_nombre},
        {QStringLiteral("cen_slogan"), m_slogan},
        {QStringLiteral("cen_direccion"), m_direccion},
        {QStringLiteral("cen_email"), m_email},
        {QStringLiteral("cen_horarios"), m_horarios},
        {QStringLiteral("cen_telefonos"), m_telefonos},
        {QStringLiteral("cen_pagina_web"), m_web},
    });

    auto* save = new IconButton(QStringLiteral("Canvas110"), Pictures::like(), QStringLiteral("Guardar"), details);
    auto* back
        = new IconButton(QStringLiteral("Canvas16"), Pictures::regresar_c(), QStringLiteral("Regresar"), details);
    save->setFixedSize(PageIconSize);
    back->setFixedSize(PageIconSize);
    connect(save, &IconButton::pressed, this, [this] { CentroGuardar(); });
    connect(back, &IconButton::pressed, this, &CentroPage::Canvas16_MouseDown);

    auto* grid = new QGridLayout(details);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(38);
    grid->setVerticalSpacing(4);
    const auto caption = [details](const char* name, const char* text) {
        return SettingsControls::caption(QLatin1String(name), QString::fromUtf8(text), details);
    };
    grid->addWidget(caption("Label49", "Consultorio:"), 0, 0);
    grid->addWidget(caption("Label50", "Slogan:"), 0, 1);
    grid->addWidget(m_nombre, 1, 0);
    grid->addWidget(m_slogan, 1, 1);
    grid->addWidget(caption("Label51", "Dirección:"), 2, 0, 1, 2);
    grid->addWidget(m_direccion, 3, 0, 1, 2);
    grid->addWidget(caption("Label55", "Teléfonos:"), 4, 0);
    grid->addWidget(caption("Label52", "E-mail:"), 4, 1);
    grid->addWidget(m_telefonos, 5, 0);
    grid->addWidget(m_email, 5, 1);
    grid->addWidget(caption("Label53", "Horarios:"), 6, 0);
    grid->addWidget(caption("Label54", "Página Web:"), 6, 1);
    grid->addWidget(m_horarios, 7, 0);
    grid->addWidget(m_web, 7, 1);
    auto* icons = new QHBoxLayout;
    icons->setSpacing(12);
    icons->addWidget(save);
    icons->addWidget(back);
    icons->addStretch(1);
    // An empty row that keeps the icons apart from the fields.
    grid->setRowMinimumHeight(8, 10);
    grid->addLayout(icons, 9, 0, 1, 2);
    return details;
}

QWidget* CentroPage::buildPrintFormat()
{
    auto* format = new QWidget(this);
    auto* box = new QGroupBox(format);
    box->setObjectName(QStringLiteral("GroupBox3"));
    m_letterhead = new QButtonGroup(box);
    m_letterhead->setObjectName(QStringLiteral("RadioButton1"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(10, 12, 10, 10);
    boxLayout->setSpacing(10);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(LetterheadCaptions[i]), box);
        radio->setObjectName(QStringLiteral("RadioButton1"));
        m_letterhead->addButton(radio, i);
        boxLayout->addWidget(radio);
    }
    // idClicked comes from clicks, not from setChecked(), so showing a stored mode does not write
    // it back.
    connect(m_letterhead, &QButtonGroup::idClicked, this, &CentroPage::RadioButton1_Action);

    m_layout = new QComboBox(box);
    m_layout->setObjectName(QStringLiteral("PopupMenuRN"));
    for (const Layout& layout : Layouts)
        m_layout->addItem(QString::fromUtf8(layout.entry));
    m_layout->setCurrentIndex(-1); // until a layout code is shown
    // activated is sent for a choice by the user, not for setCurrentIndex(), so showLayoutCode()
    // can set the entry without storing it.
    connect(m_layout, &QComboBox::activated, this, &CentroPage::PopupMenuRN_Change);
    boxLayout->addWidget(m_layout);

    QPushButton* configure = button("PushButton19", "Configurar", box);
    configure->setFont(QFont(QStringLiteral("Times New Roman"), configure->font().pointSize()));
    connect(configure, &QPushButton::clicked, this, &CentroPage::PushButton19_Action);
    boxLayout->addWidget(configure);
    box->setFixedWidth(317);

    auto* layout = new QVBoxLayout(format);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(
        SettingsControls::caption(QStringLiteral("Label95"), QStringLiteral("Formato de impresión:"), format));
    layout->addWidget(box);
    return format;
}

QWidget* CentroPage::buildLogo(int logo)
{
    const Logo& set = Logos[logo];
    auto* area = new QWidget(this);
    m_logos[logo] = new LogoCanvas(QLatin1String(set.canvas), set.picture, area);
    m_logos[logo]->setFixedHeight(LogoHeight);
    QPushButton* insert = button(set.insert, "Insertar Logo", area);
    QPushButton* remove = button(set.remove, "Eliminar Logo", area);
    insert->setFixedWidth(LogoButtonWidth);
    remove->setFixedWidth(LogoButtonWidth);
    // The lambdas capture the logo number, which lets one set of handlers serve the three logos.
    connect(m_logos[logo], &LogoCanvas::fileDropped, this,
        [this, logo](const QString& path) { Logo_DropObject(logo, path); });
    connect(insert, &QPushButton::clicked, this, [this, logo] { CentroInsertarLogo_Action(logo); });
    connect(remove, &QPushButton::clicked, this, [this, logo] { CentroEliminarLogo_Action(logo); });

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SettingsControls::caption(QLatin1String(set.caption), QString::fromUtf8(set.captionText), area));
    layout->addWidget(m_logos[logo]);
    layout->addSpacing(4);
    layout->addWidget(insert);
    layout->addWidget(remove);
    if (set.canvasWidth > 0)
        m_logos[logo]->setFixedWidth(set.canvasWidth);
    return area;
}

// The central picture is kept and loaded like the logos, but no page offers it: its controls
// exist hidden and disabled.
void CentroPage::buildCentralPicture()
{
    QWidget* central = buildLogo(2);
    central->setVisible(false);
    central->setEnabled(false);
}

// The first three steps show values already held by the application and do not depend on the
// practice row. If that row cannot be read or does not exist, the fields and pictures stay as they
// are and the letterhead choice falls back on the mode still in memory.
void CentroPage::CentroMostrar(const QString& key)
{
    m_panel.cuenta().showSpecialty(app().Especialidad);
    m_panel.preferencias().showPrintType(app().Tipo_impresion);
    showLayoutCode(app().ImpresionReceta_nombre);

    std::optional<RecordSet> practice = app().QelDB.BuscarCentro(key);
    if (practice && !practice->AfterLastRow()) {
        m_details.show(*practice);
        // Kept beyond this call so that RadioButton1_Action() can restore the choice when its
        // write fails.
        Variables::cen_membretado = practice->Text(QStringLiteral("cen_membretado"));
        showLogos(*practice);
    }
    showLetterheadMode(Variables::cen_membretado);
    SettingsNavigation::clearKeyboardFocus();
}

// The paper choosers are set even for a code that is not in the table. The menu, however, then
// keeps its present entry, so a caller that wants it empty must clear it first.
void CentroPage::showLayoutCode(const QString& code)
{
    showPaperChoosers(code);
    for (int i = 0; i < int(std::size(Layouts)); ++i) {
        if (code == QLatin1String(Layouts[i].code)) {
            m_layout->setCurrentIndex(i);
            return;
        }
    }
}

void CentroPage::showPaperChoosers(const QString& code)
{
    emit prescriptionPaperChooserShown(prescriptionsChoosePaper(code));
    emit documentPaperChooserShown(documentsChoosePaper(code));
}

// An empty mode shows "Utilizar hojas membretadas", which prints the same way; a mode the
// program does not know shows no choice rather than a wrong one.
void CentroPage::showLetterheadMode(const QString& mode)
{
    const QString shown = mode.isEmpty() ? LetterheadModes[2] : mode;
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // states are set. An empty mode is shown as "NM", the third button; an unknown one such as "X"
    // leaves the three unchecked.
    m_letterhead->setExclusive(false);
    for (int i = 0; i < 3; ++i)
        m_letterhead->button(i)->setChecked(shown == LetterheadModes[i]);
    m_letterhead->setExclusive(true);
}

void CentroPage::showLogos(const RecordSet& practice)
{
    for (int logo = 0; logo < LogoCount; ++logo) {
        // The shared picture is replaced before the canvas is asked to repaint.
        Logos[logo].picture = PracticeLogos::decode(practice.Bytes(QLatin1String(Logos[logo].column)));
        m_logos[logo]->update();
    }
}

ShownPractice CentroPage::shownPractice() const
{
    // Returns the text now in the fields, saved or not. The values are passed by position, so
    // their order must follow that of ShownPractice.
    return {m_nombre->text(),   m_slogan->text(),   m_direccion->text(), m_telefonos->text(),
            m_email->text(),    m_horarios->text(), m_web->text()};
}

// Takes just the pictures from the database, leaving typed text alone. When the row cannot be
// read, the previous pictures remain.
void CentroPage::reloadLogos()
{
    std::optional<RecordSet> practice = app().QelDB.BuscarCentro(PracticeKey);
    if (practice && !practice->AfterLastRow())
        showLogos(*practice);
}

bool CentroPage::CentroGuardar()
{
    // Passes the whole field group to be stored, without asking whether anything was changed, and
    // reports whether the write succeeded.
    return storeDetails([this](RecordSet& row) { m_details.storeAll(row); });
}

bool CentroPage::storeShown()
{
    // With no change this returns true without touching the database, so true means that nothing
    // is left to save, not that a write took place.
    return !m_details.changed() || storeDetails([this](RecordSet& row) { m_details.store(row); });
}

bool CentroPage::storeDetails(const std::function<void(RecordSet&)>& assign)
{
    QString error;
    // On failure the function leaves before CentroMostrar(), which would replace the typed text
    // with the stored values; the user can correct it and save again.
    if (!RowUpdate::apply(app().QelDB, app().QelDB.BuscarCentro(PracticeKey), assign, &error)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
        return false;
    }
    // Reading the row back refreshes the fields, the letterhead mode and the logos from what the
    // database now holds.
    CentroMostrar(PracticeKey);
    return true;
}

void CentroPage::RadioButton1_Action()
{
    const int chosen = m_letterhead->checkedId();
    // checkedId() is -1 when no button is checked; that becomes an empty mode instead of an index
    // outside the array.
    const QString mode = chosen < 0 ? QString() : LetterheadModes[chosen];
    QString error;
    if (!RowUpdate::apply(
            app().QelDB, app().QelDB.BuscarCentro(PracticeKey),
            [&mode](RecordSet& row) { row.Assign(QStringLiteral("cen_membretado"), mode); }, &error)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
        // The click has already moved the selection, so after a failed write the buttons are set
        // back to the mode still in force.
        showLetterheadMode(Variables::cen_membretado);
        return;
    }
    Variables::cen_membretado = mode;
}

void CentroPage::PopupMenuRN_Change(int index)
{
    // An index outside the table gives an empty code, which is then stored like any other.
    const QString code = index >= 0 && index < int(std::size(Layouts)) ? QLatin1String(Layouts[index].code) : QString();
    QString error;
    if (!RowUpdate::apply(
            app().QelDB, app().QelDB.BuscarUsuarioID(AccountKey),
            [&code](RecordSet& row) { row.Assign(QStringLiteral("config4"), code); }, &error)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
        // Cleared first because showLayoutCode() leaves the menu alone for a code it does not
        // find; otherwise the rejected choice could stay visible.
        m_layout->setCurrentIndex(-1);
        showLayoutCode(app().ImpresionReceta_nombre);
        return;
    }
    // The application's code changes after the row is stored, so a failed write leaves the old
    // layout in use. The paper choosers follow the new code.
    app().ImpresionReceta_nombre = code;
    showPaperChoosers(code);
}

void CentroPage::PushButton19_Action()
{
    // The return icon is set when the page change succeeds; if showPage() refuses, nothing more
    // happens.
    if (m_panel.showPage(PageIndex::Preferencias))
        m_panel.preferencias().showReturnIcon(PreferenciasPage::ReturnTo::Pacientes);
}

void CentroPage::Canvas16_MouseDown()
{
    // Going back also saves. When the save fails the page stays open with the typed text.
    if (CentroGuardar())
        SettingsNavigation::returnToPatientList(m_panel);
}

// A dropped picture is stored and shown at once, without saving or reloading the text fields.
void CentroPage::Logo_DropObject(int logo, const QString& path)
{
    const PracticeLogos::StoreOutcome outcome
        = PracticeLogos::store(app().QelDB, QLatin1String(Logos[logo].column), path);
    const QString failure = storeFailure(outcome, path, QStringLiteral("Error al escribir el documento."));
    if (!failure.isEmpty()) {
        platform::dialogs().MsgBox(failure);
        return;
    }
    // Reached after a successful store; text typed but not yet saved survives because
    // CentroMostrar() is not called.
    reloadLogos();
}

void CentroPage::CentroInsertarLogo_Action(int logo)
{
    // The text is saved before the file is chosen, since a stored logo ends in CentroMostrar(),
    // which refills the fields from the row and would lose unsaved typing. If the save fails, no
    // file is asked for.
    if (!CentroGuardar())
        return;
    const QString path = platform::openFile(platform::FileKind::Pictures,
        {QStringLiteral("Insertar Logo"), QString(), QString(), QStringList()});
    // An empty path means no file was chosen. The text saved above stays saved.
    if (path.isEmpty())
        return;
    const PracticeLogos::StoreOutcome outcome
        = PracticeLogos::store(app().QelDB, QLatin1String(Logos[logo].column), path);
    const QString failure = storeFailure(outcome, path, QStringLiteral("Error writing to BLOB."));
    if (!failure.isEmpty())
        platform::dialogs().MsgBox(failure);
    if (outcome == PracticeLogos::StoreOutcome::Stored)
        CentroMostrar(PracticeKey);
}

// Deleting a logo leaves the text fields as typed: only the pictures are taken again.
void CentroPage::CentroEliminarLogo_Action(int logo)
{
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el logo seleccionado?"),
                                 QStringLiteral("El logo se eliminara permanentemente.")))
        return;
    QString error;
    // The logo number picks the column to clear, so the other pictures in the row are not
    // assigned.
    if (!RowUpdate::apply(
            app().QelDB, app().QelDB.BuscarCentro(PracticeKey),
            [logo](RecordSet& row) { row.Assign(QLatin1String(Logos[logo].column), QStringLiteral("")); }, &error))
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
    // This runs after a failed write too, so the page shows the pictures as the database holds
    // them and not as the user expected them.
    reloadLogos();
    SettingsNavigation::clearKeyboardFocus();
}
