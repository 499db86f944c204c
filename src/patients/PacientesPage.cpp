// The patient page: its controls, the patient list with its search and filters, the patient
// menu, the photo and the sub-navigation hooks. The sheet's record operations are in
// PacientesFicha.cpp.
#include "patients/PacientesPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "dialogs/HelpPage.h"
#include "dialogs/ayuda_inicioDX.h"
#include "database/LatestQuery.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/Panel.h"
#include "mainwindow/SubNavigation.h"
#include "dialogs/RecordDatePicker.h"
#include "patients/HeartFlags.h"
#include "patients/PatientColumnsRead.h"
#include "patients/IdentificationSheet.h"
#include "app/StoredPictureReader.h"
#include "patients/PatientPhoto.h"
#include "patients/PatientPhotoFrame.h"
#include "patients/PatientSearchBar.h"
#include "patients/ProgressWheel.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileChoosers.h"
#include "platform/Folders.h"
#include "platform/PictureReader.h"
#include "settings/SpecialtyTable.h"
#include "valuelists/Valores.h"
#include "widgets/CaptionFont.h"
#include "widgets/DateTyping.h"
#include "widgets/IconButton.h"
#include "widgets/ListCount.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Captions for the line under the list. showListed passes the row count and whether the statement
// was narrowed, so an empty practice and a search without matches can read differently.
const ListCount ListedPatients(QStringLiteral("Actualizando... | No. de pacientes: "),
                               QStringLiteral("No se ha creado ningún Paciente."),
                               QStringLiteral("Ningún paciente coincide con la búsqueda."));

// The patient's columns the list shows after the picture and the running number.
const char* const ListedColumns[] = {"paciente_apellidos", "paciente_nombre", "paciente_nacimiento",
                                     "paciente_genero", "hc_dx_uno", "hc_dx_dos"};
// Stands in the count label only while a fill waits for its rows; showListed replaces it with the
// new count, or with the previous one if the read failed.
const QString SearchingPatients = QStringLiteral("Buscando pacientes...");
const QString RefreshHint = QStringLiteral("Selecciona el icono de sincronización para mostrar nuevos pacientes");
// Returned by refusalToLeave when the surname or the first name is empty.
const QString NamesRequired = QStringLiteral("¡Escriba los datos requridos para continuar!");
const QString ChoosePatient = QStringLiteral("Antes de continuar, selecciona un paciente.");

// One entry of the patient menu. The icon is a function rather than a pixmap because a QPixmap
// needs the running QApplication, which does not exist yet when this static table is initialised.
struct MenuEntry {
    const char* text;
    const QPixmap& (*icon)();
};
// The order matters: PictureButton1_MenuAction picks its action by position here (0 new, 1 save, 2
// delete, 3 show all, 4 help). Moving or inserting an entry means changing that method too.
const MenuEntry MenuEntries[] = {
    {"Nuevo paciente", &Pictures::if_plus_1814113},
    {"Guardar paciente", &Pictures::if_check_1814079},
    {"Eliminar paciente", &Pictures::if_close2_1814078},
    {"Mostrar todos", &Pictures::if_avatar_1814089},
    {"Ayuda", &Pictures::if_question_1814114},
};

// The list's row picture: People2 at (2, 0) of a 16 × 16 icon, centred in the list's 22 × 22
// picture cell so that the list does not enlarge it.
QPixmap patientRowIcon()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    {
        // The inner block ends this painter before the icon itself is drawn into the cell below.
        QPainter painter(&icon);
        painter.drawPixmap(2, 0, Pictures::People2());
    }
    QPixmap cell(22, 22);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    // (22 - 16) / 2 = 3 pixels on each side; with the offset of 2 inside the icon, the picture
    // starts at (5, 3) of the cell.
    painter.drawPixmap(3, 3, icon);
    return cell;
}

// The parent owns the label, and the object name lets it be found without a member, as with the
// captions the page keeps no pointer to.
QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* shown = new QLabel(text, parent);
    shown->setObjectName(QLatin1String(name));
    return shown;
}

// Makes a field that carries a value without being seen or edited. The parent owns it, so the
// result may be ignored, as for pcreacion, which stays reachable by its object name.
QLineEdit* hiddenField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setEnabled(false);
    field->hide();
    return field;
}

} // namespace

// Both readers are connected before the controls exist, which works because no read starts in
// here. The order of the calls below does matter: connectControls, registerSpecialtyLayout and
// awaitPatient all use widgets that buildControls creates. The row picture is drawn once and
// reused by each fill.
PacientesPage::PacientesPage(Panel& panel, QWidget* parent)
    : PatientRecordPage(QStringLiteral("PacientesPage"), QStringLiteral("Pacientes"), parent)
    , m_panel(panel)
    , m_state(panel.state())
    , m_rowIcon(patientRowIcon())
    , m_listQuery(new LatestQuery(app().QelDB, this))
    , m_cardRead(new PatientColumnsRead(app().QelDB, this))
{
    // Showing the page again, or the same search again, costs no read while nothing changed.
    m_listQuery->setKeepsRows(true);
    // Every fill ends in showListed, whether its rows come during run() or later.
    connect(m_listQuery, &LatestQuery::finished, this, &PacientesPage::showListed);
    connect(m_cardRead, &PatientColumnsRead::arrived, this, &PacientesPage::showCard);
    buildControls();
    connectControls();
    registerSpecialtyLayout();
    awaitPatient();
}

// Creates the widgets first, all as children of the page, and then arranges them in a top area
// (sheet and photo), a search row, the list and a bottom row. It makes no connections to the
// page's handlers except for the menu and the photo reader.
void PacientesPage::buildControls()
{
    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("PictureButton1"));
    m_menuButton->setIcon(QIcon(Pictures::bg_perfil0()));
    m_menuButton->setIconSize(QSize(36, 36));
    m_menuButton->setFixedSize(81, 41);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    auto* menu = new QMenu(m_menuButton);
    for (const MenuEntry& entry : MenuEntries) {
        QAction* action = menu->addAction(QIcon(entry.icon()), QString::fromUtf8(entry.text));
        // Passes the entry's text, since the handler recognises entries by their text and not by
        // the action.
        connect(action, &QAction::triggered, this, [this, action] { PictureButton1_MenuAction(action->text()); });
    }
    m_menuButton->setMenu(menu);

    m_hearts = new HeartFlags(this);
    m_sheetPages = new SegmentedControl(QStringLiteral("SegmentedControl2"), {QStringLiteral("Ficha"), QStringLiteral("Otros")}, this);
    m_sheetPages->select(IdentificationSheet::Ficha);
    m_sheetPages->setFixedWidth(160);
    // Hidden until windowOpened or the specialty layout shows it, as only one specialty uses the
    // second page.
    m_sheetPages->hide();
    m_sheet = new IdentificationSheet(this);

    m_insertPhoto = new QPushButton(QStringLiteral("Insertar foto"), this);
    m_insertPhoto->setObjectName(QStringLiteral("PushButton22"));
    m_insertPhoto->setFixedSize(103, 24);
    m_photo = new PatientPhotoFrame(this);
    m_photoIntake = new PictureFileIntake(this);
    // Reads a patient's stored photo by key. The key comes back with the picture, so showReadPhoto
    // can tell which patient it belongs to.
    m_photoReader = new StoredPictureReader(app().QelDB, PatientPhoto::statement(), this);
    connect(m_photoReader, &StoredPictureReader::arrived, this,
            [this](const QString& patientId, const QImage& photo) { showReadPhoto(patientId, photo); });
    connect(m_photoReader, &StoredPictureReader::failed, this,
            [](const QString& message) { platform::dialogs().MsgBox(QStringLiteral("Error: ") + message); });
    auto* age = label("cEdad", QString(), this); // a caption nothing fills
    CaptionFont::apply(age);

    m_searchBar = new PatientSearchBar(this);
    m_noteOverview = new QCheckBox(QStringLiteral("Detalle Notas Evolución"), this);
    m_noteOverview->setObjectName(QStringLiteral("CheckBoxNDetalle"));

    m_list = new RecordList(QStringLiteral("ListboxPacientes"), 8, this);
    // Without Avenir Next Condensed a condensed face keeps the birth dates within their 7%.
    QFont listFont;
    listFont.setFamilies({QStringLiteral("Avenir Next Condensed"), QStringLiteral("DejaVu Sans Condensed")});
    listFont.setPixelSize(14);
    m_list->setFont(listFont);
    m_list->setCursor(Qt::PointingHandCursor);
    // Typing in the list looks through the surnames rather than the picture or the running number,
    // which occupy the two columns before them.
    m_list->setKeyboardSearchColumn(SurnameColumn);

    // The wheel turns only while a fill waits for its rows; the label is empty until the first fill.
    m_wheel = new ProgressWheel(QStringLiteral("ProgressWheel1"), this);
    m_wheel->hide();
    m_total = label("TotalPacientes", QString(), this);
    CaptionFont::apply(m_total);
    auto* featuredCaption = label("LabelRecurrente", QStringLiteral("Destacado:"), this);
    CaptionFont::apply(featuredCaption);
    m_featured = new QCheckBox(this);
    m_featured->setObjectName(QStringLiteral("pval1"));
    CaptionFont::apply(m_featured, 16);
    m_creation = RecordDatePicker::creacion(this);
    m_creation->setFixedWidth(184);
    auto* expedienteCaption = label("LabelExpediente", QStringLiteral("Expediente:"), this);
    CaptionFont::apply(expedienteCaption);
    auto* expediente = label("pexp", QString(), this); // a caption nothing fills
    expediente->setAlignment(Qt::AlignCenter);
    CaptionFont::apply(expediente);

    // Mirrors the tick box as text: "Si" when ticked, empty otherwise. The toggled connection in
    // connectControls keeps the two in step.
    m_featuredText = hiddenField("precurrente", this);
    // Holds the file name of the photo; takePhoto sets it once a photo is handed over for storing,
    // if its patient is still shown.
    m_photoName = hiddenField("pfotonombre", this);
    hiddenField("pcreacion", this);
    // The physician in use, for the printouts that name the author.
    m_labelUsuario = label("LabelUsuario", Variables::Usuario, this);
    m_labelUsuario->hide();

    auto* header = new QHBoxLayout;
    header->addWidget(m_menuButton);
    header->addSpacing(12);
    header->addWidget(m_hearts);
    header->addStretch(1);
    header->addWidget(m_sheetPages);
    auto* sheetColumn = new QVBoxLayout;
    sheetColumn->addLayout(header);
    sheetColumn->addWidget(m_sheet, 1);
    auto* photoColumn = new QVBoxLayout;
    photoColumn->addSpacing(30);
    photoColumn->addWidget(m_insertPhoto);
    photoColumn->addWidget(age);
    photoColumn->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(sheetColumn, 1);
    top->addSpacing(12);
    top->addLayout(photoColumn);
    top->addWidget(m_photo, 0, Qt::AlignTop);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchBar, 1);
    searchRow->addSpacing(24);
    searchRow->addWidget(m_noteOverview);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_wheel);
    bottom->addWidget(m_total, 1);
    bottom->addWidget(featuredCaption);
    bottom->addWidget(m_featured);
    bottom->addSpacing(12);
    bottom->addWidget(m_creation);
    bottom->addSpacing(24);
    bottom->addWidget(expedienteCaption);
    bottom->addWidget(expediente);

    QVBoxLayout* content = contentLayout();
    content->addLayout(top);
    content->addLayout(searchRow);
    // The list takes the height the other rows leave.
    content->addWidget(m_list, 1);
    content->addLayout(bottom);
}

// Needs every widget from buildControls. Several of the signals used here also fire when code
// changes a value, not just the user, so setting a combo box, a date or the tick box elsewhere
// runs these handlers too.
void PacientesPage::connectControls()
{
    connect(m_list, &RecordList::selectionChanged, this, &PacientesPage::ListboxPacientes_Change);
    connect(m_list, &RecordList::pointerEntered, this, &PacientesPage::ListboxPacientes_MouseEnter);
    // Gives the list the same check that Busqueda, MostrarTodos and the filters make themselves:
    // storeCardChanges runs before the sheet moves to another patient, and its false result means
    // the present one must stay.
    m_list->storeBeforeUserSelection([this] { return storeCardChanges(); });
    // A heart is saved with the whole sheet as soon as it is pressed; star comes first so that the
    // save follows the change.
    connect(m_hearts, &HeartFlags::heartPressed, this, [this](int number) {
        star(number);
        PacientesGuardarFicha();
    });
    connect(m_featured, &QCheckBox::toggled, this,
            [this](bool ticked) { m_featuredText->setText(ticked ? QStringLiteral("Si") : QString()); });
    connect(m_sheetPages, &SegmentedControl::segmentClicked, this, &PacientesPage::SegmentedControl2_Action);
    connect(m_sheet->DateControl1, &QDateEdit::dateChanged, this, &PacientesPage::DateControl1_ValueChanged);
    // A date typed in full counts as set, also when it is the one shown (today's on a new sheet).
    connect(m_sheet->DateControl1->findChild<DateTyping*>(), &DateTyping::taken, this,
            &PacientesPage::DateControl1_ValueChanged);
    connect(m_searchBar, &PatientSearchBar::searchChanged, this, &PacientesPage::Busqueda);
    // currentIndexChanged fires only when the entry differs, so choosing the same heart a second
    // time does not repeat its search.
    connect(m_searchBar->pfiltro1, &QComboBox::currentIndexChanged, this, &PacientesPage::pfiltro1_Change);
    connect(m_searchBar->pfiltro3, &QComboBox::currentIndexChanged, this, &PacientesPage::pfiltro3_Change);
    connect(m_sheet->CanvasReferencia, &IconButton::pressed, this, [] { Valores::open(QStringLiteral("referencia")); });
    connect(m_photo, &PatientPhotoFrame::fileDropped, this, &PacientesPage::pfoto_DropObject);
    connect(m_photo, &PatientPhotoFrame::deletePressed, this, &PacientesPage::FotoEliminar_MouseDown);
    connect(m_insertPhoto, &QPushButton::clicked, this, &PacientesPage::PushButton22_Action);
}

// The sheet's fields wait for a patient to be chosen.
void PacientesPage::awaitPatient()
{
    PacientesActivar(false);
}

void PacientesPage::showPhysicianName(const QString& name)
{
    m_labelUsuario->setText(name);
}

// The hidden label is where the page keeps the name: it starts as Variables::Usuario,
// showPhysicianName replaces it, and this reads it back.
QString PacientesPage::physicianInUse() const
{
    return m_labelUsuario->text();
}

// First fill of the page: all patients, no photo and an empty birth date. The specialty controls
// are only shown here, never hidden, and must agree with registerSpecialtyLayout.
void PacientesPage::windowOpened()
{
    PacientesLista(PatientListStatements::all());
    m_photo->showNoPhoto();
    // Specialty 1 matches the first entry of the filter's row in registerSpecialtyLayout, and
    // specialty 3 below matches the third entry of the switch's row.
    if (app().Especialidad == 1)
        m_searchBar->pfiltro3->show();
    if (app().Especialidad == 3)
        m_sheetPages->show();
    showBirthDate(QString());
}

// At every change of page: the fixed filters for gynaecology only, the switch to the sheet's
// page of parents for paediatrics only, and the sheet back on its first page.
void PacientesPage::registerSpecialtyLayout()
{
    // Each row has six entries, one per specialty in order, so {false, false, true, ...} shows the
    // control for specialty 3 alone. The page row is all zeros because each specialty starts on
    // the sheet's first page.
    SpecialtyTable& layout = m_panel.specialtyLayout();
    layout.addVisibility(m_searchBar->pfiltro3, {true, false, false, false, false, false});
    layout.addVisibility(m_sheetPages, {false, false, true, false, false, false});
    layout.addPage(m_sheet, {0, 0, 0, 0, 0, 0});
}

// Lists without choosing a row afterwards. This also cancels a choice that an earlier fill, still
// waiting for its rows, was to make.
void PacientesPage::PacientesLista(const PatientListStatement& statement)
{
    fillList(statement, AfterFill::Nothing);
}

// The current patient's row, found by key in whatever list shows it, shows the patient as
// stored: one row read by its key.
void PacientesPage::showStoredRow()
{
    // The tags are 64-bit numbers made by listRows, so the key text is converted the same way
    // before comparing. If the list does not hold the patient, nothing is read.
    const int row = m_list->findRowByTag(QVariant(Variables::mCurrentPacienteID.toLongLong()));
    if (row < 0)
        return;
    const PatientListStatement statement = PatientListStatements::one(Variables::mCurrentPacienteID);
    // Read directly, not through m_listQuery, so a fill under way is left alone. No value means
    // the read failed and is reported; an empty result means the row is gone, and the cells stay
    // as they were.
    std::optional<RecordSet> patient = app().QelDB.SQLSelect(statement.sql, statement.values);
    if (!patient) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
        return;
    }
    if (patient->AfterLastRow())
        return;
    // ListedColumns is in the order of the list's columns, starting at the surname, so the picture
    // and the running number before it are not touched.
    int column = SurnameColumn;
    for (const char* name : ListedColumns)
        m_list->setCellText(row, column++, patient->Text(QLatin1String(name)));
}

// Starts a fill that showListed finishes. A statement without SQL changes nothing: the rows, the
// count and any choice still pending all stay.
void PacientesPage::fillList(const PatientListStatement& statement, AfterFill then)
{
    if (statement.sql.isEmpty())
        return;
    // The whole practice is never listed under a search it does not answer.
    if (statement.everyPatient)
        m_searchBar->clearSearchText();
    // The request, the follow-up and the flag are set before run() because showListed may be
    // called from inside it and reads all three.
    m_requested = statement;
    m_afterFill = then;
    // True only during run(). showListed uses it to tell rows that arrived at once from rows that
    // arrived later, when the user may have typed in the meantime.
    m_fillingInline = true;
    m_listQuery->run(statement.sql, statement.values, &listRows);
    m_fillingInline = false;
    // If the rows came during run(), showListed has already hidden the wheel and written the
    // count; without this test the wheel would turn with nothing left to stop it.
    if (m_listQuery->pending()) {
        m_wheel->show();
        m_total->setText(SearchingPatients);
    }
}

// The list's rows, made where the patients were read: the running number, the six columns
// shown and the key as the tag, every row with the patient picture.
void PacientesPage::listRows(QueryRows& result)
{
    // Positions are looked up once by name, before the loop, so the order of the columns in the
    // SQL does not matter here. Only the result passed in is used, no widget or page member.
    const auto column = [&result](const char* name) { return result.columnIndex(QLatin1String(name)); };
    const int key = column("paciente_ID");
    QList<int> shown;
    for (const char* name : ListedColumns)
        shown.append(column(name));
    QList<RecordListModel::Row> rows;
    rows.reserve(result.rows.size());
    for (const QStringList& patient : std::as_const(result.rows)) {
        // The first cell stays empty for the picture. The number comes from the rows made so far:
        // none yet gives 1 for the first patient, 41 made gives 42.
        QStringList cells{QString(), QString::number(rows.size() + 1)};
        for (int index : std::as_const(shown))
            cells.append(patient.value(index));
        rows.append({std::move(cells), QVariant(patient.value(key).toLongLong()), 0});
    }
    // The raw texts are dropped once the finished rows exist, so a long list is not held twice.
    // showListed takes the rows out of shaped.
    result.rows.clear();
    result.shaped = std::move(rows);
}

// Second half of each fill: puts the rows in the list, writes the count, shows or removes the
// empty-state picture and then makes the choice fillList was asked for. The choice has to come
// last because it needs the new rows.
void PacientesPage::showListed(const QueryRows& result)
{
    m_wheel->hide();
    // After a failed read the old rows remain, and m_listed and m_listedCount still describe them.
    if (!result.read()) {
        m_total->setText(m_listedCount); // what the list still shows
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + result.errorMessage);
        return;
    }
    // The type must be exactly the one listRows stored, or any_cast throws. The rows are copied
    // out because the result is const and the query keeps it for a repeated search; Qt's implicit
    // sharing makes the copy cheap.
    QList<RecordListModel::Row> rows = std::any_cast<const QList<RecordListModel::Row>&>(result.shaped);

    // Before the rows go: losing the selection must not disable the sheet of the patient shown.
    m_state.mLockChanges = true;
    m_list->replaceRows(std::move(rows), m_rowIcon);
    // Eight headings for the eight cells of listRows, in the same order; the two blank ones stand
    // over the picture and the running number. The widths below follow that order too.
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Apellidos"),
                         QStringLiteral("Nombre(s)"), QStringLiteral("F. Nacimiento"), QStringLiteral("Sexo"),
                         QStringLiteral("1er Diagnóstico"), QStringLiteral("2do Diagnóstico")});
    m_list->setColumnWidths(QStringLiteral("2%, 2%, 14%, 18%, 7%, 7%, 23%, 24%"));
    m_listed = m_requested;

    EmptyStateOverlay& overlay = m_panel.Canvas20();
    // The second argument is true for a narrowed list, which selects the wording for an empty
    // result.
    m_listedCount = ListedPatients.text(m_list->rowCount(), !m_listed.everyPatient);
    m_total->setText(m_listedCount);
    if (m_list->rowCount() == 0) {
        // Shown where it is: once a list had rows it stays out of view.
        overlay.setBackdrop(Pictures::existe_pacientes());
        overlay.showWhereItIs();
    } else {
        overlay.clearAndMoveAway();
    }

    // The follow-up is reset as it is read, so it is carried out once and does not carry over to a
    // later fill.
    switch (std::exchange(m_afterFill, AfterFill::Nothing)) {
    case AfterFill::Nothing:
        break;
    case AfterFill::ChooseFirstRow:
        // Selecting the row runs ListboxPacientes_Change, which loads the sheet.
        // openForCurrentPatient uses this with a statement for one patient, so the first row is
        // that patient.
        m_list->selectRow(0);
        break;
    case AfterFill::ChooseCurrentPatient:
        // Rows that arrived inside run() left the user no time to type, so the selection may load
        // the sheet in the normal way.
        if (m_fillingInline) {
            selectCurrentPatientRow();
        } else {
            // The sheet already shows the patient and may hold what was typed since: mark the
            // row without showing the patient again.
            const QSignalBlocker quiet(m_list);
            selectCurrentPatientRow();
        }
        break;
    }
}

// Makes the chosen row the current patient: clears and enables the sheet, takes the key from the
// row's tag and loads the record. A negative row means that the selection was lost.
void PacientesPage::ListboxPacientes_Change(int row)
{
    if (row < 0) {
        // While changes are locked, as showListed does before replacing the rows, a lost selection
        // leaves the sheet enabled.
        if (!m_state.mLockChanges)
            PacientesActivar(false);
        return;
    }
    // From now on openForCurrentPatient has a patient to select again when the page is opened.
    m_state.mSeleccionar = true;
    PacientesLimpiar();
    PacientesActivar(true);
    // The tag is the patient's key and not the row number, which changes with each search. It has
    // to be set before the steps below, which load by it.
    Variables::mCurrentPacienteID = QString::number(m_list->rowTag(row).toLongLong());
    m_state.Lista2 = row;
    PacientesMostrarFicha(Variables::mCurrentPacienteID);
    m_panel.subNavigation().setPatientLabelsEnabled(true);
    // The window is a shared instance, so choosing another patient refills the one already open.
    if (m_noteOverview->isChecked()) {
        ayuda_inicioDX* overview = ayuda_inicioDX::instance();
        overview->show();
        overview->raise();
        overview->Lista(Variables::mCurrentPacienteID);
    }
}

// Replaces the count with the hint about new patients. The count itself stays in m_listedCount.
void PacientesPage::ListboxPacientes_MouseEnter()
{
    // A search under way keeps saying so.
    if (m_listQuery->pending())
        return;
    // Hiding the wheel lets the count label move to the left edge.
    m_wheel->hide();
    m_total->setText(RefreshHint);
}

// Runs the search the bar describes, unless the sheet's changes could not be stored. The sheet is
// cleared whichever branch is taken, even when the statement has no SQL and fillList leaves the
// list alone.
void PacientesPage::Busqueda()
{
    if (!storeCardChanges())
        return;
    const int criterion = m_searchBar->pfiltro1->currentIndex();
    // Built before either branch, so it holds the text as typed even though the list and the sheet
    // are changed afterwards.
    const PatientListStatement statement =
        PatientListStatements::search(criterion, m_searchBar->SearchControl1->text());
    // Criteria from CorazonRojo upwards are the hearts, which list first and clear the sheet
    // afterwards; the text criteria do it the other way round.
    if (criterion >= PatientListStatements::CorazonRojo) {
        PacientesLista(statement);
        PacientesLimpiar();
    } else {
        PacientesLimpiar();
        PacientesLista(statement);
    }
}

void PacientesPage::MostrarTodos()
{
    if (!storeCardChanges())
        return;
    PacientesLista(PatientListStatements::all());
    PacientesLimpiar();
    // With this off, openForCurrentPatient selects the patient in the list at hand instead of
    // narrowing it to one row.
    m_state.ActivarBuscar = false;
}

// A heart needs no text: choosing one lists its patients at once.
void PacientesPage::pfiltro1_Change()
{
    // Depends on the hearts being the last entries of the combo box, in the order of
    // PatientListStatements.
    if (m_searchBar->pfiltro1->currentIndex() >= PatientListStatements::CorazonRojo) {
        Busqueda();
        return;
    }
    // A text criterion only clears the sheet; the list stays until a text is searched.
    if (storeCardChanges())
        PacientesLimpiar();
}

// The entry's position goes straight to PatientListStatements::filter, so the combo box and that
// function must keep the same order.
void PacientesPage::pfiltro3_Change(int entry)
{
    if (!storeCardChanges())
        return;
    PacientesLimpiar();
    PacientesLista(PatientListStatements::filter(entry));
    // Releases the keyboard focus, so that further keys do not go on changing the filter. There
    // may be no focused widget, hence the test.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

void PacientesPage::PictureButton1_MenuAction(const QString& entry)
{
    // The texts are decoded from UTF-8 exactly as buildControls did, ignoring case; a text that
    // matches no entry does nothing.
    const auto is = [&entry](const char* text) { return entry.compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0; };
    if (is(MenuEntries[0].text))
        PacientesNuevo();
    else if (is(MenuEntries[1].text))
        PacientesGuardarFicha();
    else if (is(MenuEntries[2].text))
        PacientesEliminar();
    else if (is(MenuEntries[3].text))
        MostrarTodos();
    else if (is(MenuEntries[4].text))
        HelpPage::open(1);
}

void PacientesPage::SegmentedControl2_Action(int segment)
{
    // The segment number is also the number of the sheet's page, so a value other than these two
    // is ignored.
    if (segment == IdentificationSheet::Ficha || segment == IdentificationSheet::Otros)
        m_sheet->setCurrentIndex(segment);
}

// The name is stored with the photo for the one current patient, and the frame shows the
// picture once it is stored.
void PacientesPage::pfoto_DropObject(const QString& path)
{
    // A dropped file needs a selected row as well as a current patient, whereas the button below
    // asks only for the patient.
    if (m_list->selectedRow() < 0 || Variables::mCurrentPacienteID.isEmpty())
        return;
    takePhoto({path, platform::PictureReader::Kind::AnyPicture, PictureFileIntake::fileAsItIs(), PatientPhotoFrame::FrameSize});
}

void PacientesPage::PushButton22_Action()
{
    if (Variables::mCurrentPacienteID.isEmpty())
        return;
    platform::Dialogs::FileChoice choice;
    choice.title = QStringLiteral("Insertar foto");
    choice.nameFilters = {QStringLiteral("JPEG (*.jpg *.jpeg)")};
    // An empty path means the choice was cancelled.
    const QString path = platform::openFile(platform::FileKind::Pictures, choice);
    if (path.isEmpty())
        return;
    constexpr auto Jpeg = platform::PictureReader::Kind::JpegOnly;
    // A chosen file must be a JPEG and is encoded again at StoredPhotoQuality; a dropped one may
    // be any picture type and is kept as it is.
    takePhoto({path, Jpeg, PictureFileIntake::encodedAnew(Jpeg, StoredPhotoQuality), PatientPhotoFrame::FrameSize});
}

// Reads the file through m_photoIntake, shows the picture as soon as it can be displayed and hands
// the bytes to the background writer. The user may change patients meanwhile, so both callbacks
// work with the key and claim captured here and touch the frame only if that patient is still
// shown.
void PacientesPage::takePhoto(const PictureFileIntake::Request& request)
{
    BackgroundWriter* writer = app().QelDB.backgroundWriter();
    if (!writer) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return;
    }
    // Copied, because Variables::mCurrentPacienteID may name another patient by the time the
    // callbacks run.
    const QString patientId = Variables::mCurrentPacienteID;
    m_photoReader->cancel(); // the photo stored until now is not to show over the one taken
    // Kept so that a refused file or a failed write can put it back; no value stands for an empty
    // frame.
    const std::optional<QImage> shownBefore =
        m_photo->showsPhoto() ? std::optional<QImage>(m_photo->backdrop().toImage()) : std::nullopt;
    // A patient deleted while the photo is read may lend the key to a new patient by then.
    const BackgroundWriter::Claim claim = writer->claim();
    // Decides whether to store, while stillShown decides whether to touch the frame. If a photo is
    // given to patient 7 and patient 8 is then chosen, the first holds and the second does not:
    // the photo is stored for 7 and the frame of 8 is left alone.
    const auto stillStands = [patientId, claim] { return !app().QelDB.rowDeletedSince(PatientPhoto::target(patientId), claim); };
    const auto stillShown = [patientId, stillStands] { return Variables::mCurrentPacienteID == patientId && stillStands(); };
    const auto shown = [this, stillShown](const QImage& display) {
        if (stillShown())
            m_photo->showPhoto(display);
    };
    m_photoIntake->take(request, shown, [this, patientId, claim, stillStands, stillShown, shownBefore](const PictureFileIntake::Taken& taken) {
        // The patient was deleted during the read, so the photo is dropped without a message.
        if (!stillStands())
            return;
        // Fetched again because this runs after takePhoto may have returned.
        BackgroundWriter* writer = app().QelDB.backgroundWriter();
        if (!taken.stored.isEmpty()) {
            // Stored whole in the background for the patient it was given to, though another one
            // may be shown by now.
            connect(writer, &BackgroundWriter::written, this, &PacientesPage::photoWritten, Qt::UniqueConnection);
            // Replaces an earlier entry of the same patient. If tickets 4 and 5 are both his, only
            // 5 is kept, and photoWritten ignores the result of 4. The picture shown before and
            // the claim go along for a failure or a later deletion.
            m_photoBeingStored[patientId] = {writer->store(PatientPhoto::target(patientId), taken.stored,
                                                           {{QStringLiteral("nombre_foto"), taken.fileName}}, claim),
                                             taken.fileName, taken.display, shownBefore, claim};
            if (stillShown())
                m_photoName->setText(taken.fileName);
            return;
        }
        if (stillShown()) {
            if (shownBefore)
                m_photo->showPhoto(*shownBefore);
            else
                m_photo->showNoPhoto();
        }
        if (taken.stored.isEmpty())
            platform::dialogs().MsgBox(platform::PictureReader::refusalMessage(taken.fileName, taken.refusal));
    });
}

// The photo handed to the writer whose result is not in yet, or null if there is none or the
// patient was deleted since. The pointer leads into m_photoBeingStored, so use it before that
// container changes.
const PacientesPage::PhotoBeingStored* PacientesPage::photoBeingStored(const QString& patientId) const
{
    const auto being = m_photoBeingStored.constFind(patientId);
    if (being == m_photoBeingStored.cend() || app().QelDB.rowDeletedSince(PatientPhoto::target(patientId), being->claim))
        return nullptr;
    return &*being;
}

// True while a picture is being read or the writer has work left. The database is checked first,
// so a closed one is not asked for its writer.
bool PacientesPage::takingPhotos() const
{
    const BackgroundWriter* writer = app().QelDB.IsOpen() ? app().QelDB.backgroundWriter() : nullptr;
    return m_photoIntake->busy() || (writer && writer->busy());
}

void PacientesPage::photoWritten(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome,
                                 const QString& message)
{
    // The writer reports other targets through the same signal. Building the photo target from the
    // same key and comparing shows whether this one is a patient's photo.
    if (target != PatientPhoto::target(QString::number(target.key)))
        return;
    const QString patientId = QString::number(target.key);
    const auto being = m_photoBeingStored.constFind(patientId);
    // A later photo given to the patient, or the photo deleted since: this one no longer counts.
    if (being == m_photoBeingStored.cend() || being->ticket != ticket)
        return;
    // Copied because erase invalidates the entry, and the failure handling below still needs it.
    const PhotoBeingStored failed = *being;
    m_photoBeingStored.erase(being);
    // Otherwise nothing is left to do: the frame was updated when the photo was taken.
    if (outcome != BackgroundWriter::Outcome::Failed)
        return;
    // The frame goes back only if it still shows this patient; the message appears either way and
    // names the file.
    if (Variables::mCurrentPacienteID == patientId) {
        if (failed.shownBefore)
            m_photo->showPhoto(*failed.shownBefore);
        else
            m_photo->showNoPhoto();
    }
    platform::dialogs().MsgBox(
        QStringLiteral("No se pudo guardar la foto %1 del paciente; vuelve a insertarla. Error: %2").arg(failed.fileName, message));
}

void PacientesPage::FotoEliminar_MouseDown()
{
    m_photoIntake->finish(); // a photo still being taken is not to come back after the delete
    if (Variables::mCurrentPacienteID.isEmpty()) {
        platform::dialogs().MsgBox(ChoosePatient);
        return;
    }
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar la fotografía del paciente?"),
                                 QStringLiteral("La fotografía del paciente se eliminara permanentemente.")))
        return;
    // A write still waiting would otherwise bring the photo back after the delete.
    if (BackgroundWriter* writer = app().QelDB.backgroundWriter())
        writer->drop(PatientPhoto::target(Variables::mCurrentPacienteID));
    // Without the entry, photoWritten ignores a result that arrives later.
    m_photoBeingStored.remove(Variables::mCurrentPacienteID);
    // Stops a read of the stored photo from filling the frame again.
    m_photoReader->cancel();
    QString failure;
    // Only a failure with a message keeps the photo on show; false with an empty message clears
    // the frame like a success.
    if (PatientPhoto::remove(app().QelDB, Variables::mCurrentPacienteID, &failure) || failure.isEmpty())
        m_photo->showNoPhoto();
    else
        platform::dialogs().MsgBox(failure);
}

QString PacientesPage::refusalToLeave() const
{
    // While the record is still loading, the name fields say nothing about the patient, so leaving
    // is not refused.
    if (cardOnItsWay())
        return QString();
    // An empty result allows leaving; either name missing is enough to refuse.
    return m_sheet->papellidos->text().isEmpty() || m_sheet->pnombres->text().isEmpty() ? NamesRequired : QString();
}

bool PacientesPage::storeShown()
{
    return storeCardChanges();
}

// With ActivarBuscar set, the list is narrowed to the current patient and its row chosen once it
// arrives. Otherwise, if a patient was chosen before, its row is selected in the present list.
// With neither flag, the page stays as it is.
void PacientesPage::openForCurrentPatient()
{
    if (m_state.ActivarBuscar) {
        fillList(PatientListStatements::one(Variables::mCurrentPacienteID), AfterFill::ChooseFirstRow);
    } else if (m_state.mSeleccionar) {
        selectCurrentPatientRow();
    }
}

// By key rather than by the row last chosen, so the page never switches to another patient.
void PacientesPage::selectCurrentPatientRow()
{
    if (Variables::mCurrentPacienteID.isEmpty())
        return;
    // A patient the present list does not hold leaves the selection unchanged.
    const int row = m_list->findRowByTag(QVariant(Variables::mCurrentPacienteID.toLongLong()));
    if (row >= 0)
        m_list->selectRow(row);
}
