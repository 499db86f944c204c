// The controls of the prescriptions page and where they stand.
#include "prescriptions/RecetasPage.h"

#include "app/Pictures.h"
#include "app/Variables.h"
#include "dialogs/HelpPage.h"
#include "dialogs/RecordDatePicker.h"
#include "history/HistoryControls.h"
#include "history/ValueLists.h"
#include "prescriptions/DrugLineGrid.h"
#include "prescriptions/LetterStrip.h"
#include "prescriptions/PrintList.h"
#include "templates/Plantillas.h"
#include "widgets/IconButton.h"
#include "widgets/PageControls.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <string_view>

namespace {

using PageControls::caption;
using PageControls::icon;

// Sized in pixels, like the fixed widths and heights set in the functions below, so the text keeps
// its proportion to those controls whatever the screen's logical DPI. A point size would grow or
// shrink against them.
QFont georgia(int pixelSize)
{
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// Builds the column from top to bottom and returns it for the caller to place. It fills the
// members of this column as it goes, so it runs once per page. The slots connected here may use
// controls that other build functions create, because nothing is read from them until the user
// acts.
QWidget* RecetasPage::buildListColumn()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(321);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // The toolbar; the print icon's place is kept for the printouts.
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(14);
    IconButton* add = icon("Canvas82", Pictures::doc_new(), "Nuevo", column);
    IconButton* save = icon("Canvas83", Pictures::like(), "Guardar", column);
    IconButton* remove = icon("Canvas84", Pictures::elimiar_b(), "Eliminar", column);
    IconButton* search = icon("Canvas85", Pictures::buscar_b(), "Buscar", column);
    IconButton* print = icon("Canvas86", Pictures::imprimir_b(), "Imprimir", column);
    IconButton* help = icon("Canvas81", Pictures::info(), "Ayuda", column);
    // The order in this list is the order on screen, from left to right.
    for (IconButton* button : {add, save, remove, search, print, help})
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    layout->addLayout(toolbar);
    // The paper of the printout: the physician's layout, or a full letter page whatever it is.
    m_paper = new SegmentedControl(QStringLiteral("SegmentedControlRecetasImp"),
                                   {QStringLiteral("Default"), QStringLiteral("Carta")}, 64, column);
    // Segment 0 is "Default", so the physician's layout stays chosen until "Carta", segment 1, is
    // picked.
    m_paper->select(0);
    // Hidden for the layouts that have their own paper, without moving the controls below.
    QSizePolicy keepPlace = m_paper->sizePolicy();
    // sizePolicy() returns a copy, so the flag has no effect until the changed policy is set back
    // on the control.
    keepPlace.setRetainSizeWhenHidden(true);
    m_paper->setSizePolicy(keepPlace);
    layout->addWidget(m_paper, 0, Qt::AlignRight);
    connect(add, &IconButton::pressed, this, &RecetasPage::newPrescription);
    connect(print, &IconButton::pressed, this, &RecetasPage::Canvas86_MouseDown);
    connect(save, &IconButton::pressed, this, &RecetasPage::savePrescription);
    connect(remove, &IconButton::pressed, this, &RecetasPage::deletePrescription);
    connect(search, &IconButton::pressed, this, &RecetasPage::searchPrescriptions);
    connect(help, &IconButton::pressed, this, [] { HelpPage::open(6); });

    // The date and the next appointment.
    auto* dates = new QGridLayout;
    dates->addWidget(caption(QStringLiteral("LabelCreacion"), QStringLiteral("Creación:"), column), 0, 0);
    // The caption spans columns 1 and 2, because the row below it holds two controls there: the
    // pick list and its edit button.
    dates->addWidget(caption(QStringLiteral("Label37"), QStringLiteral("Próxima Cita:"), column), 0, 1, 1, 2);
    m_datePicker = RecordDatePicker::recetas(column);
    // The object name goes to the editor inside the picker and not to the picker itself, so a
    // lookup or a style rule for n5 reaches the editor.
    m_datePicker->editor()->setObjectName(QStringLiteral("n5"));
    m_datePicker->setFixedSize(104, 27);
    // Starts disabled and hidden, since no prescription is shown yet. Unlike the paper choice
    // above, it keeps no place while hidden: column 0 is then only as wide as its caption.
    m_datePicker->setEnabled(false);
    m_datePicker->hide();
    dates->addWidget(m_datePicker, 1, 0);
    // The pick list and the edit button beside it both name the value list "cita". Change the two
    // together, or the button would edit values that this combo does not offer.
    m_nextAppointment = ValueLists::pickList(QStringLiteral("re_proxima_cita"), QStringLiteral("cita"), column);
    m_nextAppointment->setFont(georgia(12));
    dates->addWidget(m_nextAppointment, 1, 1);
    m_appointmentValues = ValueLists::editButton(QStringLiteral("CanvasCita"), QStringLiteral("cita"), column);
    m_appointmentValues->setEnabled(false); // usable with the prescription shown
    dates->addWidget(m_appointmentValues, 1, 2);
    dates->setColumnStretch(1, 1);
    layout->addLayout(dates);

    // The drug picker.
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(caption(QStringLiteral("GaleriasTitulo4"), QStringLiteral("Buscar:"), column));
    m_drugSearch = new QLineEdit(column);
    m_drugSearch->setObjectName(QStringLiteral("ComboBoxCategoriaMed"));
    searchRow->addWidget(m_drugSearch, 1);
    IconButton* catalogue = icon("CanvasCita1", Pictures::lista(), "", column);
    catalogue->setFixedSize(26, 25);
    searchRow->addWidget(catalogue);
    layout->addLayout(searchRow);
    m_drugs = new RecordList(QStringLiteral("ListboxMedicamentos"), 2, column);
    m_drugs->setColumnWidths(QStringLiteral("100%"));
    m_drugs->setFont(georgia(12));
    m_drugs->setToolTip(
        QStringLiteral("Agrega un medicamento y su prescripción (Haciendo doble clic sobre el medicamento seleccionado)"));
    m_drugs->setCursor(Qt::PointingHandCursor);
    // The fixed height leaves the remaining height of the column to the prescription list, which
    // is added with stretch 1.
    m_drugs->setFixedHeight(114);
    layout->addWidget(m_drugs);
    // textChanged also fires when code sets the text, unlike textEdited, so filling or clearing
    // this field from the program filters the drugs too.
    connect(m_drugSearch, &QLineEdit::textChanged, this, &RecetasPage::filterDrugs);
    connect(catalogue, &IconButton::pressed, this, &RecetasPage::openCatalogue);
    connect(m_drugs, &RecordList::rowDoubleClicked, this, &RecetasPage::addPickedDrug);
    // Key events go to the widget that really holds the keyboard focus, which is the list's focus
    // proxy, so the filter sits there. The pointer is used unchecked: RecordList must have set its
    // proxy by the end of its constructor.
    m_drugs->focusProxy()->installEventFilter(this);

    // The prescription list.
    auto* listTitle = new QHBoxLayout;
    IconButton* showAll = icon("Canvas99", Pictures::lista_c(), "Mostrar todos", column);
    listTitle->addWidget(showAll);
    listTitle->addWidget(caption(QStringLiteral("Label25"), QStringLiteral("Lista de recetas médicas."), column), 1);
    layout->addLayout(listTitle);
    // The patient is read at each press, not when the page is built, so the button follows a
    // change of patient without being connected again.
    connect(showAll, &IconButton::pressed, this, [this] { RecetasLista(Variables::mCurrentPacienteID, QString()); });
    m_list = new RecordList(QStringLiteral("ListboxRecetas"), 5, column);
    m_list->setFont(georgia(12));
    m_list->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_list, 1);
    connect(m_list, &RecordList::selectionChanged, this, &RecetasPage::ListboxRecetas_Change);
    // The order matters here: the store has to run while re_id and the fields still belong to the
    // prescription being left, that is, before the selection moves to another row.
    m_list->storeBeforeUserSelection([this] { return ListboxRecetas_MouseEnter(); }, RecordList::StoreWhen::AlsoOnPointerEntry);
    // The key is read through a lambda because m_id is made in buildHiddenFields, which may run
    // after this function. It must exist before the list first calls the lambda.
    m_list->letRecordListedOutGo([this] { return m_id->text(); }, [this] { showNoPrescription(); });
    m_total = caption(QStringLiteral("TotalRecetas"), QString(), column); // empty until the first fill
    layout->addWidget(m_total);
    return column;
}

QWidget* RecetasPage::buildVitalSigns()
{
    m_vitalSigns = new QGroupBox(this);
    m_vitalSigns->setObjectName(QStringLiteral("GroupBoxAB"));
    auto* row = new QHBoxLayout(m_vitalSigns);
    row->setSpacing(4);
    // The order of the entries is both the order on screen and the order of m_vitals. Inserting or
    // moving one shifts the index of those after it, for example re_imc from 6 to 7, so code that
    // picks a vital by position has to follow.
    const struct {
        const char* label;
        const char* caption;
        const char* field;
    } vitals[] = {
        {"Label29", "TA:", "re_ta"},       {"Label28", "FC:", "re_fc"},         {"Label27", "FR:", "re_fr"},
        {"Label26", "Temp:", "re_temp"},   {"Label33", "Peso:", "re_peso"},     {"Label32", "Talla:", "re_talla"},
        {"Label34", "IMC:", "re_imc"},     {"Label31", "Cintura:", "re_cintura"}, {"Label30", "Cadera:", "re_cadera"},
        {"Label35", "ICC:", "re_icc"},
    };
    for (const auto& vital : vitals) {
        row->addWidget(caption(QLatin1String(vital.label), QString::fromUtf8(vital.caption), m_vitalSigns));
        QLineEdit* field = HistoryControls::field(QLatin1String(vital.field), m_vitalSigns);
        field->setFont(georgia(12));
        // The string_view makes this compare characters, where two plain char pointers would
        // compare addresses. The ten fields need at least 60 + 9 × 40 = 420 pixels, captions and
        // spacing not counted.
        field->setMinimumWidth(vital.field == std::string_view("re_ta") ? 60 : 40); // "120/80" whole
        row->addWidget(field, 1);
        m_vitals.append(field);
    }
    m_printMode = new SegmentedControl(QStringLiteral("SegmentedControlRecetas"),
                                       {QStringLiteral("Imprimir Rx"), QStringLiteral("Tratamiento")}, 103, m_vitalSigns);
    m_printMode->select(0);
    row->addWidget(m_printMode);
    // The segment number is used directly as the page index, so the stack must hold the drug lines
    // at 0 ("Imprimir Rx") and the treatment at 1 ("Tratamiento"). The connection comes after
    // select(0), so the initial choice cannot reach m_subPages while the page is still being
    // built.
    connect(m_printMode, &SegmentedControl::segmentClicked, this, [this](int segment) {
        refreshLockStatus();
        m_subPages->setCurrentIndex(segment);
    });
    return m_vitalSigns;
}

// m_subPages must exist before this call, as it becomes the parent. Being its child does not make
// the widget a page of the stack: the caller still has to add it, at the index its segment
// expects.
QWidget* RecetasPage::buildDrugLinesPage()
{
    auto* page = new QWidget(m_subPages);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    m_addLine = icon("Canvas97", Pictures::pincel(), "Agregar", page);
    top->addWidget(m_addLine);
    top->addWidget(caption(QStringLiteral("Label85"), QStringLiteral("Escribir"), page));
    auto* letters = new LetterStrip(page);
    top->addWidget(letters, 1);
    layout->addLayout(top);
    connect(m_addLine, &IconButton::pressed, this, &RecetasPage::addEmptyLine);
    // A letter goes to the same slot as the search field, so both filter the one drug list in the
    // other column. This connection leaves the text of the search field as it was.
    connect(letters, &LetterStrip::letterEntered, this, &RecetasPage::filterDrugs);

    auto* hint = new QHBoxLayout;
    IconButton* remove = icon("BotonEliminarMedicamento", Pictures::icon_delete(), "Eliminar medicamento", page, 20);
    hint->addWidget(remove);
    auto* info = new QLabel(QStringLiteral("Para eliminar selecciona un medicameto de la lista y posteriormente haz clic "
                                           "en el icono de la papelera de reciclaje."),
                            page);
    info->setObjectName(QStringLiteral("Labelinfo"));
    QFont infoFont(QStringLiteral("ProximaNovaSoft-Regular"));
    infoFont.setPixelSize(12);
    info->setFont(infoFont);
    hint->addWidget(info, 1);
    layout->addLayout(hint);
    connect(remove, &IconButton::pressed, this, &RecetasPage::deleteTickedLines);

    m_grid = new DrugLineGrid(QStringLiteral("DataView1"), page);
    layout->addWidget(m_grid, 1);
    // Each edit the grid reports is written to its drug line right away, so the lines do not wait
    // for "Guardar".
    connect(m_grid, &DrugLineGrid::cellEdited, this, &RecetasPage::UpdateDetalles);
    return page;
}

// Like the drug lines page, this needs m_subPages first and is added to the stack by the caller.
// The treatment text takes the spare height, between the template row and the diagnosis.
QWidget* RecetasPage::buildTreatmentPage()
{
    auto* page = new QWidget(m_subPages);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* templates = new QHBoxLayout;
    templates->addStretch(1);
    templates->addWidget(caption(QStringLiteral("LabelPlantilla2"), QStringLiteral("Elegir plantilla:"), page));
    // Refilling on press lets templates changed through the manager button beside it turn up the
    // next time the picker is opened.
    m_templates = new TemplatePicker(QStringLiteral("PopupMenuRTX"), TemplatePicker::Refill::OnPress, page);
    m_templates->setFixedWidth(292);
    m_templates->setFont(georgia(12));
    templates->addWidget(m_templates);
    IconButton* manager = icon("CanvasImgPl1", Pictures::lista(), "", page);
    manager->setFixedSize(26, 25);
    templates->addWidget(manager);
    connect(manager, &IconButton::pressed, this, [] { Plantillas::open(); });
    layout->addLayout(templates);
    connect(m_templates, &TemplatePicker::templateChosen, this, &RecetasPage::chooseTemplate);

    m_treatment = HistoryControls::area(QStringLiteral("re_tratamiento"), page);
    m_treatment->setFont(georgia(14));
    layout->addWidget(m_treatment, 1);

    auto* diagnosis = new QHBoxLayout;
    diagnosis->addWidget(caption(QStringLiteral("Label93"), QStringLiteral("Dx:"), page));
    m_diagnosis = HistoryControls::field(QStringLiteral("re_dx"), page);
    m_diagnosis->setFont(georgia(12));
    diagnosis->addWidget(m_diagnosis, 1);
    layout->addLayout(diagnosis);
    return page;
}

// These controls hold the page's state without being shown: re_id, for one, is the key that a
// store writes to. They are children of the page and are deleted with it.
void RecetasPage::buildHiddenFields()
{
    m_id = HistoryControls::hiddenField(QStringLiteral("re_id"), this);
    // Read-only stops typing, but setText from code still changes the key.
    m_id->setReadOnly(true);
    m_hora = HistoryControls::hiddenField(QStringLiteral("re_hora"), this);
    m_creacion = HistoryControls::hiddenField(QStringLiteral("re_creacion"), this);
    m_medSelect = HistoryControls::hiddenField(QStringLiteral("MedSelect"), this);
    m_templateKey = HistoryControls::hiddenField(QStringLiteral("TextFieldRTx"), this);
    m_lock = new QLabel(this);
    m_lock->setObjectName(QStringLiteral("PacienteFolio4"));
    m_lock->setAlignment(Qt::AlignCenter);
    m_lock->setWordWrap(true);
    // Without this the label would appear together with the page, in its top left corner as long
    // as no layout holds it.
    m_lock->hide();
    // ListboxReceta() and ListboxRecetas2() dereference these two pointers unchecked, so both
    // lists must be built before a printout asks for them.
    m_printList = new PrintList(QStringLiteral("ListboxReceta"), 777, this);
    m_printList2 = new PrintList(QStringLiteral("ListboxRecetas2"), 538, this);
}
