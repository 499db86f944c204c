/*
 * Builds the preferences form and keeps its controls in step with the database. The capture
 * application's name and the print dialog choice live in one `config` row, the print type in an
 * account row. The name is written only when `storeShown` finds it changed, whereas the check box
 * and the segments write as soon as they are clicked. Every write goes through `RowUpdate::apply`,
 * and a failed one shows a message; the check box and the segments then go back to their earlier
 * state, while the typed name stays in its field.
 */
#include "settings/PreferenciasPage.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/PageTitle.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "settings/RowUpdate.h"
#include "settings/SettingsNavigation.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString ConfigKey = QStringLiteral("1");
const QString AccountKey = QStringLiteral("2"); // the print type lives with this account
// The column holds these words as text. Only an exact "True" ticks the box, so an empty or
// different text reads as not shown.
const QString DialogShown = QStringLiteral("True");
const QString DialogNotShown = QStringLiteral("False");
constexpr int FieldWidth = 461;
constexpr int PrintTypeSegmentWidth = 66;

// The ".app" example of the original platform, and one line for this one, where the program
// is started by its name on the executable search path or by its full path.
const QString CaptureHint = QStringLiteral("ej. \nMac: Sanvora Solstra Dravon.app\n"
                                           "Linux: nombre del programa o su ruta completa, ej. cheese\n\n"
                                           "* Mac nombre de la app y la extensión .app\n\n"
                                           "Haz clic en el icono \"Guardar\"");

QFont serif()
{
    return QFont(QStringLiteral("Times New Roman"), 12);
}

QLabel* serifLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(serif());
    return label;
}

} // namespace

PreferenciasPage::PreferenciasPage(Panel& panel, QWidget* parent)
    : SettingsPage(parent)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("PagePreferencias"));
    QLabel* title = PageTitle::make(QStringLiteral("Preferencias"), this);

    m_captureApplication = new QLineEdit(this);
    m_captureApplication->setObjectName(QStringLiteral("patch_app"));
    m_captureApplication->setFont(serif());
    m_captureApplication->setFixedWidth(FieldWidth);
    // Ties the field to the column of the same name; loading, change detection and saving all go
    // through this group, so the field has to exist before it.
    m_captureColumn = FieldGroup({{QStringLiteral("patch_app"), m_captureApplication}});

    QLabel* hint = serifLabel(QStringLiteral("LabelRuta1"), CaptureHint, this);
    hint->setFixedWidth(FieldWidth);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_returnToPatients = new IconButton(
        QStringLiteral("CanvasApp1"), Pictures::guardar_c(), QStringLiteral("Guardar y regresar"), this);
    m_returnToImaging = new IconButton(
        QStringLiteral("CanvasApp2"), Pictures::guardar_c(), QStringLiteral("Guardar y regresar"), this);
    // Both icons start hidden and take up no room in the row until `showReturnIcon` picks one.
    for (IconButton* icon : {m_returnToPatients, m_returnToImaging}) {
        icon->setFixedSize(30, 30);
        icon->setVisible(false);
    }
    connect(m_returnToPatients, &IconButton::pressed, this, &PreferenciasPage::CanvasApp1_MouseDown);
    connect(m_returnToImaging, &IconButton::pressed, this, &PreferenciasPage::CanvasApp2_MouseDown);

    m_printDialog = new QCheckBox(QStringLiteral("Mostrar diálogo de impresión"), this);
    m_printDialog->setObjectName(QStringLiteral("CheckBoxImpresion"));
    // `clicked` comes from the user's action and not from `setChecked`, so filling the box from
    // the database or putting it back after a failure does not start another write.
    connect(m_printDialog, &QCheckBox::clicked, this, &PreferenciasPage::CheckBoxImpresion_Action);

    // Kept for the account's print type; the window never offers it.
    m_printType = new SegmentedControl(QStringLiteral("SegmentedControlImpresion"),
        {QStringLiteral("Normal"), QStringLiteral("Personalizado")}, PrintTypeSegmentWidth, this);
    m_printType->setVisible(false);
    connect(m_printType, &SegmentedControl::segmentClicked, this, &PreferenciasPage::SegmentedControlImpresion_Action);

    auto* icons = new QHBoxLayout;
    icons->addWidget(m_returnToPatients);
    icons->addWidget(m_returnToImaging);
    icons->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(10);
    grid->addWidget(serifLabel(QStringLiteral("LabelRuta"), QStringLiteral("App de captura de video:"), this), 0, 0);
    grid->addWidget(m_captureApplication, 1, 0);
    grid->addWidget(m_printDialog, 1, 1);
    grid->addWidget(hint, 2, 0);
    grid->addLayout(icons, 3, 0);
    // Column 2 holds no widget; it takes the spare width, which keeps the field and the check box
    // together at the left.
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 9, 16, 9);
    layout->addWidget(title);
    layout->addSpacing(10);
    layout->addLayout(grid);
    layout->addStretch(1);

    // Needs the check box created above. The capture application's field is left empty here, as
    // `loadCaptureApplication` fills it.
    CheckBoxImpresion_Open();
}

void PreferenciasPage::showReturnIcon(ReturnTo page)
{
    // Each call sets both icons, so a page opened from the patients and later from imaging never
    // shows the two together.
    m_returnToPatients->setVisible(page == ReturnTo::Pacientes);
    m_returnToImaging->setVisible(page == ReturnTo::Imagenes);
}

void PreferenciasPage::loadCaptureApplication()
{
    std::optional<RecordSet> config = app().QelDB.BuscarConfig(ConfigKey);
    // When the query fails or finds no row, the field keeps the text it had.
    if (config && !config->AfterLastRow())
        m_captureColumn.show(*config);
}

bool PreferenciasPage::storeShown()
{
    // An unchanged name counts as success without touching the database; false therefore means
    // that a changed name could not be saved.
    return !m_captureColumn.changed() || saveCaptureApplication();
}

bool PreferenciasPage::showsPrintDialog() const
{
    return m_printDialog->isChecked();
}

void PreferenciasPage::showPrintType(int printType)
{
    // Types count from 1 and segments from 0: type 2 selects segment 1, "Personalizado". A value
    // such as 3 leaves the selection as it is.
    if (printType == 0)
        m_printType->clearSelection();
    else if (printType == 1 || printType == 2)
        m_printType->select(printType - 1);
}

void PreferenciasPage::CheckBoxImpresion_Open()
{
    std::optional<RecordSet> config = app().QelDB.BuscarConfig(ConfigKey);
    m_printDialog->setChecked(config && config->Text(QStringLiteral("dialogo_impresion")) == DialogShown);
}

// The preference is stored the moment it changes; when it cannot be, the box shows the stored one.
void PreferenciasPage::CheckBoxImpresion_Action()
{
    // The box has already switched when `clicked` arrives, so this is the new choice and its
    // negation is the one to restore on failure.
    const bool shown = m_printDialog->isChecked();
    QString error;
    if (!RowUpdate::apply(
            app().QelDB, app().QelDB.BuscarConfig(ConfigKey),
            [shown](RecordSet& row) {
                row.Assign(QStringLiteral("dialogo_impresion"), shown ? DialogShown : DialogNotShown);
            },
            &error)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
        m_printDialog->setChecked(!shown);
    }
}

bool PreferenciasPage::saveCaptureApplication()
{
    QString error;
    if (!RowUpdate::apply(
            app().QelDB, app().QelDB.BuscarConfig(ConfigKey),
            [this](RecordSet& row) { m_captureColumn.storeAll(row); }, &error)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
        return false;
    }
    // Reached only after a successful write. After a failure the field still counts as changed, so
    // the next `storeShown` tries again.
    m_captureColumn.acceptStored();
    return true;
}

void PreferenciasPage::CanvasApp1_MouseDown()
{
    SettingsNavigation::returnToPatientList(m_panel);
}

// Back on the imaging page, the report it worked on is selected again, which shows it afresh.
void PreferenciasPage::CanvasApp2_MouseDown()
{
    // The report is reselected only once the imaging page is really showing; if the switch is
    // refused, nothing else happens.
    if (!m_panel.showPage(PageIndex::Imagenes))
        return;
    m_panel.imagenes().reselectShownReport();
    SettingsNavigation::clearKeyboardFocus();
}

void PreferenciasPage::SegmentedControlImpresion_Action()
{
    // The reverse of the mapping in `showPrintType`: segment 0, "Normal", is stored as 1.
    const int printType = m_printType->selectedIndex() + 1; // 0 when none is selected
    QString error;
    if (!RowUpdate::apply(
            app().QelDB, app().QelDB.BuscarUsuarioID(AccountKey),
            [printType](RecordSet& row) { row.Assign(QStringLiteral("config5"), printType); }, &error)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
        // The application's value still holds the earlier type, because it is assigned only after
        // the row was written; that makes it the source for restoring the segments.
        showPrintType(app().Tipo_impresion);
        return;
    }
    app().Tipo_impresion = printType;
}
